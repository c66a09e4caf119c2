/*
 * Specializes the borrowing editor for the borrowing records window. The constructor lays out
 * free-text borrowing fields beside an archive picker. blankRecord seeds a new borrowing, and
 * recordShown fills the picker from the window's current row when modifying. saveRecord refuses an
 * empty archive name, then passes the values and the picked archive's key to the service. The
 * editor and the window share one StatementList, so the row that a modify works on is whatever row
 * the list holds as current when the editor is shown.
 */
#include "borrowing/ui/TfrmJYJLedit1.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/ui/PickedArchiveGroup.h"
#include "db/DateText.h"
#include "db/StatementList.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QLineEdit>

TfrmJYJLedit1::TfrmJYJLedit1(TdmData& data, StatementList& borrowings, QWidget* parent)
    : BorrowingEditor(data, std::make_unique<StatementEditedList>(borrowings), parent),
      m_borrowings(borrowings),
      m_archive(new PickedArchiveGroup(data, this))
{
    setObjectName(QStringLiteral("frmJYJLedit1"));
    addBorrowingFields(Names::FreeText);
    finishLayout(m_archive, QStringLiteral("  档案借阅管理  "));
    settleFocus(/*datesInTabOrder=*/true);
    continuousBox()->setChecked(false);
    // Registers the picker's name box under "archiveName", the same name that saveRecord's refusal
    // gives.
    nameControl(QStringLiteral("archiveName"), m_archive->nameBox());
    resize(720, 560);
}

Record TfrmJYJLedit1::blankRecord() const
{
    Record record(table());
    record.set(QStringLiteral("F_JYdate"), DateText::fromDate(clockToday()));
    // A new borrowing has no return deadline and no return date; both hold DateText::kNoDate until
    // they are set.
    record.set(QStringLiteral("F_GHqiXian"), DateText::kNoDate);
    record.set(QStringLiteral("F_GHdate"), DateText::kNoDate);
    record.set(QStringLiteral("F_PZemp"), Session::current().operatorName);
    // Shown with the time; the date alone is stored.
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

// A borrowing changed shows its archive; a new one starts without.
void TfrmJYJLedit1::recordShown(Mode mode, bool)
{
    // A negative current row means the list has no row to show, so the picker is cleared as it is
    // for a new borrowing.
    if (mode == Modify && m_borrowings.currentRow() >= 0)
        m_archive->show(PickedArchive::ofRow(m_borrowings, m_borrowings.currentRow()));
    else
        m_archive->clear();
    m_archive->codeBox()->setFocus();
}

SaveOutcome TfrmJYJLedit1::saveRecord(const Record& values)
{
    // A name of blanks only counts as empty, and the service is never called in that case.
    if (m_archive->nameBox()->text().trimmed().isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kPickedNameEmpty, QStringLiteral("archiveName"), MessNotice);
    DetailSaveRequest request{values, isModifying(), m_archive->groupKey(), fields().columns()};
    // Lets a modified borrowing be saved under the archive now picked, not only the one it was
    // shown with.
    request.movesArchive = true;
    return service().save(request);
}
