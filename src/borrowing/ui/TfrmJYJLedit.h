#pragma once

#include "archive/ui/ArchiveDetailEditor.h"
#include "borrowing/BorrowingRecordService.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "档案借阅": one borrowing (t_JYrec) of the current archive entered or
// changed. It works on the main window's borrowing pane: a change edits the
// pane's current row, and after each save the pane is opened again on the
// saved row.
class TfrmJYJLedit : public ArchiveDetailEditor {
    Q_OBJECT
public:
    TfrmJYJLedit(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent = nullptr);

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;
    void showEvent(QShowEvent* event) override;

private:
    BorrowingRecordService m_service;
    DateBox* m_borrowDate;
    QComboBox* m_department;
    QComboBox* m_borrower;
    DateBox* m_dueDate;
    DateBox* m_returnDate;
    QPlainTextEdit* m_memo;
    QComboBox* m_approver;
    QLineEdit* m_entryDate;
};
