#pragma once

#include "borrowing/ui/BorrowingEditor.h"

// "档案借阅": one borrowing (t_JYrec) of the current archive entered or
// changed. It works on the main window's borrowing pane: a change edits the
// pane's current row, and after each save the pane is opened again on the
// saved row.
class TfrmJYJLedit : public BorrowingEditor {
    Q_OBJECT
public:
    TfrmJYJLedit(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent = nullptr);

protected:
    Record blankRecord() const override;
    SaveOutcome saveRecord(const Record& values) override;
    void recordShown(Mode mode, bool continuing) override;
    void showEvent(QShowEvent* event) override;
};
