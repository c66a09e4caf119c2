// The real program on a virtual display, driven with real key presses and
// mouse clicks, checked by the windows a user sees and the rows written.

#include "ProgramRun.h"
#include "XDisplay.h"

#include <QDir>
#include <QPoint>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

// These title patterns are POSIX extended regular expressions for xdotool's search. Most are
// anchored at both ends. The main window's is anchored only at the start, with its dot escaped.
const QString kLoginWindow = QStringLiteral("^登录窗口$");
const QString kMainWindow = QStringLiteral("^Veltra档案管理软件 v1\\.50");
const QString kMessageBox = QStringLiteral("^Veltra档案管理软件\\(企业版\\)$");
// This is an SQL condition passed to archives(), not a window title.
const QString kFinance = QStringLiteral("F_GDdept = '财务部'");
const QString kModifyEditor = QStringLiteral("^档案 - 修改$");
const QString kNewBorrowing = QStringLiteral("^档案借阅 - 新增$");
const QString kModifyBorrowing = QStringLiteral("^档案借阅 - 修改$");
const QString kQueryDialog = QStringLiteral("^档案查询对话框$");
const QString kStatisticsWindow = QStringLiteral("^档案统计分析图表$");
const QString kReportPreview = QStringLiteral("^报表预览$");
const QString kBorrowingRecords = QStringLiteral("^档案借阅管理$");
const QString kArchivePicker = QStringLiteral("^档案选择$");
const QString kImportWizard = QStringLiteral("^Excel 数据导入$");
const QString kBackupWindow = QStringLiteral("^系统备份及恢复$");
const QString kRestorePassword = QStringLiteral("^密码提示$");
const QString kRestoreFileDialog = QStringLiteral("^选择要恢复的备份文件$");
// These are fixed pixel points inside their windows, so they hold only for the current layout.
const QPoint kRestoreButton(137, 276); // "恢复" in the backup window
const QPoint kBorrowingRecordsButton(116, 61); // "借阅记录" on the main window's toolbar
constexpr int kSettleMs = 1500; // long enough for a second box to show up if one were coming

// The suite starts one display that all tests share. Each test gets a fresh ProgramRun, with its
// own folder and a demo database of 300 archives.
class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        display = new XDisplay;
        // If the display does not start, ready stays false and every test skips in SetUp with the
        // reason instead of failing.
        ready = display->start(&unavailable);
    }
    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    void SetUp() override
    {
        if (!ready)
            GTEST_SKIP() << "no virtual display: " << unavailable.toStdString();
        program = std::make_unique<ProgramRun>(*display);
        QString reason;
        ASSERT_TRUE(program->prepare(300, &reason)) << reason.toStdString();
    }
    void TearDown() override
    {
        // The program's output is printed only when the test has failed.
        if (program && HasFailure())
            std::cerr << "program output:\n" << program->output().toStdString() << '\n';
        program.reset();
    }

    // Starts the program and logs in at the first login window.
    QString startAndLogIn(const QString& name, const QString& password)
    {
        EXPECT_TRUE(program->start());
        logIn(name, password, /*nameHasFocus=*/true);
        const QString main = display->waitForWindow(kMainWindow);
        EXPECT_FALSE(main.isEmpty()) << "the main window did not appear";
        display->focus(main);
        return main;
    }
    // The keys go in this order: select the name box's text, type the name, Return to the password
    // box, and type the password if there is one. Then Return moves to OK and Return presses it.
    // At a second login the name box lacks the focus, so shift+Tab moves back to it.
    void logIn(const QString& name, const QString& password, bool nameHasFocus)
    {
        const QString login = display->waitForWindow(kLoginWindow);
        ASSERT_FALSE(login.isEmpty()) << "no login window";
        display->focus(login);
        if (!nameHasFocus)
            display->key(QStringLiteral("shift+Tab"));
        display->key(QStringLiteral("ctrl+a"));
        display->type(name);
        display->key(QStringLiteral("Return"));
        if (!password.isEmpty())
            display->type(password);
        display->key(QStringLiteral("Return")); // on to OK
        display->key(QStringLiteral("Return")); // OK
        // A login window that is still open means the name or password was refused, or a key went
        // elsewhere.
        ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(kLoginWindow).isEmpty(); }, 10000))
            << "the login window stayed open";
    }

    int messageBoxes() const { return int(display->windows(kMessageBox).size()); }
    // Waits for the first box, then long enough for a second one.
    int messageBoxesAfterAPress() const
    {
        // This waits up to 5 seconds for a first box, then kSettleMs more, so a second box from
        // the same press is counted too.
        XDisplay::waitUntil([&] { return messageBoxes() > 0; }, 5000);
        XDisplay::pause(kSettleMs);
        return messageBoxes();
    }
    void answer(const QString& key)
    {
        display->focus(display->windows(kMessageBox).value(0));
        display->key(key);
    }
    // A click in the middle of the archive list selects one of its rows.
    void clickIntoArchiveList(const QString& main)
    {
        const QSize size = display->windowSize(main);
        // The click lands at 60 % of the width and 40 % of the height, so a 1024×738 window is
        // clicked at (614, 295).
        display->click(main, size.width() * 6 / 10, size.height() * 4 / 10);
    }
    void addArchive(const QString& code, const QString& department)
    {
        // F_mainID one above the current maximum puts the archive in a group of its own. Each test
        // adds its archives before the program starts, so they are on the list the program loads
        // first.
        program->database().execute(
            "insert into t_Files(F_code,F_name,F_GDdept,F_GDdate,F_mainID) "
            "values(:code,:code,:dept,'2026-01-05',(select max(F_mainID) + 1 from t_Files))",
            {{"code", code}, {"dept", department}});
    }
    // Opens the menu bar's menu that many places right of 文件 (0: 文件 itself;
    // 3: 统计; 4: 数据), with its first entry current.
    void openMenu(const QString& main, int rightOfFile)
    {
        // The click at (24, 10) opens 文件, and each Right moves to the next menu of the bar.
        display->click(main, 24, 10); // 文件
        for (int i = 0; i < rightOfFile; ++i)
            display->key(QStringLiteral("Right"));
    }
    // 文件 → 重新登录 as another operator.
    void logInAgain(const QString& main, const QString& name, const QString& password)
    {
        display->focus(main);
        openMenu(main, 0); // 文件
        // From the first entry, one Up wraps to the last entry and the second lands on the one
        // above it.
        display->key(QStringLiteral("Up"));
        display->key(QStringLiteral("Up")); // 重新登录, above 退出系统
        display->key(QStringLiteral("Return"));
        logIn(name, password, /*nameHasFocus=*/false);
    }

    // One Delete on the list answered Yes takes an archive of 财务部 and never
    // one of the 30 "0000-OUT-" archives of another department.
    void deleteSeesOnlyFinance(const QString& main, qint64 financeBefore)
    {
        display->focus(main);
        clickIntoArchiveList(main);
        display->key(QStringLiteral("Delete"));
        EXPECT_EQ(messageBoxesAfterAPress(), 1);
        answer(QStringLiteral("y"));
        // A finance count that falls by exactly one proves the deleted archive belonged to 财务部.
        EXPECT_TRUE(XDisplay::waitUntil([&] { return archives(kFinance) == financeBefore - 1; }, 5000))
            << "the archive on the list was one of 财务部";
        // All 30 archives of 人事部 remaining shows that none of them was ever the selected row.
        EXPECT_EQ(archives("F_code like '0000-OUT-%'"), 30) << "archives of other departments were never listed";
    }

    qint64 archives(const QString& condition = QStringLiteral("1=1"))
    {
        // The condition is appended to the SQL as it is written, so callers pass conditions with
        // their own quoting.
        return program->count(QStringLiteral("select count(*) from t_Files where ") + condition);
    }

    static inline XDisplay* display = nullptr;
    static inline bool ready = false;
    static inline QString unavailable;
    std::unique_ptr<ProgramRun> program;
};

TEST_F(EndToEnd, OneDeleteOnTheListAsksOnceAndNoKeepsEveryArchive)
{
    // The count taken before login is the baseline that answering No must keep.
    const qint64 before = archives();
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    clickIntoArchiveList(main);
    display->key(QStringLiteral("Delete"));
    // More than one box here would mean the single press was handled twice.
    EXPECT_EQ(messageBoxesAfterAPress(), 1) << "one press, one question";
    answer(QStringLiteral("n"));
    XDisplay::pause(kSettleMs);
    EXPECT_EQ(messageBoxes(), 0) << "no second question after No";
    EXPECT_EQ(archives(), before);
}

TEST_F(EndToEnd, CtrlSInTheSearchBoxAsksOnceAndCtrlEOpensOneEditor)
{
    const qint64 before = archives();
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    // ctrl+s in the search box must ask exactly one question. Escape then answers it without
    // deleting anything.
    display->key(QStringLiteral("ctrl+s")); // the search box has the focus after login
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("Escape"));
    XDisplay::pause(kSettleMs);
    EXPECT_EQ(messageBoxes(), 0);
    EXPECT_EQ(archives(), before);

    display->focus(main);
    // ctrl+e must open exactly one modify editor. After Escape closes it, none may come back once
    // the settle time has passed.
    display->key(QStringLiteral("ctrl+e"));
    const QString editor = display->waitForWindow(kModifyEditor, 5000);
    ASSERT_FALSE(editor.isEmpty());
    XDisplay::pause(kSettleMs);
    EXPECT_EQ(display->windows(kModifyEditor).size(), 1);
    display->focus(editor);
    display->key(QStringLiteral("Escape"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return display->windows(kModifyEditor).isEmpty(); }, 5000));
    XDisplay::pause(kSettleMs);
    EXPECT_TRUE(display->windows(kModifyEditor).isEmpty()) << "no second editor";
}

TEST_F(EndToEnd, EscAsksTheQuitQuestionOnceNoStaysAndYesEndsTheProgram)
{
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    clickIntoArchiveList(main);
    display->key(QStringLiteral("Escape"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("n"));
    XDisplay::pause(kSettleMs);
    EXPECT_EQ(messageBoxes(), 0);
    // After No, the program must still be running. The second Escape then gets its own single
    // question.
    EXPECT_TRUE(program->isRunning());

    display->focus(main);
    display->key(QStringLiteral("Escape"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("y"));
    EXPECT_TRUE(program->waitForExit(10000)) << "Yes ends the program";
    // An exit code of 0 tells a quit apart from a crash after Yes.
    EXPECT_EQ(program->exitCode(), 0);
}

TEST_F(EndToEnd, ASearchByCodeNarrowsTheListToTheArchiveTyped)
{
    addArchive(QStringLiteral("E2E-SEARCH-1"), QStringLiteral("办公室"));
    const qint64 before = archives();
    startAndLogIn(QStringLiteral("admin"), QString());
    // shift+Tab goes back to the field selector, Down picks the code field, and Tab returns to the
    // value box.
    display->key(QStringLiteral("shift+Tab")); // from the value box to the search field
    display->key(QStringLiteral("Down"));      // "档案编号"
    display->key(QStringLiteral("Tab"));
    display->type(QStringLiteral("SEARCH-1"));
    // ctrl+s deletes the current row. The archive gone is E2E-SEARCH-1, and the total falls by
    // exactly one, which shows the list was narrowed to the typed code.
    display->key(QStringLiteral("ctrl+s")); // deletes the current archive: the one found
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("y"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return archives() == before - 1; }, 5000));
    EXPECT_EQ(archives("F_code = 'E2E-SEARCH-1'"), 0) << "the archive found was the one deleted";
}

TEST_F(EndToEnd, TheAdvancedFindListsWhatTheQueryDialogAsksFor)
{
    addArchive(QStringLiteral("E2E-ADVANCED-1"), QStringLiteral("办公室"));
    const qint64 before = archives();
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    display->key(QStringLiteral("Tab")); // from the value box to "查找(F3)"
    display->key(QStringLiteral("Tab")); // to "高级查找..."
    display->key(QStringLiteral("space"));
    const QString dialog = display->waitForWindow(kQueryDialog, 5000);
    ASSERT_FALSE(dialog.isEmpty()) << "no query dialog";
    display->focus(dialog);
    // Tab moves to the code box, whose text then narrows the list when ctrl+s finds.
    display->key(QStringLiteral("Tab")); // from "档案名称" to "档案编号"
    display->type(QStringLiteral("ADVANCED-1"));
    display->key(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(kQueryDialog).isEmpty(); }, 5000));
    display->focus(main);
    clickIntoArchiveList(main);
    // Home selects the first row of the narrowed list. Deleting it removes only the archive asked
    // for.
    display->key(QStringLiteral("Home"));
    display->key(QStringLiteral("Delete"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("y"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return archives() == before - 1; }, 5000));
    EXPECT_EQ(archives("F_code = 'E2E-ADVANCED-1'"), 0) << "the list held only the archive asked for";
}

TEST_F(EndToEnd, TheStatisticsFromTheMenuCountAndPrint)
{
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    openMenu(main, 3);                      // 统计
    display->key(QStringLiteral("Return")); // its first command
    const QString statistics = display->waitForWindow(kStatisticsWindow, 5000);
    ASSERT_FALSE(statistics.isEmpty()) << "no statistics window";
    display->focus(statistics);
    // Return counts. The report preview opens only if something was counted.
    display->key(QStringLiteral("Return")); // counts by the mode the list stands on
    XDisplay::pause(500);
    const QSize size = display->windowSize(statistics);
    // The click lands 50 px from the right edge and 25 px from the top, where the header's print
    // button sits.
    display->click(statistics, size.width() - 50, 25); // the header's "打印"
    const QString preview = display->waitForWindow(kReportPreview, 5000);
    ASSERT_FALSE(preview.isEmpty()) << "no report: nothing was counted";
    display->focus(preview);
    display->key(QStringLiteral("Escape"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return display->windows(kReportPreview).isEmpty(); }, 5000));
    display->focus(statistics);
    display->key(QStringLiteral("Escape"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return display->windows(kStatisticsWindow).isEmpty(); }, 5000));
}

TEST_F(EndToEnd, AfterReLoginARestrictedOperatorSeesOnlyHisDepartment)
{
    // Thirty archives of 人事部 are added, which the restricted operator must never see.
    for (int i = 1; i <= 30; ++i)
        addArchive(QStringLiteral("0000-OUT-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("人事部"));
    const qint64 financeBefore = archives(kFinance);
    // More than five finance archives ensures the deletion takes one of several, so the drop of
    // one is measured against a real set.
    ASSERT_GT(financeBefore, 5);
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());

    // The second login is as a demo operator whose list the test expects to hold only 财务部
    // archives.
    logInAgain(main, QStringLiteral("王芳"), QStringLiteral("wf2026"));
    deleteSeesOnlyFinance(main, financeBefore);
}

// The road of a loan: the borrowing pane of the archive on top of the list,
// a new borrowing typed in its editor and saved, then the borrowing opened
// again from the pane and its return date ticked.
TEST_F(EndToEnd, AnArchiveIsLentAndReturnedThroughTheBorrowingPane)
{
    addArchive(QStringLiteral("0000-E2E-LEND"), QStringLiteral("办公室"));
    // This is the group key of the new archive. The borrowing saved later must carry this key to
    // prove it was lent from this archive.
    const qint64 groupKey = program->count(QStringLiteral("select F_mainID from t_Files where F_code = '0000-E2E-LEND'"));
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    const QSize size = display->windowSize(main);
    // The detail area at the bottom: its toolbar, then the borrowing grid (the first kind, chosen at start).
    const int toolbarY = size.height() - 203;
    // The toolbar sits 203 px above the bottom edge, so a window 738 px high is clicked at y 535.
    display->click(main, 350, toolbarY); // "新增"
    const QString editor = display->waitForWindow(kNewBorrowing, 5000);
    ASSERT_FALSE(editor.isEmpty()) << "no borrowing editor";
    display->focus(editor);
    display->type(QStringLiteral("E2E-DEPT")); // the focus starts in the department box
    display->key(QStringLiteral("Tab"));
    display->type(QStringLiteral("E2E-BORROWER"));
    display->key(QStringLiteral("ctrl+s"));
    const QString borrowing = QStringLiteral("F_mainID = %1 and F_JYemp = 'E2E-BORROWER'").arg(groupKey);
    // The new borrowing row is checked within 5 seconds under the archive's group and borrower.
    EXPECT_TRUE(XDisplay::waitUntil(
        [&] { return program->count(QStringLiteral("select count(*) from t_JYrec where ") + borrowing) == 1; }, 5000));
    // The borrowing must also have the department typed and a return date no later than the bound
    // this test uses. The later check expects that date to be past the bound once the return is
    // ticked.
    EXPECT_EQ(program->count(QStringLiteral("select count(*) from t_JYrec where %1 and F_JYdept = 'E2E-DEPT' and F_GHdate <= '1901-08-14'")
                                 .arg(borrowing)),
              1)
        << "lent from the archive on top of the list, outstanding";
    display->key(QStringLiteral("Escape")); // "连续新增" kept the editor open
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(kNewBorrowing).isEmpty(); }, 5000));

    display->focus(main);
    // The first row of the borrowing grid sits 58 px below the toolbar.
    display->click(main, 450, toolbarY + 58); // the first borrowing in the pane
    display->click(main, 420, toolbarY);       // "修改"
    const QString modify = display->waitForWindow(kModifyBorrowing, 5000);
    ASSERT_FALSE(modify.isEmpty()) << "the new borrowing is not in the pane to be modified";
    // No box may appear when the editor opens on the selected borrowing.
    EXPECT_EQ(messageBoxes(), 0);
    display->focus(modify);
    display->click(modify, 329, 160); // the tick of "归还日期"
    display->key(QStringLiteral("ctrl+s"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return display->windows(kModifyBorrowing).isEmpty(); }, 5000));
    EXPECT_TRUE(XDisplay::waitUntil(
        [&] { return program->count(QStringLiteral("select count(*) from t_JYrec where %1 and F_GHdate > '1901-08-14'").arg(borrowing)) == 1; },
        5000))
        << "the return date was recorded";
}

}

TEST_F(EndToEnd, AnOperatorMadeInTheOperatorsWindowSeesOnlyHisDepartmentAfterLogin)
{
    for (int i = 1; i <= 30; ++i)
        addArchive(QStringLiteral("0000-OUT-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("人事部"));
    const qint64 financeBefore = archives(kFinance);
    ASSERT_GT(financeBefore, 5);
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());

    openMenu(main, 0); // 文件
    // Three Downs from the first entry reach the operators' rights entry.
    for (int i = 0; i < 3; ++i)
        display->key(QStringLiteral("Down")); // 公司信息, 更改密码, 用户权限
    display->key(QStringLiteral("Return"));
    const QString operators = display->waitForWindow(QStringLiteral("^操作员权限管理$"));
    ASSERT_FALSE(operators.isEmpty()) << "no operator window";
    display->focus(operators);
    // In the operators window, ctrl+a opens the editor for a new operator.
    display->key(QStringLiteral("ctrl+a"));
    const QString editor = display->waitForWindow(QStringLiteral("^操作员$"));
    ASSERT_FALSE(editor.isEmpty()) << "no operator editor";
    display->focus(editor);
    display->type(QStringLiteral("赵六")); // the name box has the focus
    display->key(QStringLiteral("Tab"));
    display->type(QStringLiteral("zl2026"));
    display->key(QStringLiteral("Tab"));
    display->type(QStringLiteral("zl2026"));
    display->key(QStringLiteral("Tab")); // 用户禁用
    display->key(QStringLiteral("Tab")); // 所在部门
    display->type(QStringLiteral("财务部"));
    display->key(QStringLiteral("Tab")); // 档案审批
    display->key(QStringLiteral("Tab")); // 全部显示档案
    // Down switches the display choice to own department only, which stores F_deptFlag 1 as
    // checked below.
    display->key(QStringLiteral("Down")); // 只显示本部门档案
    display->key(QStringLiteral("Tab")); // 详细描述
    // Nine Tabs reach the ninth right, 档案删除, and space ticks it. The join below finds that right
    // under code 203.
    for (int i = 0; i < 9; ++i)
        display->key(QStringLiteral("Tab")); // the rights, to the ninth: 档案删除
    display->key(QStringLiteral("space"));
    display->key(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(QStringLiteral("^操作员$")).isEmpty(); }, 10000))
        << "the editor stayed open";
    // The saved operator has the department typed and the restriction flag set.
    EXPECT_EQ(program->count("select count(*) from OperList where F_Name = '赵六' and F_dept = '财务部' and F_deptFlag = 1"), 1);
    EXPECT_EQ(program->count("select count(*) from OperLimit o join Limits l on o.F_lmtName = l.F_name "
                             "where o.F_OperName = '赵六' and l.F_code = '203'"),
              1);
    display->focus(operators);
    display->key(QStringLiteral("Escape"));
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(QStringLiteral("^操作员权限管理$")).isEmpty(); }, 5000));

    logInAgain(main, QStringLiteral("赵六"), QStringLiteral("zl2026"));
    deleteSeesOnlyFinance(main, financeBefore);
    // The save left exactly one audit entry from the operator editor, naming the new operator.
    EXPECT_EQ(program->count("select count(*) from t_AuditLog where F_Window = '操作员' and F_Record = '赵六'"), 1);
}

TEST_F(EndToEnd, CompactionFromTheDataMenuReportsOnceAndTheProgramGoesOnWithTheDatabase)
{
    // Free pages that only a compaction gives back.
    program->database().execute("create table filler as with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                                "select randomblob(1000) as b from n");
    program->database().execute("drop table filler");
    const QString freePages = QStringLiteral("select freelist_count from pragma_freelist_count()");
    ASSERT_GT(program->count(freePages), 100);
    const qint64 before = archives();
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());

    openMenu(main, 4);                  // 数据
    // Up wraps from the first entry to the last one, the compaction.
    display->key(QStringLiteral("Up")); // 压缩修复数据, the last entry
    display->key(QStringLiteral("Return"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1) << "压缩数据库成功！, once";
    answer(QStringLiteral("Return"));
    ASSERT_TRUE(XDisplay::waitUntil([&] { return messageBoxes() == 0; }, 5000));
    EXPECT_EQ(archives(), before) << "compaction keeps every archive";
    // A free list of zero shows the compaction actually ran, so the box answered was its own.
    EXPECT_EQ(program->count(freePages), 0) << "the box was the compaction's";

    display->focus(main);
    clickIntoArchiveList(main);
    display->key(QStringLiteral("Delete"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1);
    answer(QStringLiteral("y"));
    // A deletion that lands after the compaction shows the program still writes to the database it
    // compacted.
    EXPECT_TRUE(XDisplay::waitUntil([&] { return archives() == before - 1; }, 5000))
        << "the connection opened again after the compaction writes";
}

TEST_F(EndToEnd, ABorrowingAddedInTheRecordsWindowThroughThePickerIsListed)
{
    addArchive(QStringLiteral("0000-E2E-PICK"), QStringLiteral("办公室"));
    const qint64 groupKey = program->count(QStringLiteral("select F_mainID from t_Files where F_code = '0000-E2E-PICK'"));
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    // The records window is opened from the toolbar button at a fixed point, not from a menu.
    display->click(main, kBorrowingRecordsButton.x(), kBorrowingRecordsButton.y()); // the toolbar's "借阅记录"
    const QString records = display->waitForWindow(kBorrowingRecords, 5000);
    ASSERT_FALSE(records.isEmpty()) << "no borrowing records window";
    display->focus(records);
    // In the records window, ctrl+a opens the editor for a new borrowing.
    display->key(QStringLiteral("ctrl+a"));
    const QString editor = display->waitForWindow(kNewBorrowing, 5000);
    ASSERT_FALSE(editor.isEmpty()) << "no borrowing editor";
    display->focus(editor);
    display->key(QStringLiteral("Tab")); // from the archive code box to the pick button
    display->key(QStringLiteral("space"));
    const QString picker = display->waitForWindow(kArchivePicker, 5000);
    ASSERT_FALSE(picker.isEmpty()) << "no archive picker";
    display->focus(picker);
    // The typed text filters the picker's list, the pause lets it settle, and Return takes the
    // archive found.
    display->type(QStringLiteral("E2E-PICK")); // the name box has the focus
    XDisplay::pause(500);
    display->key(QStringLiteral("Return"));
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(kArchivePicker).isEmpty(); }, 5000));
    display->focus(editor);
    display->key(QStringLiteral("ctrl+s"));
    // A borrowing stored under the picked archive's group key proves the picker filled in the
    // archive.
    EXPECT_TRUE(XDisplay::waitUntil(
        [&] { return program->count(QStringLiteral("select count(*) from t_JYrec where F_mainID = %1").arg(groupKey)) == 1; }, 5000))
        << "the borrowing is stored under the archive picked";
    ASSERT_TRUE(XDisplay::waitUntil([&] { return display->windows(kNewBorrowing).isEmpty(); }, 5000));
    EXPECT_EQ(messageBoxes(), 0);

    // Modify opens on a listed borrowing only (an empty list says so instead).
    display->focus(records);
    // ctrl+e must open the modify editor without a box, which shows the new borrowing is listed.
    display->key(QStringLiteral("ctrl+e"));
    EXPECT_FALSE(display->waitForWindow(kModifyBorrowing, 5000).isEmpty()) << "the new borrowing is listed";
    EXPECT_EQ(messageBoxes(), 0);
}

TEST_F(EndToEnd, TheShippedSampleIsImportedThroughTheWizardFromTheDataMenu)
{
    const qint64 before = archives();
    // The highest id before the import marks the rows above it as the imported ones.
    const qint64 last = program->count(QStringLiteral("select max(F_ID) from t_Files"));
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    openMenu(main, 4);                      // 数据
    display->key(QStringLiteral("Return")); // 导入档案资料, the first entry
    const QString wizard = display->waitForWindow(kImportWizard, 5000);
    ASSERT_FALSE(wizard.isEmpty()) << "no import wizard";
    display->focus(wizard);
    // The click lands in the source file's box, where the full path to the sample shipped in the
    // program folder is typed.
    display->click(wizard, 337, 211); // the source file's box
    display->type(program->folder() + QStringLiteral("/sample1.xlsx"));
    const QSize size = display->windowSize(wizard);
    // 下一步 to the sheet, the mapping and the review; then 完成 in its place.
    for (int step = 0; step < 4; ++step) {
        // The same point near the bottom right is clicked four times, since 完成 takes 下一步's place
        // on the last page.
        display->click(wizard, size.width() - 138, size.height() - 25);
        XDisplay::pause(700);
    }
    EXPECT_EQ(messageBoxesAfterAPress(), 1) << "导入非常成功, once";
    EXPECT_EQ(archives(), before + 6) << "the sample's six rows";
    // Each imported row has a code and is its own group, with F_mainID equal to F_ID.
    EXPECT_EQ(archives(QStringLiteral("F_ID > %1 and F_mainID = F_ID and F_code <> ''").arg(last)), 6) << "each its own group";
    answer(QStringLiteral("Return"));
    EXPECT_TRUE(XDisplay::waitUntil([&] { return display->windows(kImportWizard).isEmpty(); }, 5000));
}

TEST_F(EndToEnd, ABackupIsRestoredFromTheDataMenuAndTheDatabaseBeforeIsKept)
{
    const QString backup = program->folder() + QStringLiteral("/before.back");
    // vacuum into writes the backup before E2E-AFTER is added, so restoring it must remove that
    // archive.
    program->database().execute(QStringLiteral("vacuum into '%1'").arg(backup));
    addArchive(QStringLiteral("0000-E2E-AFTER"), QStringLiteral("办公室"));
    const QString afterBackup = QStringLiteral("F_code = '0000-E2E-AFTER'");
    const qint64 before = archives();
    const QString main = startAndLogIn(QStringLiteral("admin"), QString());
    openMenu(main, 4); // 数据
    display->key(QStringLiteral("Up"));
    display->key(QStringLiteral("Up")); // 数据备份恢复, above 压缩修复数据
    display->key(QStringLiteral("Return"));
    const QString window = display->waitForWindow(kBackupWindow, 5000);
    ASSERT_FALSE(window.isEmpty()) << "no backup window";
    display->click(window, kRestoreButton.x(), kRestoreButton.y());
    const QString password = display->waitForWindow(kRestorePassword, 5000);
    ASSERT_FALSE(password.isEmpty()) << "no password prompt";
    display->focus(password);
    display->key(QStringLiteral("Return")); // the password of admin is empty
    const QString files = display->waitForWindow(kRestoreFileDialog, 5000);
    ASSERT_FALSE(files.isEmpty()) << "no file dialog";
    display->focus(files);
    display->type(backup);
    display->key(QStringLiteral("Return"));
    EXPECT_EQ(messageBoxesAfterAPress(), 1) << "the question before the restore";
    answer(QStringLiteral("y"));
    // The restore is seen through the test's own connection: the archive added after the backup is
    // gone and the total is one less.
    ASSERT_TRUE(XDisplay::waitUntil([&] { return archives(afterBackup) == 0; }, 10000)) << "the backup's archives are back";
    EXPECT_EQ(archives(), before - 1);
    EXPECT_EQ(messageBoxesAfterAPress(), 1) << "the restart question naming the copy";
    // No declines the restart, and the rest of the test reads only files.
    answer(QStringLiteral("n"));

    // The program keeps the database from before the restore beside the restored one. That copy
    // must still hold the archive added after the backup.
    const QStringList copies = QDir(program->folder() + QStringLiteral("/data")).entryList({QStringLiteral("Dossara.mdb.before-restore-*")});
    ASSERT_EQ(copies.size(), 1) << "the database as it was before is kept";
    Connection copy;
    ASSERT_TRUE(copy.open(program->folder() + QStringLiteral("/data/") + copies.first()));
    EXPECT_EQ(copy.scalar(QStringLiteral("select count(*) from t_Files where ") + afterBackup).toInt(), 1);
}
