#include "archive/ArchiveBatchChange.h"

#include "archive/ArchiveTexts.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RecordChecks.h"

namespace {

QString columnName(ArchiveBatchChange::Column column)
{
    return column == ArchiveBatchChange::Column::Classification ? QStringLiteral("F_DAtype") : QStringLiteral("F_GDdept");
}

}

ArchiveBatchChange::ArchiveBatchChange(TdmData& data) : m_data(data) {}

SaveOutcome ArchiveBatchChange::apply(Query& list, const QVector<int>& rows, Column column, const QString& value)
{
    const QString name = columnName(column);
    Record values(RecordTables::archives());
    values.set(name, value);
    if (const auto refused = RecordChecks::tooWide(values, {name}))
        return *refused;
    if (!write(list, rows, name, value)) {
        m_data.open(QString(list.statement()), list);
        return SaveOutcome::failed(ArchiveTexts::kCommandFailed);
    }
    const int field = list.fieldIndex(name);
    for (const int row : rows) {
        list.setCurrentRow(row);
        list.setValue(row, field, value);
    }
    return SaveOutcome::saved(value);
}

bool ArchiveBatchChange::write(Query& list, const QVector<int>& rows, const QString& columnName, const QString& value)
{
    Connection& connection = m_data.connection();
    const int idField = list.fieldIndex(QStringLiteral("F_ID"));
    try {
        Transaction transaction(connection);
        const QString statement = QStringLiteral("update t_Files set ") + columnName + QStringLiteral(" = :value where F_ID = :id");
        for (const int row : rows)
            connection.execute(statement, {{QStringLiteral("value"), value}, {QStringLiteral("id"), list.intValue(row, idField)}});
        transaction.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}
