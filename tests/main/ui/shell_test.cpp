/*
 * Tests for the main window shell: menu, toolbar and context-menu contents, rights-governed
 * actions, the caption and status panels, and keyboard and double-click commands. They also cover
 * quit and backup questions, desktop tools and help files, view switches, the detail-kind list,
 * and the reminder overview on opening. Tests script message-box answers, a clock and a desktop
 * through the fixture's seams, then check the recorded messages, started programs and opened
 * files. TriggerCounter counts each action's triggered signal, so a test can check which commands
 * fired and how often.
 */
#include "MainFixture.h"

#include "admin/Rights.h"
#include "admin/ui/WindowRights.h"
#include "archive/ui/TfrmDAFJman.h"
#include "borrowing/ui/TfrmAwokeGl.h"
#include "borrowing/ui/TfrmJYJLman.h"
#include "app/IniSettings.h"
#include "main/ui/DetailArea.h"
#include "support/ui/WindowTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// The captions of a menu's or toolbar's entries, "-" for a separator; hidden entries included.
QStringList captions(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Counts how often each of the actions ran.
class TriggerCounter {
public:
    // The lambdas capture this and have no context object, so counting relies on the counter
    // staying at one address while the actions fire; in C++17, returning the prvalue from
    // countArchiveCommands and initialising a local from it both construct in place.
    explicit TriggerCounter(const QList<QAction*>& actions)
    {
        for (QAction* action : actions)
            QObject::connect(action, &QAction::triggered, [this, action] { ++counts[action->objectName()]; });
    }
    // An action that never fired has no entry at all rather than a zero, which is what the isEmpty
    // and map-equality checks rely on.
    QMap<QString, int> counts;
};

class ShellTest : public MainWindowTest {
protected:
    // Status panels are QLabels named StatusPanel0, StatusPanel1 and so on; the tests read index 1
    // as the operator and index 3 as the clock.
    QString panel(int index) const { return child<QLabel>(qPrintable(QStringLiteral("StatusPanel%1").arg(index)))->text(); }
    QMenu* menu(const char* name) const { return child<QMenu>(name); }
    TriggerCounter countArchiveCommands() const
    {
        // These are the archive commands the key tests expect: Ctrl+A runs Action201, Ctrl+E and a
        // double-click run Action202, and both Ctrl+S and Delete run Action203.
        return TriggerCounter({action("Action201"), action("Action202"), action("Action203")});
    }
    void focus(QWidget* widget)
    {
        widget->setFocus();
        // A failed ASSERT in a void helper returns only from the helper, so the calling test
        // carries on after recording the failure.
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
};

}

TEST_F(ShellTest, MenusHoldTheirEntriesInOrder)
{
    showWindow();
    struct Case {
        const char* name;
        const char* title;
        QStringList entries;
    };
    const Case cases[] = {
        {"MenuFile", "文件", {"公司信息", "更改密码", "用户权限", "-", "档案分类", "自定义设置", "选项...", "-", "重新登录", "退出系统"}},
        {"MenuEdit", "编辑", {"新增", "复制", "修改", "删除", "排序...", "导出", "-", "借阅记录", "档案附件", "-", "显示字段选择", "保存当前网格"}},
        {"MenuOutput", "输出", {"导出", "报表设计", "-", "当前档案详单", "当前档案借阅", "当前档案附件", "当前档案列表", "档案标签"}},
        {"MenuStats", "统计", {"统计", "业务提醒", "-", "档案借阅记录统计", "档案附件记录统计", "档案提醒统计列表"}},
        {"MenuData", "数据", {"导入档案资料", "-", "系统数据清理", "数据备份恢复", "压缩修复数据"}},
        {"MenuView", "视图", {"工具栏", "导航树", "状态栏"}},
        {"MenuTools", "工具", {"计算器", "笔记本", "开发框", "操作日志"}},
        {"MenuHelp", "帮助", {"帮助文件", "常见问题", "-", "自述文件", "最新功能", "-", "关于我们", "浏览作者的网站"}},
    };
    QStringList titles;
    for (const QAction* entry : window->menuBar()->actions())
        titles << entry->text();
    // The top-level order of the menu bar is checked separately from each menu's own entries.
    EXPECT_EQ(titles, QStringList({"文件", "编辑", "输出", "统计", "数据", "视图", "工具", "帮助"}));
    for (const Case& c : cases) {
        EXPECT_EQ(menu(c.name)->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(captions(menu(c.name)->actions()), c.entries) << c.name;
    }
    // All three view switches start checked, because every bar is shown on opening.
    for (const char* view : {"ViewToolbar", "ViewNavigation", "ViewStatusBar"})
        EXPECT_TRUE(action(view)->isChecked()) << view;
}

TEST_F(ShellTest, ToolbarAndListMenuHoldTheirEntriesInOrder)
{
    showWindow();
    EXPECT_EQ(captions(child<QToolBar>("tbMain")->actions()),
              QStringList({"重新登录", "-", "借阅记录", "档案附件", "-", "新增", "复制", "修改", "删除", "-", "审批", "业务提醒", "-", "关闭"}));
    // captions includes hidden entries, so the approval button appears in the toolbar list even
    // though it is not visible.
    EXPECT_FALSE(action("tbSH")->isVisible()) << "审批 waits for the approval flag";
    auto* grid = child<DataGrid>("gridArchives");
    // The context menu is taken as the first QMenu child that findChild returns from the grid.
    const QMenu* listMenu = grid->findChild<QMenu*>();
    ASSERT_NE(listMenu, nullptr);
    EXPECT_EQ(captions(listMenu->actions()), QStringList({"新增", "复制", "修改", "删除", "-", "排序...", "导出", "显示字段选择",
                                                          "保存当前网格", "批量修改档案分类", "批量修改档案部门"}));
    EXPECT_EQ(captions(child<QToolBar>("tbDetail")->actions()),
              QStringList({"新增", "修改", "删除", "更名", "排序...", "导出", "批准"}));
}

TEST_F(ShellTest, EveryCommandTheRightsGovernIsAnActionOfTheWindow)
{
    showWindow();
    QStringList names;
    for (const Rights::GovernedAction& entry : Rights::table())
        names << entry.actionName;
    // These five actions are checked by name in addition to the entries of the rights table.
    names << "Action31" << "Action32" << "Action211" << "tbSH" << "tbPZ";
    for (const QString& name : names)
        EXPECT_NE(window->rightsRoot()->findChild<QAction*>(name), nullptr) << qPrintable(name);
    // An empty associatedObjects list shows the action belongs to the window without being placed
    // on any menu, toolbar or button.
    EXPECT_EQ(action("Action505")->associatedObjects().size(), 0) << "连接网络数据 sits on no menu or button";
}

TEST_F(ShellTest, ShowingSetsCaptionStatusPanelsAndTheOpeningPages)
{
    showWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veltra档案管理软件 v1.50(企业版) "));
    EXPECT_EQ(panel(0), QStringLiteral(" 当前用户"));
    EXPECT_EQ(panel(1), QStringLiteral(" admin"));
    EXPECT_EQ(panel(2), QStringLiteral(" 当前日期时间"));
    // The panel shows the fixture's clock, which is why the expected text can be exact.
    EXPECT_EQ(panel(3), QStringLiteral(" 2026-12-11 10:00:00"));
    EXPECT_TRUE(panel(4).startsWith(QStringLiteral("Veltra档案管理软件(企业版)")));
    // Here kind 1 goes with detail page 0, and in the detail-kinds test kind 2 goes with page 1.
    EXPECT_EQ(child<QTabWidget>("pgNavigation")->currentIndex(), 1) << "the panel opens on the item list";
    EXPECT_EQ(child<QTabWidget>("pgDetail")->currentIndex(), 0);
    EXPECT_EQ(window->detailArea()->currentKind(), 1);
    EXPECT_EQ(window->size(), QSize(1024, 738));
}

TEST_F(ShellTest, StatusPanelsShowTheirWholeTextAndToolbarCaptionsFitTheirButtons)
{
    showWindow();
    // A seven-digit count makes the text long, which checks that the panel grows to the full text
    // width.
    window->setStatusPanelText(2, QStringLiteral("档案总数：2000000"));
    // processEvents lets the layout take in the new text before the widths are read.
    QCoreApplication::processEvents();
    auto* count = child<QLabel>("StatusPanel2");
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
    auto* toolBar = child<QToolBar>("tbMain");
    for (QAction* entry : toolBar->actions()) {
        QWidget* button = toolBar->widgetForAction(entry);
        // Separators, actions without a button, and hidden actions such as the approval button
        // have no geometry to check.
        if (entry->isSeparator() || !button || !button->isVisible())
            continue;
        EXPECT_GE(button->height(), button->sizeHint().height()) << entry->text().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << entry->text().toStdString();
    }
}

TEST_F(ShellTest, SessionStartShowsTheNewOperatorAndTheClockFollowsEverySecond)
{
    showWindow();
    Session::current().operatorName = "王明";
    seams.clock.set(QDateTime(QDate(2027, 1, 2), QTime(8, 30, 5)));
    // sessionStarted refreshes the operator and clock panels at once, without waiting for a timer
    // tick.
    window->sessionStarted();
    EXPECT_EQ(panel(1), QStringLiteral(" 王明"));
    EXPECT_EQ(panel(3), QStringLiteral(" 2027-01-02 08:30:05"));
    seams.clock.set(QDateTime(QDate(2027, 1, 2), QTime(8, 30, 6)));
    QElapsedTimer waited;
    waited.start();
    // Polls in 50 ms steps for up to 3 seconds until the per-second refresh shows the new clock
    // value, so the test does not depend on when the tick falls.
    while (panel(3) != QStringLiteral(" 2027-01-02 08:30:06") && waited.elapsed() < 3000)
        QTest::qWait(50);
    EXPECT_EQ(panel(3), QStringLiteral(" 2027-01-02 08:30:06"));
}

TEST_F(ShellTest, ArchiveKeysRunTheirCommandsForAnOperatorWhoHoldsThem)
{
    addArchive({.code = "1"});
    showWindow();
    // Dialogs opened by the commands are cancelled, so each key press returns control to the test.
    cancelModalDialogs();
    TriggerCounter counter = countArchiveCommands();
    focus(child<DataGrid>("gridArchives"));
    QWidget* grid = QApplication::focusWidget();
    pressKey(grid, Qt::Key_A, Qt::ControlModifier);
    pressKey(grid, Qt::Key_E, Qt::ControlModifier);
    pressKey(grid, Qt::Key_S, Qt::ControlModifier);
    pressKey(grid, Qt::Key_Delete);
    // Ctrl+S and Delete both run Action203, which gives it a count of 2.
    EXPECT_EQ(counter.counts, (QMap<QString, int>{{"Action201", 1}, {"Action202", 1}, {"Action203", 2}}));
}

// A real message box takes the focus and gives it back only later, when the
// window is active again; the key that opened it must not act a second time.
TEST_F(ShellTest, EachKeyActsOnceWhenItsMessageBoxTakesTheFocus)
{
    addArchive({.code = "1", .name = "first"});
    addArchive({.code = "2", .name = "second"});
    showWindow();
    // whileShown runs while each message is up; dropping the focus there copies what a real box
    // does to the focus.
    seams.messages.whileShown = [](const QString&) {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    };
    const struct {
        bool inSearchBox;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {
        {false, Qt::Key_Delete, Qt::NoModifier},
        {false, Qt::Key_S, Qt::ControlModifier},
        {true, Qt::Key_S, Qt::ControlModifier},
        {false, Qt::Key_Escape, Qt::NoModifier},
        {true, Qt::Key_Escape, Qt::NoModifier},
    };
    for (const auto& press : presses) {
        seams.messages.clear();
        // Ctrl+S and Escape are each pressed once in the grid and once in the search box, and each
        // must ask its question exactly once.
        QWidget* target = press.inSearchBox ? static_cast<QWidget*>(searchBox()) : child<DataGrid>("gridArchives");
        focus(target);
        pressKey(target, press.key, press.modifiers);
        // A second message would mean the key acted again when the focus came back.
        EXPECT_EQ(seams.messages.messages.size(), 1u) << seams.messages.texts().join(" | ").toStdString();
    }
    // Each question was answered No, so no delete ran and both archives are still listed.
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"})) << "every question was answered No";
}

TEST_F(ShellTest, DeleteInTheSearchBoxDeletesACharacterAndNothingElse)
{
    addArchive({.code = "1"});
    showWindow();
    TriggerCounter counter = countArchiveCommands();
    focus(searchBox());
    typeInto(searchBox(), "AB");
    // Home puts the cursor before A, so Delete removes A and leaves B.
    pressKey(searchBox(), Qt::Key_Home);
    pressKey(searchBox(), Qt::Key_Delete);
    EXPECT_EQ(searchBox()->text(), QStringLiteral("B"));
    // In the search box, Delete edits the text only: no archive command fires and no message
    // appears.
    EXPECT_TRUE(counter.counts.isEmpty());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ShellTest, AnOperatorWithoutGrantsHasNoArchiveCommandsOnAnyKey)
{
    data.connection().execute("insert into OperList(F_Name) values('clerk')");
    Session::current().operatorName = "clerk";
    showWindow();
    // Rights::apply is called after showing, so the clerk's lack of grants is applied to the
    // window's actions.
    Rights::apply(window->rightsRoot());
    TriggerCounter counter = countArchiveCommands();
    focus(child<DataGrid>("gridArchives"));
    QWidget* grid = QApplication::focusWidget();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_E, Qt::Key_S})
        pressKey(grid, key, Qt::ControlModifier);
    pressKey(grid, Qt::Key_Delete);
    // A double-click, which runs Modify for an operator who holds it, also fires nothing here.
    QTest::mouseDClick(child<DataGrid>("gridArchives")->viewport(), Qt::LeftButton);
    EXPECT_TRUE(counter.counts.isEmpty());
    EXPECT_FALSE(menu("MenuFile")->menuAction()->isVisible());
    // Relogin and close stay visible without any grants, while the File menu is hidden.
    EXPECT_TRUE(action("tbRelogin")->isVisible());
    EXPECT_TRUE(action("tbClose")->isVisible());
}

TEST_F(ShellTest, DoubleClickOnTheListRunsModify)
{
    addArchive({.code = "1"});
    showWindow();
    cancelModalDialogs();
    TriggerCounter counter = countArchiveCommands();
    auto* grid = child<DataGrid>("gridArchives");
    // Emitting the signal directly tests only the link from a row double-click to Action202.
    Q_EMIT grid->rowDoubleClicked(0);
    EXPECT_EQ(counter.counts, (QMap<QString, int>{{"Action202", 1}}));
}

TEST_F(ShellTest, QuitQuestionNoKeepsTheWindowAndAsksNoBackup)
{
    // ibak set to 1 turns on the backup question at exit, so the test can show that answering No
    // to quitting keeps it from being asked.
    data.settings().writeInteger("config", "ibak", 1);
    showWindow();
    seams.messages.answers = {MessNo};
    // close returns false because the quit was refused.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(seams.messages.texts(), QStringList({"真的要退出“Veltra档案管理软件 ”软件吗？"}));
    EXPECT_TRUE(window->archives().isActive()) << "the list stays open";

    seams.messages.clear();
    seams.messages.answers = {MessNo};
    focus(searchBox());
    // Escape in the search box asks the same quit question.
    pressKey(searchBox(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(seams.messages.texts(), QStringList({"真的要退出“Veltra档案管理软件 ”软件吗？"}));
}

TEST_F(ShellTest, QuitQuestionYesClosesAndOffersTheBackupTheSettingAsks)
{
    data.settings().writeInteger("config", "ibak", 1);
    showWindow();
    // Yes to quitting, then No to the backup offer; the backup question comes only after the quit
    // is accepted.
    seams.messages.answers = {MessYes, MessNo};
    action("tbClose")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(seams.messages.texts(),
              QStringList({"真的要退出“Veltra档案管理软件 ”软件吗？", "软件关闭，要备份当前数据吗？"}));
    // Closing the window also leaves the archive list inactive.
    EXPECT_FALSE(window->archives().isActive());
}

TEST_F(ShellTest, CalculatorAndEditorAreTheDesktopsOwnOrAClearMessage)
{
    showWindow();
    struct Case {
        const char* action;
        QStringList onPath;
        QString started;
        QString message;
    };
    // When both candidates are on the path, kcalc and mousepad are the ones started. An empty
    // path, or one with no editor, gives one message naming the kind of tool.
    const Case cases[] = {
        {"ToolCalculator", {"xcalc", "kcalc"}, "/usr/bin/kcalc", {}},
        {"ToolCalculator", {}, {}, "计算器"},
        {"ToolNotepad", {"leafpad", "mousepad"}, "/usr/bin/mousepad", {}},
        {"ToolNotepad", {"calc.exe"}, {}, "文本编辑器"},
    };
    for (const Case& c : cases) {
        seams.desktop.programsOnPath = c.onPath;
        seams.desktop.started.clear();
        seams.messages.clear();
        action(c.action)->trigger();
        // An empty expected start marks a case where nothing may start and exactly one message
        // must mention the tool.
        if (c.started.isEmpty()) {
            EXPECT_TRUE(seams.desktop.started.isEmpty()) << c.action;
            ASSERT_EQ(seams.messages.messages.size(), 1u) << c.action;
            EXPECT_TRUE(seams.messages.messages[0].text.contains(c.message)) << qPrintable(seams.messages.messages[0].text);
        } else {
            EXPECT_EQ(seams.desktop.started, QStringList({c.started})) << c.action;
            EXPECT_TRUE(seams.messages.messages.empty()) << c.action;
        }
    }
}

TEST_F(ShellTest, HelpAndTextFilesComeFromTheProgramFolderWhateverTheWorkingFolder)
{
    // Empty readme and whatisnew files are created in the program folder; help.CHM is not, so the
    // missing-file path can be checked.
    for (const char* name : {"readme.txt", "whatisnew.txt"}) {
        QFile file(program.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString workingFolder = QDir::currentPath();
    // Moving the working folder to the temp folder shows that every path is built from the program
    // folder, not from the current folder.
    QDir::setCurrent(QDir::tempPath());
    showWindow();
    action("HelpReadme")->trigger();
    action("HelpWhatsNew")->trigger();
    EXPECT_EQ(seams.desktop.opened, QStringList({program.file("readme.txt"), program.file("whatisnew.txt")}));
    action("HelpFile")->trigger();
    // The missing help file is reported in a message that gives its full program-folder path, and
    // it is not opened.
    EXPECT_EQ(seams.desktop.opened.size(), 2) << "a missing help file is not handed on";
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_TRUE(seams.messages.messages[0].text.contains(program.file("help.CHM")));
    action("HelpWebsite")->trigger();
    EXPECT_TRUE(seams.desktop.opened.last().startsWith("https://"));
    QDir::setCurrent(workingFolder);
}

TEST_F(ShellTest, ViewSwitchesHideAndShowTheirBarsAndTheNavigationKeepsItsWidth)
{
    showWindow();
    QWidget* navigation = child<QWidget>("pgNavigation");
    auto* splitter = child<QSplitter>("splNavigation");
    // The splitter's first pane is the navigation panel, 204 pixels wide on opening.
    const int width = splitter->sizes().first();
    EXPECT_EQ(width, 204);

    // The button hides the navigation and unchecks its view switch, so the two stay in step.
    QTest::mouseClick(child<QToolButton>("btnNavigation"), Qt::LeftButton);
    EXPECT_FALSE(navigation->isVisible());
    EXPECT_FALSE(action("ViewNavigation")->isChecked());
    action("ViewNavigation")->trigger();
    EXPECT_TRUE(navigation->isVisible());
    EXPECT_TRUE(action("ViewNavigation")->isChecked());
    // Showing the panel again restores the same width rather than a new split.
    EXPECT_EQ(splitter->sizes().first(), width);

    action("ViewToolbar")->trigger();
    EXPECT_FALSE(child<QToolBar>("tbMain")->isVisible());
    action("ViewStatusBar")->trigger();
    EXPECT_FALSE(window->statusBar()->isVisible());
    // Each switch toggles, so a second trigger brings its bar back.
    action("ViewStatusBar")->trigger();
    action("ViewToolbar")->trigger();
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(child<QToolBar>("tbMain")->isVisible());
}

TEST_F(ShellTest, DetailKindsFollowTheBorrowingAndAttachmentCommands)
{
    showWindow();
    auto kinds = [this] {
        QStringList entries;
        auto* list = child<QListWidget>("lvDetailKinds");
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    };
    EXPECT_EQ(kinds(), QStringList({"借阅记录", "档案扫描", "档案附件", "档案提醒"}));
    // With the borrowing and attachment actions hidden, refilling drops their entries, so
    // fillKinds follows the visibility of those actions.
    action("Action208")->setVisible(false);
    action("Action209")->setVisible(false);
    window->detailArea()->fillKinds();
    EXPECT_EQ(kinds(), QStringList({"档案扫描", "档案提醒"}));
    window->detailArea()->selectFirstKind();
    // Selecting the first remaining entry makes it the current kind, 2, and switches the detail
    // pages to index 1.
    EXPECT_EQ(window->detailArea()->currentKind(), 2);
    EXPECT_EQ(child<QTabWidget>("pgDetail")->currentIndex(), 1);
}

TEST_F(ShellTest, ArchiveSummaryDescribesTheCurrentArchive)
{
    addArchive({.code = "WS-01", .name = "年度总结"});
    showWindow();
    QPlainTextEdit box;
    window->showArchiveSummary(&box);
    const QStringList lines = box.toPlainText().split('\n');
    // The first text line is not checked; the next two give the code and the name, each indented
    // by two spaces.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("  档案编号:WS-01"));
    EXPECT_EQ(lines[2], QStringLiteral("  档案名称:年度总结"));
}

TEST_F(ShellTest, TheRecordsCommandsOpenTheirWindows)
{
    showWindow();
    // Each handler rejects its window as soon as it is shown, so the command returns; no message
    // afterwards means each window opened without an error.
    whenModal<TfrmJYJLman>([](TfrmJYJLman& shown) { shown.reject(); });
    action("Action208")->trigger();
    whenModal<TfrmDAFJman>([](TfrmDAFJman& shown) { shown.reject(); });
    action("Action209")->trigger();
    whenModal<TfrmAwokeGl>([](TfrmAwokeGl& shown) { shown.reject(); });
    action("Action402")->trigger();
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join("|").toStdString();
}

TEST_F(ShellTest, WithAwokeflagTheOverviewOpensBesideTheWindowWhenSomethingIsDue)
{
    addArchive({"HT-01", "采购合同"});
    // A borrowing record for the archive, with a return deadline equal to the fixture clock's day,
    // gives exactly one due item.
    data.connection().execute("insert into t_JYrec(F_mainID,F_JYemp,F_GHqiXian,F_editDate) values(1,'张三','2026-12-11','2026-12-01')");
    // awokeflag set to true makes showing the window also open the reminder overview.
    data.settings().writeBool("set", "awokeflag", true);
    showWindow();
    auto* overview = window->findChild<TfrmAwokeGl*>();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->isVisible());
    // The overview is a non-modal child of the window, so the main window stays usable.
    EXPECT_FALSE(overview->isModal());
    EXPECT_EQ(overview->list(TfrmAwokeGl::DuePage).recordCount(), 1);
    overview->close();
}

TEST_F(ShellTest, AFailingClassificationTreeIsReportedAsTheDataRoutinesReportTheirs)
{
    // Dropping the tree table makes loading the classification tree fail when the window is shown.
    data.connection().execute("drop table t_treecode");
    showWindow();
    ASSERT_FALSE(seams.messages.messages.empty());
    // The first message has the same text and kind as the shared data failure message.
    EXPECT_EQ(seams.messages.messages[0].text, DataMessages::kOperationFailed);
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
}
