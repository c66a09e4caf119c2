#pragma once

#include "borrowing/ui/BorrowingEditor.h"

class PickedArchiveGroup;
class StatementList;

// "档案借阅" of the borrowing records window: the archive lent is chosen
// with the archive picker, a borrowing changed is the window's current row,
// and saving may move it to another archive. Department, borrower and
// approver are free text.
class TfrmJYJLedit1 : public BorrowingEditor {
    Q_OBJECT
public:
    TfrmJYJLedit1(TdmData& data, StatementList& borrowings, QWidget* parent = nullptr);

    PickedArchiveGroup* archiveGroup() const { return m_archive; }

protected:
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;

private:
    StatementList& m_borrowings;
    PickedArchiveGroup* m_archive;
};
