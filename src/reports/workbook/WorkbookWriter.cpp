/*
 * Wraps the xlsx writing library, reached through XlsxLibrary, in a row-at-a-time writer. The
 * constructor creates the workbook and one date format; addSheet makes a sheet current and
 * restarts the row counter; writeRow puts each cell at its index in the vector; close finishes the
 * file. A failure in loading the library or creating the file is kept in m_failure, after which
 * addSheet, setColumnWidth and writeRow do nothing and close reports it. The destructor calls
 * close, so the file is finished even when close is never called.
 */
#include "reports/workbook/WorkbookWriter.h"

#include "reports/XlsxLibrary.h"

#include <QDir>
#include <QFile>

WorkbookWriter::WorkbookWriter(const QString& path, bool inlineStrings) : m_library(XlsxLibrary::get(&m_failure))
{
    if (!m_library)
        return;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options = {inlineStrings ? LXW_TRUE : LXW_FALSE, const_cast<char*>(folder.constData()), LXW_FALSE};
    m_workbook = m_library->workbookNew(file.constData(), &options);
    if (!m_workbook) {
        m_failure = QStringLiteral("不能创建 ") + path;
        return;
    }
    // One shared format, given to every Date cell, shows the day without a time.
    m_dateFormat = m_library->addFormat(m_workbook);
    m_library->setNumberFormat(m_dateFormat, "yyyy-mm-dd");
}

WorkbookWriter::~WorkbookWriter()
{
    close(nullptr);
}

void WorkbookWriter::addSheet(const QString& name)
{
    if (!m_workbook)
        return;
    m_sheet = m_library->addWorksheet(m_workbook, name.toUtf8().constData());
    m_row = 0;
}

void WorkbookWriter::setColumnWidth(int column, double characters)
{
    if (m_sheet)
        m_library->setColumn(m_sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), characters, nullptr);
}

void WorkbookWriter::writeRow(const QVector<Cell>& cells)
{
    if (!m_sheet)
        return;
    // The counter advances even for an empty vector, so writing no cells leaves a blank row.
    const lxw_row_t row = static_cast<lxw_row_t>(m_row++);
    for (int i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const lxw_col_t column = static_cast<lxw_col_t>(i);
        switch (cell.kind) {
        case Cell::Kind::Text:
            m_library->writeString(m_sheet, row, column, cell.text.toUtf8().constData(), nullptr);
            break;
        case Cell::Kind::Number:
            m_library->writeNumber(m_sheet, row, column, cell.number, nullptr);
            break;
        case Cell::Kind::Date: {
            lxw_datetime when = {cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
            m_library->writeDateTime(m_sheet, row, column, &when, m_dateFormat);
            break;
        }
        case Cell::Kind::Boolean:
            m_library->writeBoolean(m_sheet, row, column, cell.number != 0, nullptr);
            break;
        // Nothing is written, but later cells keep their positions because the column is the
        // cell's index.
        case Cell::Kind::Empty:
            break;
        }
    }
}

bool WorkbookWriter::close(QString* reason)
{
    // Only the first call closes the workbook. Later calls, including the destructor's, just
    // report the stored failure again.
    if (m_workbook) {
        const lxw_error error = m_library->close(m_workbook);
        m_workbook = nullptr;
        m_sheet = nullptr;
        if (error != LXW_NO_ERROR)
            m_failure = QString::fromUtf8(m_library->errorText(error));
    }
    if (reason)
        *reason = m_failure;
    return m_failure.isEmpty();
}
