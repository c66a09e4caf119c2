#pragma once

#include "archive/AttachmentRecordService.h"
#include "archive/ui/ArchiveDetailEditor.h"

class PickedArchiveGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StatementList;

// "档案附件" of the attachment records window: the archive is chosen with
// the archive picker, an attachment changed is the window's current row;
// saving may move it to another archive and dates it today. The position is
// set by the browse button alone.
class TfrmDAFJedit1 : public ArchiveDetailEditor {
    Q_OBJECT
public:
    TfrmDAFJedit1(TdmData& data, StatementList& attachments, QWidget* parent = nullptr);

    PickedArchiveGroup* archiveGroup() const { return m_archive; }
    void browse();
    void openAttachment();

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;

private:
    StatementList& m_attachments;
    AttachmentRecordService m_service;
    PickedArchiveGroup* m_archive;
    bool m_newFile = false;
    QLineEdit* m_position;
    QToolButton* m_browse;
    QPushButton* m_open;
    QLineEdit* m_name;
    QLineEdit* m_type;
    QPlainTextEdit* m_memo;
    QComboBox* m_person;
    QLineEdit* m_entryDate;
};
