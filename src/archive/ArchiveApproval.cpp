/*
 * Switches the approval of the current archive in a list. A blank F_SHemp means not yet approved,
 * so the current operator's name is written; otherwise the field is cleared. The row set is
 * updated to match, and the result gives the new state with the caption for the opposite action.
 */
#include "archive/ArchiveApproval.h"

#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/RowSet.h"

ArchiveApproval::ArchiveApproval(TdmData& data) : m_data(data) {}

std::optional<ApprovalOutcome> ArchiveApproval::toggle(RowSet& list)
{
    // Returns no outcome for an empty list or a failed update, and in both cases the row set is
    // left unchanged.
    if (list.isEmpty())
        return std::nullopt;
    const bool approve = list.fieldText(QStringLiteral("F_SHemp")).trimmed().isEmpty();
    const QString approver = approve ? Session::current().operatorName : QString();
    if (!m_data.execute(QStringLiteral("update t_Files set F_SHemp = :emp where F_ID = :id"),
                        {{QStringLiteral("emp"), approver}, {QStringLiteral("id"), list.fieldValue(QStringLiteral("F_ID"))}}))
        return std::nullopt;
    // Records the value just written in the current row, so the list shows the change.
    list.valueWritten(list.currentRow(), list.fieldIndex(QStringLiteral("F_SHemp")), approver);
    if (approve)
        return ApprovalOutcome{true, QStringLiteral("撤消"), 15};
    return ApprovalOutcome{false, QStringLiteral("批准"), 1};
}
