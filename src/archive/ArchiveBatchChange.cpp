/*
 * Sets one column of several archive rows to one value. apply checks the value's width, then has
 * write run one update per row inside a single transaction. Only after the commit does it show the
 * value in the list's rows, without querying the list again.
 */
#include "archive/ArchiveBatchChange.h"

#include "archive/ArchiveTexts.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/RecordChecks.h"

namespace {

QString columnName(ArchiveBatchChange::Column column)
{
    // Only these two column names can ever reach the statement text that write builds.
    return column == ArchiveBatchChange::Column::Classification ? QStringLiteral("F_DAtype") : QStringLiteral("F_GDdept");
}

}

ArchiveBatchChange::ArchiveBatchChange(TdmData& data) : m_data(data) {}

SaveOutcome ArchiveBatchChange::apply(RowSet& list, const QVector<int>& rows, Column column, const QString& value)
{
    const QString name = columnName(column);
    Record values(RecordTables::archives());
    values.set(name, value);
    // The record holds just this column, so only its width is checked.
    if (const auto refused = RecordChecks::tooWide(values, {name}))
        return *refused;
    if (!write(list, rows, name, value))
        return SaveOutcome::failed(ArchiveTexts::kCommandFailed);
    const int field = list.fieldIndex(name);
    // This runs only after the commit. With an empty rows nothing is written or changed, and the
    // outcome is still saved.
    for (const int row : rows) {
        list.setCurrentRow(row);
        list.valueWritten(row, field, value);
    }
    return SaveOutcome::saved(value);
}

bool ArchiveBatchChange::write(const RowSet& list, const QVector<int>& rows, const QString& columnName, const QString& value)
{
    Connection& connection = m_data.connection();
    const int idField = list.fieldIndex(QStringLiteral("F_ID"));
    try {
        Transaction transaction(connection);
        // The column name is spliced into the text, while the value and each row's F_ID are bound
        // as parameters.
        const QString statement = QStringLiteral("update t_Files set ") + columnName + QStringLiteral(" = :value where F_ID = :id");
        for (const int row : rows)
            connection.execute(statement, {{QStringLiteral("value"), value}, {QStringLiteral("id"), list.intValue(row, idField)}});
        transaction.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}
