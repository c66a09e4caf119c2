/*
 * Keeps the six coded lists stored in t_code, each list a page picked out by its F_type. save
 * reduces the window's rows to inserts and renames, checks every name's width before touching the
 * database, then writes the rows and one audit entry in a single transaction. remove does the same
 * for one deleted row. Both turn a DbError into a failed-write outcome instead of letting it
 * escape.
 */
#include "admin/CodeListService.h"

#include "admin/AdminTexts.h"
#include "admin/AuditLog.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/Record.h"
#include "db/RecordChecks.h"

namespace {

// A row gets its F_ID only once stored, so 0 marks a row typed after the page was read.
bool isAdded(const CodeListRow& row)
{
    return row.id == 0;
}

bool isRenamed(const CodeListRow& row)
{
    return !isAdded(row) && row.name != row.storedName;
}

// Builds a t_code record holding only the name, so the shared width check can judge the name
// against its column. The result is the refusal, or nothing when the name fits.
std::optional<SaveOutcome> tooWide(const CodeListRow& row)
{
    Record record(RecordTables::codes());
    record.set(QStringLiteral("F_name"), row.name);
    return RecordChecks::tooWide(record, {QStringLiteral("F_name")});
}

}

CodeListService::CodeListService(TdmData& data) : m_data(data) {}

const QVector<CodeListPage>& CodeListService::pages()
{
    static const QVector<CodeListPage> kPages = {
        {QStringLiteral("empname"), QStringLiteral(" 员    工 ")},   {QStringLiteral("bmjibie"), QStringLiteral(" 保密级别 ")},
        {QStringLiteral("cfaddress"), QStringLiteral(" 存放地点 ")}, {QStringLiteral("gddept"), QStringLiteral(" 部    门 ")},
        {QStringLiteral("awoketime"), QStringLiteral(" 提醒时间 ")}, {QStringLiteral("txcaption"), QStringLiteral(" 提醒主题 ")},
    };
    return kPages;
}

QString CodeListService::pageStatement(const QString& type)
{
    return QStringLiteral("Select * From t_code where F_type = '") + type + QStringLiteral("' ");
}

QString CodeListService::choicesStatement(const QString& type)
{
    return QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = '") + type + QStringLiteral("' ");
}

SaveOutcome CodeListService::save(const CodeListPage& page, const QVector<CodeListRow>& rows)
{
    QVector<CodeListRow> changes;
    for (const CodeListRow& row : rows) {
        // Empty new rows are dropped, but an existing row renamed to empty still counts as a
        // change.
        if ((isAdded(row) && !row.name.isEmpty()) || isRenamed(row))
            changes << row;
    }
    // Widths are checked before the transaction opens, so one name that is too wide refuses the
    // whole save with nothing written.
    for (const CodeListRow& row : changes) {
        if (const auto refused = tooWide(row))
            return *refused;
    }
    // With nothing to write, there is no transaction and no audit entry.
    if (changes.isEmpty())
        return SaveOutcome::saved({});
    Connection& connection = m_data.connection();
    QStringList before, after;
    try {
        Transaction transaction(connection);
        for (const CodeListRow& row : changes) {
            if (isAdded(row)) {
                connection.execute(QStringLiteral("insert into t_code(F_name,F_type) values(:name,:type)"),
                                   {{QStringLiteral("name"), row.name}, {QStringLiteral("type"), page.type}});
            } else {
                connection.execute(QStringLiteral("update t_code set F_name = :name,F_type = :type where F_ID = :id"),
                                   {{QStringLiteral("name"), row.name}, {QStringLiteral("type"), page.type}, {QStringLiteral("id"), row.id}});
                // before lists only renamed rows while after lists every changed row, so their
                // lines need not pair up. A new "A" plus row 5 renamed from "B" to "C" gives
                // before "B" and after "A", "C".
                before << row.storedName;
            }
            after << row.name;
        }
        AuditLog::write(connection, {AdminTexts::kCodeListsCaption, AdminTexts::kActionSave, page.caption.trimmed(),
                                     before.join(QLatin1Char('\n')), after.join(QLatin1Char('\n'))});
        // Commit is reached only after the audit write, so a DbError from a row or from the entry
        // skips it.
        transaction.commit();
        return SaveOutcome::saved({});
    } catch (const DbError& error) {
        return DataMessages::failedWrite(error);
    }
}

SaveOutcome CodeListService::remove(const CodeListPage& page, qint64 id, const QString& name)
{
    Connection& connection = m_data.connection();
    try {
        Transaction transaction(connection);
        connection.execute(QStringLiteral("delete from t_code where F_ID = :id"), {{QStringLiteral("id"), id}});
        // The entry records the name the window passed; the name is not read back from the deleted
        // row.
        AuditLog::write(connection, {AdminTexts::kCodeListsCaption, AdminTexts::kActionDelete, page.caption.trimmed(), name, {}});
        transaction.commit();
        return SaveOutcome::saved(id);
    } catch (const DbError& error) {
        return DataMessages::failedWrite(error, DataMessages::kDeleteFailed);
    }
}
