/*
 * Borrowing editor on the main window's borrowing pane. It builds the shared fields from the coded
 * lists, takes the dates out of the tab chain, seeds new records and saves through the shared
 * service with the archive's group key and the bound columns.
 */
#include "borrowing/ui/TfrmJYJLedit.h"

#include "admin/Session.h"
#include "db/DateText.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowUtilities.h"

#include <QComboBox>

TfrmJYJLedit::TfrmJYJLedit(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent)
    : BorrowingEditor(data, borrowings, archive, parent)
{
    setObjectName(QStringLiteral("frmJYJLedit"));
    addBorrowingFields(Names::FromCodedLists);
    finishLayout();
    settleFocus(/*datesInTabOrder=*/false);
    resize(640, 420);
}

Record TfrmJYJLedit::blankRecord() const
{
    Record record(table());
    const QString today = DateText::fromDate(clockToday());
    record.set(QStringLiteral("F_JYdate"), today);
    // Due and return dates start as DateText::kNoDate. The approver defaults to the session's
    // operator, and the entry date is today's date without time, the same as the borrow date.
    record.set(QStringLiteral("F_GHqiXian"), DateText::kNoDate);
    record.set(QStringLiteral("F_GHdate"), DateText::kNoDate);
    record.set(QStringLiteral("F_PZemp"), Session::current().operatorName);
    record.set(QStringLiteral("F_editDate"), today);
    return record;
}

void TfrmJYJLedit::recordShown(Mode, bool continuing)
{
    // When continuing, focus starts on the borrow date; otherwise it starts on the department.
    if (continuing)
        borrowDateBox()->setFocus();
    else
        departmentBox()->setFocus();
}

void TfrmJYJLedit::showEvent(QShowEvent* event)
{
    // No input method has been chosen in this run (only the settings window chooses one).
    Utilities::applyInputMethod(this, QString());
    // The input method is applied before the base class handles the show.
    BorrowingEditor::showEvent(event);
}

SaveOutcome TfrmJYJLedit::saveRecord(const Record& values)
{
    return service().save({values, isModifying(), archive().groupKey, fields().columns()});
}
