/*
 * Checks how a statement waits on a database locked by another connection once WindowBusyWaiter is
 * the installed waiter. The fixture opens the data module, adds one row, then opens a second
 * connection and leaves a transaction open with its own insert, so it holds the write lock. Each
 * test queues single-shot timers before running the data module's insert. Those timers can only
 * fire if the waiter runs the event loop during the wait. They sample the cursor and the wait
 * window, try a nested statement, and then either cancel the wait or release the lock. The results
 * are checked after the insert returns.
 */
#include "app/ui/BusyWaitDialog.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString kBusy = QStringLiteral("数据库正被其它工作站使用，请稍后再试！");

// Finds the wait window by object name among the visible top-level widgets, and returns nullptr
// while none is showing.
QWidget* waitWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("BusyWaitDialog") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

bool busyCursor()
{
    // overrideCursor() is null when no override is set, so it is tested before shape() is read.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// The program's waiter installed, and another workstation holding the write
// lock of the database that the data module has open.
struct BusyWaitTest : ::testing::Test {
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    Connection otherWorkstation;

    // The waiter is installed before any statement runs. The 10000 ms busy timeout is far longer
    // than either test, so only Cancel or the commit can end the wait. Row '先' goes in before the
    // other connection begins, so the 'gddept' count starts at 1.
    BusyWaitTest()
    {
        BusyWaiterSeam::install(std::make_unique<WindowBusyWaiter>());
        EXPECT_TRUE(data.connection().open(program.databaseFile()));
        data.connection().setBusyTimeout(10000);
        data.connection().execute("insert into t_code(F_name,F_type) values('先','gddept')");
        EXPECT_TRUE(otherWorkstation.open(program.databaseFile()));
        otherWorkstation.begin();
        otherWorkstation.execute("insert into t_code(F_name,F_type) values('他','gddept')");
    }
    // Removes the waiter so that it does not outlive the fixture.
    ~BusyWaitTest() override { BusyWaiterSeam::install(nullptr); }
};

}

TEST_F(BusyWaitTest, AWaitShowsTheBusyCursorThenACancellableWindowAndTheWindowsKeepWorking)
{
    // The ticker fires every 50 ms only while an event loop runs. With the cancel click at 900 ms,
    // about 17 ticks are expected, and the check asks for at least 10.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    // windowAtFirst starts as true, so a timer that never fired fails the check that expects
    // false.
    bool cursorAtFirst = false, windowAtFirst = true, nestedRefusedAsBusy = false, windowLater = false;
    QTimer::singleShot(50, [&] {
        cursorAtFirst = busyCursor();
        windowAtFirst = waitWindow() != nullptr;
        try {
            // This second statement on the same connection is issued while the outer insert still
            // waits. It is expected to throw a busy DbError instead of running.
            data.connection().scalar("select count(*) from t_code");
        } catch (const DbError& error) {
            nestedRefusedAsBusy = error.isBusy();
        }
    });
    // By 900 ms the wait has lasted long enough for the window to appear. Clicking its btnCancel
    // button ends the wait.
    QTimer::singleShot(900, [&] {
        QWidget* window = waitWindow();
        windowLater = window != nullptr;
        if (window)
            QTest::mouseClick(window->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();

    // The cancelled insert returns false, and the refusal is reported once as kBusy with kind
    // MessRefusal.
    EXPECT_FALSE(data.execute("insert into t_code(F_name,F_type) values('我','gddept')"));

    EXPECT_LT(clock.elapsed(), 5000) << "取消 ends the wait";
    EXPECT_TRUE(cursorAtFirst);
    EXPECT_FALSE(windowAtFirst) << "a short wait shows only the cursor";
    EXPECT_TRUE(nestedRefusedAsBusy) << "the connection takes no second statement while one waits";
    EXPECT_TRUE(windowLater);
    EXPECT_GE(ticks, 10) << "the event loop ran while the statement waited";
    EXPECT_EQ(seams.messages.texts(), QStringList{kBusy});
    EXPECT_EQ(seams.messages.messages[0].kind, MessRefusal);
    EXPECT_FALSE(busyCursor());
    EXPECT_EQ(waitWindow(), nullptr);
    // Rolling back removes the other connection's row. A count of 1 then shows that the cancelled
    // insert wrote nothing.
    otherWorkstation.rollback();
    EXPECT_EQ(data.integerValue("select count(*) from t_code where F_type = 'gddept'"), 1);
}

// Committing at 50 ms releases the lock before the window appears. The final count of 3 is the
// fixture's row, the other connection's committed row and this insert.
TEST_F(BusyWaitTest, AWaitEndsByItselfWhenTheOtherWorkstationFinishes)
{
    bool windowSeen = false;
    QTimer::singleShot(50, [&] {
        windowSeen = waitWindow() != nullptr;
        otherWorkstation.commit();
    });
    EXPECT_TRUE(data.execute("insert into t_code(F_name,F_type) values('我','gddept')"));
    EXPECT_FALSE(windowSeen);
    EXPECT_TRUE(seams.messages.messages.empty());
    EXPECT_FALSE(busyCursor());
    EXPECT_EQ(data.integerValue("select count(*) from t_code where F_type = 'gddept'"), 3);
}
