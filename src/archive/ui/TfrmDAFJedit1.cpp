/*
 * Adapts the attachment editor to the attachment records window, with the window's statement list
 * wrapped as the edited list. The archive is chosen in a picked-archive group rather than fixed. A
 * save is refused while no archive name is shown, and otherwise goes to the service with
 * movesArchive set.
 */
#include "archive/ui/TfrmDAFJedit1.h"

#include "archive/ArchiveTexts.h"
#include "archive/ui/PickedArchiveGroup.h"
#include "db/StatementList.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QLineEdit>

TfrmDAFJedit1::TfrmDAFJedit1(TdmData& data, StatementList& attachments, QWidget* parent)
    : AttachmentEditor(data, std::make_unique<StatementEditedList>(attachments), parent),
      m_attachments(attachments),
      m_archive(new PickedArchiveGroup(data, this))
{
    setObjectName(QStringLiteral("frmDAFJedit1"));
    addFileFields(QStringLiteral("经 手 人："));
    positionBox()->setReadOnly(true);
    finishLayout(m_archive, QStringLiteral("  档案附件记录  "));
    continuousBox()->setChecked(false);
    nameControl(QStringLiteral("archiveName"), m_archive->nameBox());
    resize(720, 520);
}

void TfrmDAFJedit1::recordShown(Mode mode, bool)
{
    forgetNewFile();
    // In modify mode the group shows the archive of the window's current row. A new record, or a
    // list with no current row (-1), starts with an empty group.
    if (mode == Modify && m_attachments.currentRow() >= 0)
        m_archive->show(PickedArchive::ofRow(m_attachments, m_attachments.currentRow()));
    else
        m_archive->clear();
    m_archive->codeBox()->setFocus();
}

SaveOutcome TfrmDAFJedit1::saveRecord(const Record& values)
{
    // The refusal names archiveName, the control the constructor registered under that name, so
    // the editor can point at the empty archive name.
    if (m_archive->nameBox()->text().trimmed().isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kPickedNameEmpty, QStringLiteral("archiveName"), MessNotice);
    AttachmentSaveRequest request{values, isModifying(), m_archive->groupKey(), hasNewFile(), fields().columns()};
    request.movesArchive = true;
    return service().save(request);
}
