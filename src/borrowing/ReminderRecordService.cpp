/*
 * Saves one reminder row in t_TXrec. The trimmed values must have a subject and fit their columns.
 * A new row also gets the group key, the current operator and the current time. One statement then
 * runs inside a transaction.
 */
#include "borrowing/ReminderRecordService.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DataModule.h"
#include "db/RecordChecks.h"
#include "db/RecordSave.h"
#include "platform/Clock.h"

namespace {

const QString kUpdate = QStringLiteral(
    "Update t_TXrec Set F_AwokeDate = :AwokeDate,F_AwokeTime = :AwokeTime, F_Caption = :Caption,F_Memo1 = :Memo1 "
    "Where F_ID = :ID");

const QString kInsert = QStringLiteral(
    "Insert into t_TXrec(F_mainID,F_AwokeDate,F_AwokeTime,F_Caption, F_memo1,F_OperName,F_editDate) "
    "Values(:mainID,:AwokeDate,:AwokeTime,:Caption,:Memo1,:OperName,:EditDate)");

}

const QString& ReminderRecordService::insertStatement()
{
    return kInsert;
}

const QString& ReminderRecordService::updateStatement()
{
    return kUpdate;
}

SaveOutcome ReminderRecordService::save(const DetailSaveRequest& request)
{
    Record values = request.values.trimmed();
    // The subject check comes before the width check, and its refusal names F_caption.
    if (values.text(QStringLiteral("F_caption")).isEmpty())
        return SaveOutcome::refused(BorrowingTexts::kSubjectEmpty, QStringLiteral("F_caption"));
    if (const auto refused = RecordChecks::tooWide(values, request.checkOrder))
        return *refused;
    if (!request.modifying) {
        values.set(QStringLiteral("F_mainID"), request.groupKey);
        values.set(QStringLiteral("F_operName"), Session::current().operatorName);
        // The entry is stamped with date and time to the second, where a borrowing stores only the
        // day.
        values.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    Connection& connection = m_data.connection();
    return RecordSave::inTransaction(connection, BorrowingTexts::kSaveFailed, [&]() -> QVariant {
        const QString& statement = request.modifying ? kUpdate : kInsert;
        connection.execute(statement, values.parametersFor(statement));
        // For both insert and change, the transaction's result is the reminder's F_awokeDate as
        // saved.
        return values.value(QStringLiteral("F_awokeDate"));
    });
}
