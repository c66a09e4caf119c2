#pragma once

#include "archive/ui/AttachmentEditor.h"

// "档案附件": one attachment (t_FJrec) of the current archive entered or
// changed, with the file's content stored in the database. It works on the
// main window's attachment pane.
class TfrmDAFJedit : public AttachmentEditor {
    Q_OBJECT
public:
    TfrmDAFJedit(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent = nullptr);

protected:
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;
    void showEvent(QShowEvent* event) override;
};
