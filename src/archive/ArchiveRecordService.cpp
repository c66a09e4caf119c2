/*
 * Saves one archive. save trims the values, and refusal runs the checks in a fixed order and stops
 * at the first that fails. write then repeats the code check and settles the group key inside the
 * transaction before running the insert or the update.
 */
#include "archive/ArchiveRecordService.h"

#include "admin/Session.h"
#include "archive/ArchiveCode.h"
#include "archive/ArchiveTexts.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/RecordChecks.h"


namespace {

// write also uses this to pick a fresh key when the reserved one is already in use.
const QString kMaxGroupKey = QStringLiteral("select max(F_mainID) from t_Files");
const QString kCodeOwner = QStringLiteral("Select F_ID From t_Files Where F_Code = :code ");

const QString kUpdate = QStringLiteral(
    "Update t_Files Set F_mainID = :mainID,F_code = :code,F_name = :name, F_DAtype = :DAtype,F_GDdate = :GDdate,"
    "F_DAnum = :DAnum,F_JCnum = :JCnum, F_BMjibie = :BMjibie,F_CFaddress = :CFaddress,F_GDdept = :GDdept, "
    "F_GDemp = :GDemp,F_DZpath = :DZpath,F_DZdx = :DZdx,F_memo1 = :memo1, F_editDate = :editDate,F_ZF1 = :ZF1,"
    "F_ZF2 = :ZF2,F_ZF3 = :ZF3,F_ZF4 = :ZF4, F_ZF5 = :ZF5,F_SZ1 = :SZ1,F_SZ2 = :SZ2,F_SZ3 = :SZ3,F_RQ1 = :RQ1, "
    "F_RQ2 = :RQ2,F_RQ3 = :RQ3 Where F_ID = :ID");

const QString kInsert = QStringLiteral(
    "Insert into t_Files(F_mainID,F_Code,F_Name,F_DAtype,F_GDdate, F_DAnum,F_JCnum,F_BMjibie,F_CFaddress,F_GDdept,"
    "F_GDemp,F_DZpath,F_DZdx, F_memo1,F_editDate, F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,F_SZ3,F_RQ1,F_RQ2,F_RQ3) "
    "Values(:mainID,:Code,:Name,:DAtype,:GDdate,:DAnum,:JCnum,:BMjibie, :CFaddress,:GDdept,:GDemp,:DZpath,:DZdx,"
    ":memo1,:editDate, :ZF1,:ZF2,:ZF3,:ZF4,:ZF5,:SZ1,:SZ2,:SZ3,:RQ1,:RQ2,:RQ3) ");

// A row found for a code or a name belongs to another archive unless it is the one modified.
bool takenByAnother(qint64 found, bool modifying, qint64 currentId)
{
    // Examples: when inserting, a code found on row 7 is taken. When modifying row 7, finding row
    // 7 is not taken but finding row 9 is. Finding nothing (0) is never taken.
    return found > 0 && (!modifying || found != currentId);
}

}

ArchiveRecordService::ArchiveRecordService(TdmData& data) : m_data(data) {}

const QString& ArchiveRecordService::insertStatement()
{
    return kInsert;
}

const QString& ArchiveRecordService::updateStatement()
{
    return kUpdate;
}

// This is read outside any transaction, so write may still replace the key it returns.
qint64 ArchiveRecordService::newGroupKey()
{
    return m_data.integerValue(kMaxGroupKey) + 1;
}

QString ArchiveRecordService::nextArchiveCode()
{
    // The most recently inserted row is the one with the highest counter.
    return ArchiveCode::after(
        m_data.textValue(QStringLiteral("select F_code from t_Files where F_ID = (select max(F_ID) from t_Files) ")));
}

SaveOutcome ArchiveRecordService::save(const ArchiveSaveRequest& request)
{
    const Record values = request.values.trimmed();
    // An insert has no F_ID yet, so its currentId is 0.
    const qint64 currentId = request.modifying ? values.value(QStringLiteral("F_ID")).toLongLong() : 0;
    if (const auto refused = refusal(request, values, currentId))
        return *refused;
    // A row without a group key receives its own F_ID.
    return write(values, request.modifying, currentId, request.groupKey < 1 ? currentId : request.groupKey);
}

std::optional<SaveOutcome> ArchiveRecordService::refusal(const ArchiveSaveRequest& request, const Record& values,
                                                         qint64 currentId)
{
    const QString code = values.text(QStringLiteral("F_code"));
    const QString name = values.text(QStringLiteral("F_name"));
    // Order of checks: empty code, a code without a counter when automatic, empty name, duplicate
    // code (only with the session's automatic codes), duplicate name, then column widths.
    if (code.isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kCodeEmpty, QStringLiteral("F_code"));
    if (request.automaticCode && !ArchiveCode::endsInCounter(code))
        return SaveOutcome::refused(ArchiveTexts::kCodeWithoutCounter, QStringLiteral("F_code"));
    if (name.isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kNameEmpty, QStringLiteral("F_name"));
    if (Session::current().autoArchiveCode
        && isTaken(kCodeOwner, QStringLiteral("code"), code, request.modifying, currentId))
        return SaveOutcome::refused(ArchiveTexts::kDuplicateCode, QStringLiteral("F_code"));
    // A duplicate name only asks: Yes sends the operator back to the name, and No goes on to the
    // width check. The question shows the name as typed, before trimming.
    if (isTaken(QStringLiteral("Select F_ID From t_Files Where F_name = :name "), QStringLiteral("name"), name,
                request.modifying, currentId)
        && request.confirm(ArchiveTexts::duplicateName(request.values.text(QStringLiteral("F_name")))))
        return SaveOutcome::backTo(QStringLiteral("F_name"));
    // An empty result here lets save go on to write.
    return RecordChecks::tooWide(values, request.checkOrder);
}

bool ArchiveRecordService::isTaken(const QString& statement, const QString& parameter, const QString& value,
                                   bool modifying, qint64 currentId)
{
    return takenByAnother(m_data.integerValue(statement, {{parameter, value}}), modifying, currentId);
}

SaveOutcome ArchiveRecordService::write(Record values, bool modifying, qint64 currentId, qint64 groupKey)
{
    Connection& connection = m_data.connection();
    try {
        // The transaction holds the write lock from its start, so a key or a
        // code found free here stays free until the row is written (another
        // workstation may have taken either since the checks before).
        Transaction transaction(connection);
        if (Session::current().autoArchiveCode
            && takenByAnother(connection.scalar(kCodeOwner, {{QStringLiteral("code"), values.text(QStringLiteral("F_code"))}})
                                  .toLongLong(),
                              modifying, currentId))
            return SaveOutcome::refused(ArchiveTexts::kDuplicateCode, QStringLiteral("F_code"));
        // Only an insert moves the group key. If any row already carries the key, the highest key
        // plus one, read inside the transaction, is used instead.
        if (!modifying
            && connection.scalar(QStringLiteral("Select F_ID From t_Files Where F_mainID = ") + QString::number(groupKey)
                                 + QLatin1Char(' '))
                       .toLongLong()
                > 0)
            groupKey = connection.scalar(kMaxGroupKey).toLongLong() + 1;
        values.set(QStringLiteral("F_mainID"), groupKey);
        // For an insert currentId is 0, and the insert statement has no :ID placeholder.
        values.set(QStringLiteral("F_ID"), currentId);
        const QString& statement = modifying ? kUpdate : kInsert;
        connection.execute(statement, values.parametersFor(statement));
        transaction.commit();
        // The outcome carries the group key actually written, which may differ from the one
        // requested.
        return SaveOutcome::saved(groupKey);
    } catch (const DbError& error) {
        // The text and kind come from the error, with kSaveFailed as the text passed in, and the
        // transaction is left uncommitted.
        const DataMessages::Message message = DataMessages::messageFor(error, ArchiveTexts::kSaveFailed);
        SaveOutcome failed = SaveOutcome::failed(message.text);
        failed.messageKind = message.kind;
        return failed;
    }
}
