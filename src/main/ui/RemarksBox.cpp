/*
 * Keeps a plain-text box in step with the remarks column of one detail kind's rows. Each change of
 * current row, and each reset of the rows, first saves what was typed and then loads the remarks
 * of the row that is now current. m_rowId remembers which row the text belongs to, so edits are
 * written by row id rather than by position.
 */
#include "main/ui/RemarksBox.h"

#include "main/DetailQueries.h"

#include <QTimer>

namespace {
const QString kRemarks = QStringLiteral("F_memo1");
const QString kId = QStringLiteral("F_ID");
}

RemarksBox::RemarksBox(int kind, DetailQueries& queries, QWidget* parent)
    : QPlainTextEdit(parent), m_kind(kind), m_queries(queries)
{
    setProperty("chineseInput", true);
    setTabChangesFocus(false);
    Query& rows = m_queries.rows(kind);
    connect(&rows, &DataSet::currentRowChanged, this, [this] {
        writePending();
        showCurrentRow();
    });
    connect(&rows, &DataSet::reset, this, [this] {
        writePendingLater();
        showCurrentRow();
    });
    showCurrentRow();
}

void RemarksBox::writePending()
{
    // A row id of zero or less means no row is shown, so there is no row to write to.
    if (!document()->isModified() || m_rowId <= 0)
        return;
    document()->setModified(false);
    write(m_rowId, toPlainText());
}

void RemarksBox::writePendingLater()
{
    if (!document()->isModified() || m_rowId <= 0)
        return;
    document()->setModified(false);
    // The id and text are captured now because showCurrentRow runs right after this and replaces
    // both before the timer fires.
    QTimer::singleShot(0, this, [this, rowId = m_rowId, text = toPlainText()] { write(rowId, text); });
}

void RemarksBox::write(qint64 rowId, const QString& text)
{
    if (!m_queries.writeRemarks(m_kind, rowId, text))
        return;
    // The rows on screen show what is now stored.
    Query& rows = m_queries.rows(m_kind);
    const int idColumn = rows.fieldIndex(kId);
    const int remarksColumn = rows.fieldIndex(kRemarks);
    for (int row = 0; idColumn >= 0 && remarksColumn >= 0 && row < rows.recordCount(); ++row) {
        if (rows.intValue(row, idColumn) == rowId) {
            rows.setValue(row, remarksColumn, text);
            // The box is refreshed only if the operator has not typed since, so newer typing is
            // not overwritten.
            if (row == rows.currentRow() && !document()->isModified())
                setPlainText(text);
            break;
        }
    }
}

void RemarksBox::setModifiable(bool modifiable)
{
    m_modifiable = modifiable;
    setReadOnly(!m_modifiable || m_rowId <= 0);
}

void RemarksBox::showCurrentRow()
{
    const Query& rows = m_queries.rows(m_kind);
    const bool onRow = rows.currentRow() >= 0;
    m_rowId = onRow ? rows.fieldValue(kId).toLongLong() : 0;
    setPlainText(onRow ? rows.fieldText(kRemarks) : QString());
    document()->setModified(false);
    setReadOnly(!m_modifiable || m_rowId <= 0);
}
