/*
 * Decides and flips a borrowing's approval from the approver text the caller holds, writing
 * approver and date in one update of t_JYrec and returning the state written with its report text.
 */
#include "borrowing/BorrowingApproval.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DataModule.h"
#include "db/DateText.h"
#include "platform/Clock.h"

namespace BorrowingApproval {

bool isApproved(const QString& approver)
{
    // An approver made only of blanks counts as not approved.
    return !approver.trimmed().isEmpty();
}

QString captionFor(bool approved)
{
    return approved ? BorrowingTexts::kWithdrawCaption : BorrowingTexts::kApproveCaption;
}

std::optional<Outcome> toggle(TdmData& data, qint64 id, const QString& approver)
{
    // The new state is the opposite of the one the caller passed in; the row is not read again
    // before writing.
    const bool approving = !isApproved(approver);
    const QString name = approving ? Session::current().operatorName : QString();
    const QString date = approving ? DateText::fromDate(clockToday()) : DateText::kNoDate;
    if (!data.execute(QStringLiteral("update t_JYrec set F_PZemp = :PZemp,F_PZdate = :PZdate where F_ID = :ID"),
                      {{QStringLiteral("PZemp"), name}, {QStringLiteral("PZdate"), date}, {QStringLiteral("ID"), id}}))
        return std::nullopt;
    return Outcome{approving, approving ? BorrowingTexts::kApproved : BorrowingTexts::kWithdrawn};
}

}
