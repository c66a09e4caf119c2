/*
 * Holds the rules for operators and their rights, plus the shared helpers the operator window
 * uses. save trims the editor's values, then runs the refusals in a fixed order. write then
 * updates or inserts the OperList row and replaces its OperLimit rows, all in one transaction with
 * an audit entry. remove deletes an operator and its rights the same way, and both refuse the
 * administrator's row.
 */
#include "admin/OperatorService.h"

#include "admin/AdminTexts.h"
#include "admin/AuditLog.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/RecordChecks.h"
#include "platform/Passwords.h"

namespace Operators {

bool isAdministrator(const QString& name)
{
    // " Admin " counts, since blanks are trimmed and case is ignored.
    return name.trimmed().toLower() == QLatin1String("admin");
}

QString listStatement(bool withDisabled)
{
    // Without disabled operators, only rows with F_flag false are listed; either way the rows are
    // ordered by F_ID.
    return QStringLiteral("select * from OperList where (1=1) ")
        + (withDisabled ? QString() : QStringLiteral("and F_flag = false ")) + QStringLiteral("order by F_ID");
}

QString restrictionCaption(int mode)
{
    // A mode outside 0 to 2 yields an empty caption.
    return mode >= 0 && mode <= 2 ? AdminTexts::kRestrictionCaptions[mode] : QString();
}

}

namespace {

const QString kInsert = QStringLiteral(
    "Insert into OperList(F_Name,F_password,F_mem,F_flag,F_Dept, F_deptFlag,F_deptQX,F_shFlag) "
    "Values(:fName,:fPassword,:mem,:fFlag,:dept,:deptFlag,:deptQX,:shFlag) ");
const QString kUpdate = QStringLiteral(
    "Update OperList Set F_Name = :fName,F_Password = :fPassword, F_mem = :mem,F_Flag = :fFlag,F_dept = :dept,"
    "F_deptFlag = :deptFlag, F_deptQX = :deptQX,F_shFlag = :shFlag Where F_ID = :iID");
// The same as kUpdate without F_Password; it is used when the stored password stays.
const QString kUpdateKeepingPassword = QStringLiteral(
    "Update OperList Set F_Name = :fName, F_mem = :mem,F_Flag = :fFlag,F_dept = :dept,"
    "F_deptFlag = :deptFlag, F_deptQX = :deptQX,F_shFlag = :shFlag Where F_ID = :iID");
const QString kRightsOf = QStringLiteral("select F_lmtName from OperLimit where F_OperName = :name order by F_ID");
const QString kRemoveRights = QStringLiteral("delete from OperLimit where F_OperName = :name ");

// These are the columns checked for width before a save writes anything.
const QStringList kChecked = {QStringLiteral("F_Name"), QStringLiteral("F_dept"), QStringLiteral("F_deptQX")};

Params byName(const QString& name)
{
    return {{QStringLiteral("name"), name}};
}

QString nameOf(const Record& values)
{
    return values.text(QStringLiteral("F_Name"));
}

int restrictionOf(const Record& values)
{
    return values.value(QStringLiteral("F_deptFlag")).toInt();
}

QStringList rightsOf(Connection& connection, const QString& name)
{
    DataSet rows;
    connection.load(kRightsOf, rows, byName(name));
    QStringList rights;
    for (int row = 0; row < rows.recordCount(); ++row)
        rights << rows.text(row, 0);
    return rights;
}

Record storedOperator(Connection& connection, qint64 id)
{
    DataSet rows;
    connection.load(QStringLiteral("select * from OperList where F_ID = :id"), rows, {{QStringLiteral("id"), id}});
    return Record::fromRow(RecordTables::operators(), rows, 0);
}

// An operator's values for the audit trail (never its password).
QString operatorText(const Record& values, const QStringList& rights)
{
    QStringList lines;
    lines << AuditLog::describe(values, {QStringLiteral("F_Name"), QStringLiteral("F_Flag"), QStringLiteral("F_dept")});
    // The restriction appears as its caption, such as the one for mode 2, rather than as a number.
    lines << RecordTables::operators().column(QStringLiteral("F_deptFlag"))->label() + QStringLiteral("：")
            + Operators::restrictionCaption(restrictionOf(values));
    lines << AuditLog::describe(values, {QStringLiteral("F_deptQX"), QStringLiteral("F_shFlag"), QStringLiteral("F_Mem")});
    // The rights follow on one line, joined by "、".
    lines << AdminTexts::kRightsEntry + rights.join(QStringLiteral("、"));
    return lines.join(QLatin1Char('\n'));
}

}

OperatorService::OperatorService(TdmData& data) : m_data(data) {}

QStringList OperatorService::offeredRights()
{
    return m_data.listEntries(QStringLiteral("select F_name from limits where F_flag = true"));
}

QStringList OperatorService::grantedRights(const QString& name)
{
    return m_data.listEntries(kRightsOf, byName(name.trimmed()));
}

SaveOutcome OperatorService::save(const OperatorSaveRequest& request)
{
    // Every value is trimmed except the memo, which is put back exactly as typed.
    Record values = request.values.trimmed();
    values.set(QStringLiteral("F_Mem"), request.values.value(QStringLiteral("F_Mem")));
    // The list of departments belongs to restriction 2 alone.
    if (restrictionOf(values) != 2)
        values.set(QStringLiteral("F_deptQX"), QString());
    if (const auto refused = refusal(request, values))
        return *refused;
    return write(request, values);
}

std::optional<SaveOutcome> OperatorService::refusal(const OperatorSaveRequest& request, const Record& values)
{
    const QString name = nameOf(values);
    // The refusals run in this order and the first one wins; each names the field to return to.
    if (name.isEmpty())
        return SaveOutcome::refused(AdminTexts::kOperatorNameEmpty, QStringLiteral("F_Name"));
    // When the password is set to empty, the boxes are not compared at all.
    if (!request.emptyPassword && request.confirmation != request.password)
        return SaveOutcome::refused(AdminTexts::kConfirmationWrong, kConfirmation);
    const qint64 id = values.value(QStringLiteral("F_ID")).toLongLong();
    const qint64 owner = m_data.integerValue(QStringLiteral("Select F_ID from OperList Where F_Name = :name "), byName(name));
    // The name is taken unless no row holds it, or this is a modify of that same row. Editing row
    // 7 while keeping its name passes, because owner 7 equals id 7; a new operator named like row
    // 7 is refused.
    if (owner > 0 && (!request.modifying || owner != id))
        return SaveOutcome::refused(AdminTexts::kOperatorNameTaken, QStringLiteral("F_Name"));
    // The list was cleared in save for every other mode, so only restriction 2 needs it here.
    if (restrictionOf(values) == 2 && values.text(QStringLiteral("F_deptQX")).isEmpty())
        return SaveOutcome::refused(AdminTexts::kChooseDepartments, QStringLiteral("F_deptQX"));
    return RecordChecks::tooWide(values, kChecked);
}

QString OperatorService::password(const OperatorSaveRequest& request) const
{
    // "Set to empty" overrides whatever the boxes hold.
    return request.emptyPassword ? QString() : request.password;
}

SaveOutcome OperatorService::write(const OperatorSaveRequest& request, const Record& values)
{
    Connection& connection = m_data.connection();
    const QString name = nameOf(values);
    const qint64 id = values.value(QStringLiteral("F_ID")).toLongLong();
    // The stored password stays only when modifying with both boxes left empty. A new operator
    // with empty boxes gets an empty password written.
    const bool keepPassword = request.modifying && !request.emptyPassword && request.password.isEmpty();
    Params params{{QStringLiteral("fName"), name},
                  {QStringLiteral("mem"), values.text(QStringLiteral("F_Mem"))},
                  {QStringLiteral("fFlag"), values.value(QStringLiteral("F_Flag")).toBool()},
                  {QStringLiteral("dept"), values.text(QStringLiteral("F_dept"))},
                  {QStringLiteral("deptFlag"), restrictionOf(values)},
                  {QStringLiteral("deptQX"), values.text(QStringLiteral("F_deptQX"))},
                  {QStringLiteral("shFlag"), values.value(QStringLiteral("F_shFlag")).toBool()}};
    // fPassword is bound only when the statement chosen below has that parameter.
    if (!keepPassword)
        params.push_back({QStringLiteral("fPassword"), SavePass(password(request))});
    try {
        Transaction transaction(connection);
        AuditEntry entry{AdminTexts::kOperatorCaption, request.modifying ? AdminTexts::kActionModify : AdminTexts::kActionNew,
                         name, {}, {}};
        if (request.modifying) {
            const Record before = storedOperator(connection, id);
            const QString oldName = nameOf(before);
            // The refusal comes before any statement runs, so nothing is written and the commit is
            // never reached.
            if (Operators::isAdministrator(oldName))
                return SaveOutcome::refused(AdminTexts::kDefaultUserNotModified, QStringLiteral("F_Name"), 3);
            // Rights for the before picture are read under the stored name, before they are
            // removed.
            entry.before = operatorText(before, rightsOf(connection, oldName));
            params.push_back({QStringLiteral("iID"), id});
            connection.execute(keepPassword ? kUpdateKeepingPassword : kUpdate, params);
            // Removes the rights under the old name, so a rename leaves none behind.
            connection.execute(kRemoveRights, byName(oldName));
        } else {
            connection.execute(kInsert, params);
        }
        // Also clears rights rows left under the new name, such as a deleted operator's, before
        // the ticked rights are inserted.
        connection.execute(kRemoveRights, byName(name));
        for (const QString& right : request.rights)
            connection.execute(QStringLiteral("insert into OperLimit(F_OperName,F_lmtName)Values(:name,:right)"),
                               {{QStringLiteral("name"), name}, {QStringLiteral("right"), right}});
        entry.after = operatorText(values, request.rights);
        // The audit records only that the password was changed or emptied, never its value.
        if (!keepPassword)
            entry.after += QLatin1Char('\n') + (password(request).isEmpty() ? AdminTexts::kPasswordEmptiedEntry : AdminTexts::kPasswordChangedEntry);
        AuditLog::write(connection, entry);
        transaction.commit();
        return SaveOutcome::saved(name);
    } catch (const DbError& error) {
        return DataMessages::failedWrite(error);
    }
}

SaveOutcome OperatorService::remove(qint64 id)
{
    Connection& connection = m_data.connection();
    try {
        Transaction transaction(connection);
        const Record before = storedOperator(connection, id);
        const QString name = nameOf(before);
        if (Operators::isAdministrator(name))
            return SaveOutcome::refused(AdminTexts::kDefaultUserNotDeleted, {}, 3);
        // Rights are read before the delete, so the audit entry can still list them.
        const QStringList rights = rightsOf(connection, name);
        connection.execute(QStringLiteral("delete from OperList where F_ID = :id"), {{QStringLiteral("id"), id}});
        connection.execute(kRemoveRights, byName(name));
        AuditLog::write(connection, {AdminTexts::kOperatorCaption, AdminTexts::kActionDelete, name, operatorText(before, rights), {}});
        transaction.commit();
        return SaveOutcome::saved(id);
    } catch (const DbError& error) {
        return DataMessages::failedWrite(error, DataMessages::kDeleteFailed);
    }
}
