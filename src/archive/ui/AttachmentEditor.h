#pragma once

#include "archive/AttachmentRecordService.h"
#include "archive/ui/ArchiveDetailEditor.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// What the attachment editors (t_FJrec) share: the file's position with its
// browse and open buttons, name and type, the remarks, the person and the
// entry date, bound to their columns. "打开" opens the file where it came
// from, or else a copy of the stored content extracted for this attachment alone.
class AttachmentEditor : public ArchiveDetailEditor {
    Q_OBJECT
public:
    void browse();
    void openAttachment();

protected:
    AttachmentEditor(TdmData& data, Query& attachments, const ArchiveKey& archive, QWidget* parent);
    AttachmentEditor(TdmData& data, std::unique_ptr<EditedList> attachments, QWidget* parent);

    // Makes the boxes in their tab order, the person's under that label, and binds them.
    void addFileFields(const QString& personLabel);
    QString caption(Mode mode) const override;
    Record blankRecord() const override;

    AttachmentRecordService& service() { return m_service; }
    QLineEdit* positionBox() const { return m_position; }
    // A file was chosen with the browse button for the record shown.
    bool hasNewFile() const { return m_newFile; }
    // A file chosen for one record is not carried over to the next one shown.
    void forgetNewFile() { m_newFile = false; }

private:
    AttachmentRecordService m_service;
    bool m_newFile = false;
    QLineEdit* m_position = nullptr;
    QToolButton* m_browse = nullptr;
    QPushButton* m_open = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_type = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_person = nullptr;
    QLineEdit* m_entryDate = nullptr;
};
