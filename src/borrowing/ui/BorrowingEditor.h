#pragma once

#include "archive/ui/ArchiveDetailEditor.h"
#include "borrowing/BorrowingRecordService.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// What the borrowing editors (t_JYrec) share: the dates of lending and
// return, department, borrower, remarks, approver and entry date, bound to
// their columns.
class BorrowingEditor : public ArchiveDetailEditor {
    Q_OBJECT
protected:
    BorrowingEditor(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent);
    BorrowingEditor(TdmData& data, std::unique_ptr<EditedList> borrowings, QWidget* parent);

    // Department, borrower and approver are offered from the coded lists, or typed freely.
    enum class Names { FromCodedLists, FreeText };
    // Makes the boxes in their tab order and binds them.
    void addBorrowingFields(Names names);
    // After the layout: the remarks are reached by a click only; with the
    // dates out of the tab order, Tab goes department, borrower, approver.
    void settleFocus(bool datesInTabOrder);
    QString caption(Mode mode) const override;

    BorrowingRecordService& service() { return m_service; }
    DateBox* borrowDateBox() const { return m_borrowDate; }
    QComboBox* departmentBox() const { return m_department; }

private:
    BorrowingRecordService m_service;
    DateBox* m_borrowDate = nullptr;
    QComboBox* m_department = nullptr;
    QComboBox* m_borrower = nullptr;
    DateBox* m_dueDate = nullptr;
    DateBox* m_returnDate = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QComboBox* m_approver = nullptr;
    QLineEdit* m_entryDate = nullptr;
};
