/*
 * Tests TFrmCodeMan, which edits the names in t_code with one page button per F_type. Rows are
 * added with the new command or the down key, typed into a cell editor inside the grid, and kept
 * pending until save or cancel. While editing, the enabled commands switch and the page buttons
 * lock. The tests cover page captions and statements, duplicates stored as typed with one audit
 * entry per save, empty-page messages, the delete question, a failed save that keeps its pending
 * names, keyboard shortcuts, and grid printing recorded through a replaced ReportWindows.
 */
#include "AdminFixture.h"

#include "admin/ui/TFrmCodeMan.h"
#include "platform/ui/DataGrid.h"
#include "reports/ui/GridPrintout.h"
#include "reports/ui/ReportWindows.h"
#include "support/ui/WindowTools.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace {

class CodeWindowTest : public AdminTest {
protected:
    CodeWindowTest() { Session::current().operatorName = "admin"; }

    TFrmCodeMan& openWindow()
    {
        window = std::make_unique<TFrmCodeMan>(data);
        showActive(*window);
        return *window;
    }
    // Finds the command by object name and triggers it.
    void run(const char* command) { window->command(command)->trigger(); }
    void showPage(const QString& type) { QTest::mouseClick(window->pageButton(type), Qt::LeftButton); }
    // The cell being edited.
    static QLineEdit* editedCell() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Adds a row, with "新增" or else with the down key on the last row, and
    // types the name into its cell.
    void addName(const QString& name)
    {
        // While editing, the down key in the last row's cell adds the next row; when browsing,
        // only the new command starts one.
        if (window->isEditing())
            QTest::keyClick(editedCell(), Qt::Key_Down);
        else
            run("tbNew");
        QLineEdit* cell = editedCell();
        ASSERT_NE(cell, nullptr) << "the new row's cell is being edited";
        // The focused box must sit in the grid's viewport, so it is the cell editor and not some
        // other line edit.
        ASSERT_EQ(cell->parent(), window->grid()->viewport());
        typeText(cell, name);
    }
    QStringList shownNames() { return columnTexts(window->rows(), window->rows().fieldIndex("F_name")); }
    QStringList stored(const QString& type)
    {
        // Ordered by F_ID, so names come back in the order they were stored.
        return columnTexts(data.connection(), "select F_name from t_code where F_type = :type order by F_ID", {{"type", type}});
    }
    QString title() { return window->grid()->gridColumn(0).title; }
    // Which of the browsing commands are enabled, as "new modify delete save cancel print refresh exit".
    QString enabledCommands()
    {
        QStringList states;
        // While browsing, for example, the result is "11100111": new, modify and delete are
        // enabled, save and cancel disabled, print, refresh and exit enabled.
        for (const char* name : {"tbNew", "tbModify", "tbDelete", "tbSave", "tbCancel", "tbPrint", "tbRefresh", "tbExit"})
            states << (window->command(name)->isEnabled() ? "1" : "0");
        return states.join("");
    }

    std::unique_ptr<TFrmCodeMan> window;
};

}

TEST_F(CodeWindowTest, OpensOnTheStaffPageAndEachPageShowsItsList)
{
    addCode(data.connection(), "empname", "张三");
    addCode(data.connection(), "gddept", "财务部");
    openWindow();
    EXPECT_EQ(window->windowTitle(), "选项设置...");
    EXPECT_EQ(title(), "业 务 员");
    // The statement embeds the page type as a literal and ends with a space.
    EXPECT_EQ(window->rows().statement(), "Select * From t_code where F_type = 'empname' ");
    EXPECT_EQ(shownNames(), QStringList({"张三"}));
    EXPECT_TRUE(window->pageButton("empname")->isChecked());

    showPage("gddept");
    // Captions keep their padding spaces.
    EXPECT_EQ(title(), " 部    门 ");
    EXPECT_EQ(shownNames(), QStringList({"财务部"}));
    showPage("txcaption");
    EXPECT_EQ(title(), " 提醒主题 ");
    EXPECT_EQ(shownNames(), QStringList());
}

TEST_F(CodeWindowTest, EditingSwitchesTheCommandsAndLocksThePages)
{
    openWindow();
    EXPECT_EQ(enabledCommands(), "11100111");
    addName("甲");
    EXPECT_TRUE(window->isEditing());
    // While editing, only save and cancel are enabled.
    EXPECT_EQ(enabledCommands(), "00011000");
    // The page buttons are locked while rows are pending.
    EXPECT_FALSE(window->pageButton("gddept")->isEnabled());
    run("tbCancel");
    EXPECT_FALSE(window->isEditing());
    EXPECT_EQ(enabledCommands(), "11100111");
    EXPECT_TRUE(window->pageButton("gddept")->isEnabled());
}

TEST_F(CodeWindowTest, ThreeNamesAddedAndCancelledStoreNone)
{
    openWindow();
    showPage("cfaddress");
    // The first name starts editing with the new command, and the next two use the down key.
    for (const char* name : {"一号库", "二号库", "三号库"})
        addName(QString::fromUtf8(name));
    EXPECT_EQ(shownNames().size(), 3);
    run("tbCancel");
    // Cancel drops every pending row: nothing is stored, nothing is shown and no entry is written.
    EXPECT_EQ(stored("cfaddress"), QStringList());
    EXPECT_EQ(shownNames(), QStringList());
    EXPECT_TRUE(auditRows().empty());
}

TEST_F(CodeWindowTest, TwoEqualNamesAreBothStoredAsTypedWithThePagesType)
{
    openWindow();
    showPage("bmjibie");
    addName("秘密");
    addName("秘密");
    // Duplicates are not refused and spaces are kept.
    addName(" 绝密 ");
    run("tbSave");
    EXPECT_FALSE(window->isEditing());
    EXPECT_EQ(stored("bmjibie"), QStringList({"秘密", "秘密", " 绝密 "}));
    EXPECT_EQ(shownNames(), QStringList({"秘密", "秘密", " 绝密 "}));
    // The whole save writes one entry, and its record is "保密级别" rather than any of the names.
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].record, "保密级别");
}

TEST_F(CodeWindowTest, ModifyChangesTheNamesInPlaceUntilSaved)
{
    addCode(data.connection(), "empname", "张三");
    openWindow();
    run("tbModify");
    QLineEdit* cell = editedCell();
    ASSERT_NE(cell, nullptr);
    // Selecting all makes the typed text replace the old name.
    cell->selectAll();
    typeText(cell, "张三丰");
    // Ctrl+S works while focus is inside the cell editor.
    QTest::keyClick(cell, Qt::Key_S, Qt::ControlModifier); // saves from inside the cell
    EXPECT_FALSE(window->isEditing());
    EXPECT_EQ(stored("empname"), QStringList({"张三丰"}));
}

TEST_F(CodeWindowTest, AnEmptyPageHasNothingToModifyOrDelete)
{
    openWindow();
    // Modify on an empty page gives a failure message, delete a notice; neither starts editing.
    run("tbModify");
    run("tbDelete");
    ASSERT_EQ(seams.messages.messages.size(), 2u);
    EXPECT_EQ(seams.messages.messages[0].text, "此表为空，没有记录需要修改！");
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_EQ(seams.messages.messages[1].text, "此表是空表，不需要删除！");
    EXPECT_EQ(seams.messages.messages[1].kind, MessNotice);
    EXPECT_FALSE(window->isEditing());
}

TEST_F(CodeWindowTest, TheDeleteQuestionShowsThePageCaptionBetweenStraightQuotes)
{
    addCode(data.connection(), "gddept", "财务部");
    addCode(data.connection(), "gddept", "人事部");
    openWindow();
    showPage("gddept");
    // Answering No keeps both rows. The question names the current row, the first, behind the page
    // caption with its padding in straight double quotes.
    seams.messages.answers = {MessNo};
    run("tbDelete");
    ASSERT_EQ(seams.messages.texts(), QStringList({"真的要删除 \" 部    门 \"财务部吗？"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
    EXPECT_EQ(stored("gddept"), QStringList({"财务部", "人事部"}));

    seams.messages.answers = {MessYes};
    window->grid()->setFocus();
    // The Delete key on the grid asks the same question; this time Yes removes the row and writes
    // one entry.
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(stored("gddept"), QStringList({"人事部"}));
    EXPECT_EQ(shownNames(), QStringList({"人事部"}));
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].action, "删除");
}

TEST_F(CodeWindowTest, AFailedSaveKeepsThePendingNamesToSaveAgainOrDrop)
{
    openWindow();
    // The audit table refuses writes, so the whole save fails, the pending row stays and editing
    // goes on.
    failOn("t_AuditLog");
    addName("甲");
    run("tbSave");
    EXPECT_EQ(seams.messages.texts(), QStringList({"保存失败，请检测数据库连接！"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_TRUE(window->isEditing());
    EXPECT_EQ(shownNames(), QStringList({"甲"}));
    EXPECT_EQ(stored("empname"), QStringList());

    data.connection().execute("drop trigger refuse_t_AuditLog");
    // Once the trigger is gone, saving again stores the same pending row.
    run("tbSave");
    EXPECT_EQ(stored("empname"), QStringList({"甲"}));
}

TEST_F(CodeWindowTest, KeysAddSaveCancelAndClose)
{
    // Keys as the keyboard gives them: to the control that has the focus.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the focused widget, so the test also checks where the window routes them.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    openWindow();
    window->grid()->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(window->isEditing());
    EXPECT_EQ(shownNames().size(), 1);
    // Escape while editing cancels instead of closing.
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isEditing());
    EXPECT_EQ(shownNames(), QStringList());
    EXPECT_TRUE(window->isVisible());
    // Ctrl+S while browsing writes nothing.
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(auditRows().empty()) << "nothing to save while browsing";
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QApplication::focusWidget(), "乙");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored("empname"), QStringList({"乙"}));
    // Escape while browsing closes the window.
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

namespace {

// Records the grid printouts that would be previewed.
class RecordedPrintouts : public ReportWindows {
public:
    // Only grid printouts are recorded; the other report calls do nothing.
    void preview(const ReportEngine&) override {}
    void design(const ReportEngine&, const QString&) override {}
    void printPreview(const GridPrintout& printout) override
    {
        titles << printout.title;
        layouts << printout.layout;
        footers << printout.footerText;
    }
    // Parallel lists, one entry per printPreview call, in call order.
    QStringList titles, footers;
    QList<int> layouts;
};

}

TEST_F(CodeWindowTest, PrintShowsTheGridTitledByItsColumnWithThePrintDate)
{
    // The seam takes ownership while the raw pointer is kept for reading. The previous windows are
    // restored at the end, and only EXPECT checks come before that.
    auto* printouts = new RecordedPrintouts;
    auto previous = ReportWindowsSeam::install(std::unique_ptr<ReportWindows>(printouts));
    addCode(data.connection(), "gddept", "财务部");
    openWindow();
    run("tbPrint");
    showPage("gddept");
    run("tbPrint");
    // The title is the column caption with its padding followed by "设置"; both printouts use layout
    // 1.
    EXPECT_EQ(printouts->titles, QStringList({"业 务 员设置", " 部    门 设置"}));
    EXPECT_EQ(printouts->layouts, QList<int>({1, 1}));
    EXPECT_FALSE(printouts->footers.value(1).isEmpty()) << "the print date below";
    ReportWindowsSeam::install(std::move(previous));
}
