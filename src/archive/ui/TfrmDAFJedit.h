#pragma once

#include "archive/AttachmentRecordService.h"
#include "archive/ui/ArchiveDetailEditor.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "档案附件": one attachment (t_FJrec) of the current archive entered or
// changed, with the file's content stored in the database. It works on the
// main window's attachment pane. "打开" opens the file where it came from,
// or else a copy of the stored content extracted for this attachment alone.
class TfrmDAFJedit : public ArchiveDetailEditor {
    Q_OBJECT
public:
    TfrmDAFJedit(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent = nullptr);

    void browse();
    void openAttachment();

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;
    void showEvent(QShowEvent* event) override;

private:
    AttachmentRecordService m_service;
    // A file was chosen with the browse button for the record shown.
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
