#pragma once

#include "archive/ui/AttachmentEditor.h"

class PickedArchiveGroup;
class StatementList;

// "档案附件" of the attachment records window: the archive is chosen with
// the archive picker, an attachment changed is the window's current row;
// saving may move it to another archive and dates it today. The position is
// set by the browse button alone.
class TfrmDAFJedit1 : public AttachmentEditor {
    Q_OBJECT
public:
    TfrmDAFJedit1(TdmData& data, StatementList& attachments, QWidget* parent = nullptr);

    PickedArchiveGroup* archiveGroup() const { return m_archive; }

protected:
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;

private:
    StatementList& m_attachments;
    PickedArchiveGroup* m_archive;
};
