/*
 * Shows the borrowing records of all archives in a RecordsWindow configured with the borrowing
 * list, captions, sheet, layout, template and delete question. Each new or modify opens a
 * TfrmJYJLedit1 over the window's own list, so a modify edits the window's current row.
 */
#include "borrowing/ui/TfrmJYJLman.h"

#include "borrowing/BorrowingTexts.h"
#include "borrowing/ui/TfrmJYJLedit1.h"
#include "platform/ui/WindowPlacement.h"

TfrmJYJLman::TfrmJYJLman(TdmData& data, QWidget* parent)
    : RecordsWindow(data, RecordLists::borrowings(),
                    {QStringLiteral("frmJYJLman"), BorrowingTexts::kBorrowingRecordsCaption,
                     BorrowingTexts::kBorrowingRecordsSheet, RecordLists::kBorrowingLayout,
                     RecordLists::kBorrowingTemplate, &BorrowingTexts::deleteBorrowingQuestion},
                    parent)
{
}

void TfrmJYJLman::manage(TdmData& data, QWidget* parent)
{
    TfrmJYJLman window(data, parent);
    DispFormPos(&window, 2);
    window.exec();
}

void TfrmJYJLman::openEditor(RecordEditor::Mode mode)
{
    TfrmJYJLedit1 editor(data(), list(), this);
    DispFormPos(&editor, 1);
    editor.open(mode);
}
