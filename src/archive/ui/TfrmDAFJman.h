#pragma once

#include "borrowing/ui/RecordsWindow.h"

// "档案附件管理": the attachments of all archives with their archive's
// columns; new, modify and delete through the stand-alone attachment editor.
// The stored files are not read for the list.
class TfrmDAFJman : public RecordsWindow {
    Q_OBJECT
public:
    explicit TfrmDAFJman(TdmData& data, QWidget* parent = nullptr);

    // Opens the window modally over most of the screen.
    static void manage(TdmData& data, QWidget* parent);

protected:
    void openEditor(RecordEditor::Mode mode) override;
};
