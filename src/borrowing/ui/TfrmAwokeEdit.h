#pragma once

#include "archive/ui/ArchiveDetailEditor.h"
#include "borrowing/ReminderRecordService.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "事务提醒记录": one reminder (t_TXrec) of the current archive entered or
// changed, on the main window's reminder pane. After a save the pane stands
// on the first reminder of the saved date.
class TfrmAwokeEdit : public ArchiveDetailEditor {
    Q_OBJECT
public:
    TfrmAwokeEdit(TdmData& data, Query& reminders, const ArchiveKey& archive, QWidget* parent = nullptr);

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    QString locateColumn() const override { return QStringLiteral("F_awokeDate"); }
    void recordShown(Mode mode, bool continuing) override;

private:
    ReminderRecordService m_service;
    DateBox* m_date;
    QComboBox* m_time;
    QComboBox* m_subject;
    QPlainTextEdit* m_details;
    QLineEdit* m_author;
    QLineEdit* m_entered;
};
