#pragma once

#include "borrowing/ui/RecordsWindow.h"

// "档案借阅管理": the borrowings of all archives with their archive's columns;
// new, modify and delete through the stand-alone borrowing editor.
class TfrmJYJLman : public RecordsWindow {
    Q_OBJECT
public:
    explicit TfrmJYJLman(TdmData& data, QWidget* parent = nullptr);

    // Opens the window modally over most of the screen.
    static void manage(TdmData& data, QWidget* parent);

protected:
    void openEditor(RecordEditor::Mode mode) override;
};
