/*
 * Carries out the archive-level commands on the main list. New, modify and copy hand the list to
 * the archive editor in one of its modes. Delete removes the current archive and queries the list
 * again in the operator's sort order. The two batch changes share one flow: ask, pick a value,
 * then apply it to the grid's selected rows. Approve passes the list to the approval toggle.
 */
#include "main/ui/ArchiveCommands.h"

#include "archive/ArchiveBatchChange.h"
#include "archive/ArchiveKey.h"
#include "archive/ArchiveTexts.h"
#include "archive/ArchiveDeletion.h"
#include "archive/ui/TfrmDangAnEdit.h"
#include "db/DataModule.h"
#include "db/ui/GridLayout.h"
#include "db/Query.h"
#include "main/ui/TDlgSRcaption.h"
#include "platform/ui/DataGrid.h"
#include "platform/Messages.h"

// Holds what separates the classification change from the department change: the confirm question,
// the picker kind, the empty-selection notice and the column that is written.
struct ArchiveCommands::BatchTexts {
    QString question;
    TDlgSRcaption::Kind kind;
    QString nothingSelected;
    ArchiveBatchChange::Column column;
};

ArchiveCommands::ArchiveCommands(TdmData& data, ArchiveListView view, QWidget* parent)
    : m_data(data), m_view(std::move(view)), m_parent(parent)
{
}

void ArchiveCommands::newArchive()
{
    edit(TfrmDangAnEdit::Add);
}

void ArchiveCommands::modifyArchive()
{
    // Modify fails with a message on an empty list, while copy only gives a notice.
    if (m_view.list.isEmpty()) {
        ShowMess(ArchiveTexts::kNothingToModify, MessFailure);
        return;
    }
    edit(TfrmDangAnEdit::Modify);
}

void ArchiveCommands::copyArchive()
{
    if (m_view.list.isEmpty()) {
        ShowMess(ArchiveTexts::kNothingToCopy, MessNotice);
        return;
    }
    edit(TfrmDangAnEdit::Copy);
}

// The mode arrives as an int and is cast back to the editor's Mode. The editor works on the list
// itself and writes its count through showStatus.
void ArchiveCommands::edit(int mode)
{
    TfrmDangAnEdit editor(m_data, m_view.list, m_parent);
    editor.setStatusPanel(m_view.showStatus);
    editor.open(static_cast<TfrmDangAnEdit::Mode>(mode));
}

void ArchiveCommands::deleteArchive()
{
    ArchiveList& list = m_view.list;
    if (list.isEmpty())
        return;
    // The question names the archive by its F_Name field, read before anything is removed.
    if (ShowMess(ArchiveTexts::deleteQuestion(list.fieldText(QStringLiteral("F_Name"))), MessQuestion) == MessNo)
        return;
    // The key is taken from the current row before the delete, because after it the row no longer
    // holds that archive.
    const ArchiveKey archive = ArchiveKey::ofCurrentRow(list);
    if (!ArchiveDeletion(m_data.connection()).remove(archive.groupKey, archive.id)) {
        ShowMess(ArchiveTexts::kCommandFailed, MessFailure);
        return;
    }
    // The deleted archive's row number is kept, so the requery lands on the row that moved into
    // its place.
    requeryStandingNear(list.currentRow());
}

// The list is queried again in the operator's order, standing on the row that
// took the deleted one's place (or the new last row).
void ArchiveCommands::requeryStandingNear(int row)
{
    // The sort order is read before the requery so the grid's sort marks can be put back
    // afterwards. Without a grid, an empty order is used and no marks are restored.
    const GridLayout::RowOrder order = m_view.grid ? GridLayout::rowOrder(m_view.grid) : GridLayout::RowOrder{};
    m_view.requery({order.keys, row, {}, {}});
    if (m_view.grid)
        GridLayout::restoreSortMarks(m_view.grid, order);
}

void ArchiveCommands::changeClassification()
{
    changeInBatch({ArchiveTexts::kChangeClassificationQuestion, TDlgSRcaption::Classification,
                   ArchiveTexts::kNoArchiveForClassification, ArchiveBatchChange::Column::Classification});
}

void ArchiveCommands::changeDepartment()
{
    changeInBatch({ArchiveTexts::kChangeDepartmentQuestion, TDlgSRcaption::Department,
                   ArchiveTexts::kNoArchiveForDepartment, ArchiveBatchChange::Column::Department});
}

// The order matters: confirm, then choose a value, then check the selection. An empty selection is
// therefore only reported after a value was picked, and a cancelled picker ends the command
// silently.
void ArchiveCommands::changeInBatch(const BatchTexts& texts)
{
    if (ShowMess(texts.question, MessQuestion) == MessNo)
        return;
    const QString value = TDlgSRcaption::ask(m_data, texts.kind, m_parent);
    if (value.isEmpty())
        return;
    const QVector<int> rows = m_view.grid ? m_view.grid->selectedRows() : QVector<int>();
    if (rows.isEmpty()) {
        ShowMess(texts.nothingSelected, MessNotice);
        return;
    }
    // A successful save gives no message. Any other result shows the outcome's message, and only a
    // failure also reopens the list.
    const SaveOutcome outcome = ArchiveBatchChange(m_data).apply(m_view.list, rows, texts.column, value);
    if (outcome.result == SaveOutcome::Result::Saved)
        return;
    ShowMess(outcome.message, outcome.messageKind);
    if (outcome.result == SaveOutcome::Result::Failed)
        m_view.list.reopen(); // it shows only what is stored

}

// Switches the current archive's approval; the caller applies the returned caption and picture to
// the button.
std::optional<ApprovalOutcome> ArchiveCommands::approve()
{
    return ArchiveApproval(m_data).toggle(m_view.list);
}
