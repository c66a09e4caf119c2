#pragma once

#include "archive/ui/ArchiveDetailEditor.h"
#include "borrowing/BorrowingRecordService.h"

class DateBox;
class PickedArchiveGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class StatementList;

// "档案借阅" of the borrowing records window: the archive lent is chosen
// with the archive picker, a borrowing changed is the window's current row,
// and saving may move it to another archive. Department, borrower and
// approver are free text.
class TfrmJYJLedit1 : public ArchiveDetailEditor {
    Q_OBJECT
public:
    TfrmJYJLedit1(TdmData& data, StatementList& borrowings, QWidget* parent = nullptr);

    PickedArchiveGroup* archiveGroup() const { return m_archive; }

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;

private:
    StatementList& m_borrowings;
    BorrowingRecordService m_service;
    PickedArchiveGroup* m_archive;
    DateBox* m_borrowDate;
    QComboBox* m_department;
    QComboBox* m_borrower;
    DateBox* m_dueDate;
    DateBox* m_returnDate;
    QPlainTextEdit* m_memo;
    QComboBox* m_approver;
    QLineEdit* m_entryDate;
};
