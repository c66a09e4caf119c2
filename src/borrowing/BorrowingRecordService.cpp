/*
 * Saves one borrowing row. The editor's values are trimmed and width-checked, then given the group
 * key and entry date as the case needs. One of three statements writes them inside a transaction,
 * which yields the row's F_ID. The statements are also exposed for callers that need their text.
 */
#include "borrowing/BorrowingRecordService.h"

#include "borrowing/BorrowingTexts.h"
#include "db/DataModule.h"
#include "db/DateText.h"
#include "db/RecordChecks.h"
#include "db/RecordSave.h"
#include "platform/Clock.h"

namespace {

const QString kUpdate = QStringLiteral(
    "Update t_JYrec Set F_JYdate = :JYdate,F_JYdept = :JYdept, F_JYemp = :JYemp,F_GHqiXian = :GHqiXian,"
    "F_GHdate = :GHdate,F_PZemp = :PZemp, F_Memo1 = :Memo1 Where F_ID = :ID ");

const QString kMovingUpdate = QStringLiteral(
    "Update t_JYrec Set F_mainID = :mainID,F_JYdate = :JYdate,F_JYdept = :JYdept, F_JYemp = :JYemp,F_GHqiXian = :GHqiXian,"
    "F_GHdate = :GHdate,F_PZemp = :PZemp, F_Memo1 = :Memo1 Where F_ID = :ID ");

const QString kInsert = QStringLiteral(
    "Insert into t_JYrec(F_mainID,F_JYdate,F_JYdept,F_JYemp,F_GHqiXian, F_GHdate,F_PZemp,F_editDate,F_memo1) "
    "Values(:mainID,:JYdate,:JYdept,:JYemp,:GHqiXian,:GHdate,:PZemp,:editDate,:Memo1)");

}

const QString& BorrowingRecordService::insertStatement()
{
    return kInsert;
}

const QString& BorrowingRecordService::updateStatement()
{
    return kUpdate;
}

const QString& BorrowingRecordService::movingUpdateStatement()
{
    return kMovingUpdate;
}

SaveOutcome BorrowingRecordService::save(const DetailSaveRequest& request)
{
    Record values = request.values.trimmed();
    // The check runs on the editor's columns before F_mainID and F_editDate are added below.
    if (const auto refused = RecordChecks::tooWide(values, request.checkOrder))
        return *refused;
    // A new row and a moving change both carry F_mainID; a plain change binds no group key.
    if (!request.modifying || request.movesArchive)
        values.set(QStringLiteral("F_mainID"), request.groupKey);
    if (!request.modifying)
        values.set(QStringLiteral("F_editDate"), DateText::fromDate(clockToday()));
    Connection& connection = m_data.connection();
    return RecordSave::inTransaction(connection, BorrowingTexts::kSaveFailed, [&]() -> QVariant {
        // Example: modifying with movesArchive set picks kMovingUpdate; modifying alone picks
        // kUpdate; not modifying picks kInsert.
        const QString& statement = !request.modifying ? kInsert : request.movesArchive ? kMovingUpdate : kUpdate;
        connection.execute(statement, values.parametersFor(statement));
        // A change already knows its key; an insert asks the connection for the id just given in
        // t_JYrec.
        return request.modifying ? values.value(QStringLiteral("F_ID")).toLongLong()
                                 : RecordSave::insertedId(connection, QStringLiteral("t_JYrec"));
    });
}
