#pragma once

#include <QString>

#include <optional>

class TdmData;

// The approval of a borrowing: approved while its approver (F_PZemp),
// trimmed, is not empty. Approving writes the current operator and today;
// withdrawing empties the approver and stores the empty date.
namespace BorrowingApproval {

bool isApproved(const QString& approver);
// The caption of the button that acts on a borrowing in that state:
// "撤消" for an approved one, "批准" otherwise.
QString captionFor(bool approved);

struct Outcome {
    bool approved; // the state written
    QString message; // "批准记录成功！" or "撤消记录成功！"
};
// Approves the borrowing with that F_ID, or withdraws its approval. A
// failing statement has been reported by the data module: nothing then.
std::optional<Outcome> toggle(TdmData& data, qint64 id, const QString& approver);

}
