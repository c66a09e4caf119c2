// The overview of returns and reminders due, driven offscreen.

#include "borrowing/RecordsData.h"

#include "app/IniSettings.h"
#include "borrowing/ui/TfrmAwokeGl.h"
#include "platform/ui/DataGrid.h"
#include "support/ui/WindowTools.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

// Adds archives with keys 11 and 12; the second also gets a department. Borrowings and reminders
// in the tests point at these keys, or at 99, which has no archive.
class OverviewTest : public RecordsDataTest {
protected:
    OverviewTest()
    {
        addArchive({"HT-001", "Alpha", 11});
        addArchive({"HT-002", "Beta", 12, "办公室"});
    }
    // Settings object the window reads its day counts and start flag from; tests write it before
    // open to set those values.
    IniSettings& ini() { return data.settings(); }
    // Replacing window destroys any earlier overview. The callback records each archive key the
    // window asks to locate, so tests can check that list.
    TfrmAwokeGl& open()
    {
        window = std::make_unique<TfrmAwokeGl>(data, [this](qint64 key) { located << key; });
        showActive(*window);
        return *window;
    }
    // Sorts the texts, so the checks do not depend on the order in which the list was loaded.
    QStringList listed(TfrmAwokeGl::Page page, const QString& field)
    {
        QStringList rows = texts(window->list(page), field);
        rows.sort();
        return rows;
    }

    std::unique_ptr<TfrmAwokeGl> window;
    QList<qint64> located;
};

}

TEST_F(OverviewTest, ThreeDaysAheadFromTodayDueTodayRedOnGrey)
{
    // With three days ahead and today on the 11th, the due page takes due dates from the 11th to
    // the 14th. The 10th goes to the overdue page, and the 15th falls outside.
    ini().writeInteger("set", "awokeday", 3);
    for (const char* due : {"2026-12-10", "2026-12-11", "2026-12-12", "2026-12-14", "2026-12-15"})
        addBorrowing({11, "2026-12-01", QString("due ") + due, due});
    // Due today but already returned, so it must appear on neither page.
    addBorrowing({11, "2026-12-01", "returned", "2026-12-11", "2026-12-09"});
    open();
    EXPECT_EQ(window->windowTitle(), "业务提醒");
    EXPECT_EQ(window->dueDaysBox()->value(), 3);
    EXPECT_EQ(listed(TfrmAwokeGl::DuePage, "F_JYemp"), QStringList({"due 2026-12-11", "due 2026-12-12", "due 2026-12-14"}))
        << "not yesterday, not four days ahead, never a returned one";
    EXPECT_EQ(listed(TfrmAwokeGl::OverduePage, "F_JYemp"), QStringList({"due 2026-12-10"}));

    DataGrid* grid = window->grid(TfrmAwokeGl::DuePage);
    // The row is looked up by borrower because the list order is not fixed.
    const int todayRow = texts(window->list(TfrmAwokeGl::DuePage), "F_JYemp").indexOf("due 2026-12-11");
    ASSERT_GE(todayRow, 0);
    const QModelIndex today = grid->model()->index(todayRow, 0);
    // The f_num cell reads 0 for a borrowing due today.
    EXPECT_EQ(grid->cellText(todayRow, grid->columnOfField("f_num")), "0");
    EXPECT_EQ(today.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Only today's row is coloured, red text on the palette's button colour; the other row has no
    // foreground colour at all.
    EXPECT_EQ(today.data(Qt::BackgroundRole).value<QColor>(), window->palette().color(QPalette::Button));
    const QModelIndex later = grid->model()->index(todayRow == 0 ? 1 : 0, 0);
    EXPECT_FALSE(later.data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(window->pages()->tabText(0), " 档案借阅到期未还提醒 ");
    EXPECT_EQ(window->pages()->tabText(2), "    逾期未还    ");

    // Raising the range to five days brings in the 15th, so four rows follow once btnRefresh
    // reloads the list.
    window->dueDaysBox()->setValue(5);
    window->findChild<QPushButton*>("btnRefresh")->click();
    EXPECT_EQ(listed(TfrmAwokeGl::DuePage, "F_JYemp").size(), 4);
}

TEST_F(OverviewTest, MissingSettingsOpenAtOneDayAndAreWrittenBackOnClosing)
{
    // With nothing in the settings the start flag is off and both day counts open at 1.
    open();
    EXPECT_FALSE(window->showAtStartBox()->isChecked());
    EXPECT_EQ(window->dueDaysBox()->value(), 1);
    EXPECT_EQ(window->reminderDaysBox()->value(), 1);
    window->dueDaysBox()->setValue(40);
    // The box tops out at 31, so 40 is clamped and 31 is what closing writes back.
    EXPECT_EQ(window->dueDaysBox()->value(), 31);
    window->showAtStartBox()->setChecked(true);
    window->findChild<QPushButton*>("btnClose")->click();
    // A fresh settings object reads config.ini from disk, which shows that closing really wrote
    // the file.
    const IniSettings written(program.file("config.ini"));
    EXPECT_EQ(written.readString("set", "awokeflag"), "1");
    EXPECT_EQ(written.readString("set", "awokeday"), "31");
    EXPECT_EQ(written.readString("set", "awokeday1"), "1");
}

TEST_F(OverviewTest, OnlyTheAdministratorSeesReportSetup)
{
    // The button is shown for the operator name Admin; any other name hides it, as the second
    // window shows.
    Session::current().operatorName = "Admin";
    open();
    EXPECT_TRUE(window->reportSetupButton()->isVisible());
    // Destroys the first window before the next open, since open builds a new overview in its
    // place.
    window.reset();
    Session::current().operatorName = "张三";
    open();
    EXPECT_FALSE(window->reportSetupButton()->isVisible());
}

TEST_F(OverviewTest, GoingToTheArchiveEndsTheModalRun)
{
    addReminder(12, "2026-12-11", "今天续签");
    window = std::make_unique<TfrmAwokeGl>(data, [this](qint64 key) { located << key; });
    // whenModal sets up the handler before exec, so it runs once the dialog is shown modally and
    // exec is blocking.
    whenModal<TfrmAwokeGl>([](TfrmAwokeGl& shown) {
        shown.pages()->setCurrentIndex(TfrmAwokeGl::ReminderPage);
        // Locating from the reminder page passes the reminder's archive key, 12, to the callback
        // and ends exec with Accepted.
        shown.locateArchive();
    });
    EXPECT_EQ(window->exec(), QDialog::Accepted);
    EXPECT_EQ(located, QList<qint64>({12}));
}

TEST_F(OverviewTest, AtStartItClosesItselfWhenNothingIsDueAndStaysForAnOverdueBorrowing)
{
    ini().writeBool("set", "awokeflag", true);
    ini().writeInteger("set", "awokeday", 2);
    QWidget mainWindow;
    // Nothing is due within two days, so the overview closes itself. Sending the deferred deletes
    // frees it, and the QPointer becomes null.
    QPointer<TfrmAwokeGl> empty = TfrmAwokeGl::showAtStart(data, {}, &mainWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(empty.isNull()) << "closed and freed";
    const IniSettings written(program.file("config.ini"));
    EXPECT_EQ(written.readString("set", "awokeflag"), "1");
    EXPECT_EQ(written.readString("set", "awokeday"), "2") << "written back unchanged";

    addBorrowing({11, "2026-11-01", "overdue", "2026-12-01"});
    // An overdue borrowing keeps the overview open, non-modal and on the due page rather than the
    // overdue page.
    QPointer<TfrmAwokeGl> shown = TfrmAwokeGl::showAtStart(data, {}, &mainWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->pages()->currentIndex(), TfrmAwokeGl::DuePage);
    shown->close();
}

TEST_F(OverviewTest, UnderRestrictionModeOneOnlyTheOwnDepartmentsRows)
{
    addReminder(11, "2026-12-11", "own");
    addReminder(12, "2026-12-11", "other");
    // Archive 99 does not exist; its reminder and borrowing still appear under mode 0.
    addReminder(99, "2026-12-11", "gone");
    addBorrowing({99, "2026-12-01", "gone", "2026-12-11"});
    open();
    EXPECT_EQ(listed(TfrmAwokeGl::ReminderPage, "F_caption"), QStringList({"gone", "other", "own"}));
    EXPECT_EQ(listed(TfrmAwokeGl::DuePage, "F_JYemp"), QStringList({"gone"})) << "listed under mode 0 only";
    window.reset();
    // Mode 1 with a department keeps only rows whose archive matches it. The borrowing of the
    // missing archive drops out, which leaves the due page empty.
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    open();
    EXPECT_EQ(listed(TfrmAwokeGl::ReminderPage, "F_caption"), QStringList({"own"}));
    EXPECT_TRUE(window->list(TfrmAwokeGl::DuePage).isEmpty());
}

TEST_F(OverviewTest, TheOverdueLayoutIsSavedInADatabaseThatHasNoRowsForIt)
{
    open();
    DataGrid* grid = window->grid(TfrmAwokeGl::OverduePage);
    const int memo = grid->columnOfField("F_memo1");
    // Hides the memo column so the reload can show that the saved layout was applied.
    grid->setColumnVisible(memo, false);
    window->pages()->setCurrentIndex(TfrmAwokeGl::OverduePage);
    // Saving asks a question first; the queued Yes lets it go ahead.
    seams.messages.answers = {MessYes};
    window->saveLayout();
    // cfg_Grid had no rows for awokegl3, and the save writes one row per grid column.
    EXPECT_EQ(data.connection().scalar("select count(*) from cfg_Grid where F_name = 'awokegl3'").toInt(), grid->gridColumnCount());
    window.reset();
    open();
    EXPECT_FALSE(window->grid(TfrmAwokeGl::OverduePage)->gridColumn(memo).visible) << "loaded as saved";
}
