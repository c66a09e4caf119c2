/*
 * Adapts the shared attachment editor to one archive fixed at construction. Each shown record
 * drops any file picked before and puts focus on the position box. A save passes the values to the
 * service under that archive's group key.
 */
#include "archive/ui/TfrmDAFJedit.h"

#include "platform/ui/WindowUtilities.h"

#include <QLineEdit>

TfrmDAFJedit::TfrmDAFJedit(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent)
    : AttachmentEditor(data, attachments, archive, parent)
{
    setObjectName(QStringLiteral("frmDAFJedit"));
    addFileFields(QStringLiteral("业务人员："));
    finishLayout();
    resize(680, 400);
}

void TfrmDAFJedit::recordShown(Mode, bool)
{
    // Forgetting the picked file here keeps a file chosen for the previous record from being saved
    // with this one.
    forgetNewFile();
    positionBox()->setFocus();
}

void TfrmDAFJedit::showEvent(QShowEvent* event)
{
    // No input method has been chosen in this run (only the settings window chooses one).
    Utilities::applyInputMethod(this, QString());
    AttachmentEditor::showEvent(event);
}

SaveOutcome TfrmDAFJedit::saveRecord(const Record& values)
{
    // isModifying() tells the service whether the record is changed or new, and hasNewFile() tells
    // it whether new file content comes along.
    return service().save({values, isModifying(), archive().groupKey, hasNewFile(), fields().columns()});
}
