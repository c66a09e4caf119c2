/*
 * Configures the generic records window for attachments with captions, sheet, layout, template and
 * delete question. It opens the window modally and opens the stand-alone attachment editor for new
 * or modify.
 */
#include "archive/ui/TfrmDAFJman.h"

#include "borrowing/BorrowingTexts.h"
#include "archive/ui/TfrmDAFJedit1.h"
#include "platform/ui/WindowPlacement.h"

TfrmDAFJman::TfrmDAFJman(TdmData& data, QWidget* parent)
    : RecordsWindow(data, RecordLists::attachments(),
                    {QStringLiteral("frmDAFJman"), BorrowingTexts::kAttachmentRecordsCaption,
                     BorrowingTexts::kAttachmentRecordsSheet, RecordLists::kAttachmentLayout,
                     RecordLists::kAttachmentTemplate, &BorrowingTexts::deleteAttachmentQuestion},
                    parent)
{
}

void TfrmDAFJman::manage(TdmData& data, QWidget* parent)
{
    TfrmDAFJman window(data, parent);
    DispFormPos(&window, 2);
    window.exec();
}

void TfrmDAFJman::openEditor(RecordEditor::Mode mode)
{
    // A new editor is built for each request on the window's own list, so the row it modifies is
    // that list's current row.
    TfrmDAFJedit1 editor(data(), list(), this);
    DispFormPos(&editor, 1);
    editor.open(mode);
}
