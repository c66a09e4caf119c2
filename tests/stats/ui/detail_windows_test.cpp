/*
 * Drives the three detail query windows, for borrowings, attachments and reminders, on a seeded
 * database through the StatsTest fixture. DetailWindowsTest opens one window at a time and
 * triggers its Query action. It reads back list columns, button states and status texts, and what
 * the scripted report, desktop and message seams recorded. The tests cover the empty state before
 * a query, criteria from boxes and date pickers, and focus-time filling of drop-downs. They also
 * cover the department restriction, print and setup, export, and a failing query.
 */
#include "StatsFixture.h"

#include "app/AppTexts.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "stats/ui/DetailQueryWindow.h"
#include "support/XlsxReader.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

class DetailWindowsTest : public StatsTest {
protected:
    // Window must be constructible from TdmData. The new window replaces and destroys any earlier
    // one held in window, and is shown active so that focus and key events reach it.
    template <typename Window>
    Window& open()
    {
        auto* made = new Window(data);
        window.reset(made);
        showActive(*window);
        return *made;
    }
    // Inserts a t_JYrec row with F_mainID, F_memo1 as its label, and one more column named by the
    // caller, F_JYdept by default.
    void borrowing(qint64 mainID, const QString& memo, const QString& column = "F_JYdept", const QString& value = {})
    {
        data.connection().execute("insert into t_JYrec(F_mainID,F_memo1," + column + ") values(:m,:memo,:v)",
                                  {{"m", mainID}, {"memo", memo}, {"v", value}});
    }
    // Runs the query through the window's Query action, the same path as its button.
    void query() { window->button(ListWindow::Query)->trigger(); }
    QStringList listed(const char* field = "F_memo1")
    {
        // Reads the window's list data set, looking the field up by name; a missing field gives a
        // negative index.
        return columnTexts(window->list(), window->list().fieldIndex(field));
    }
    // One digit per button in the fixed order First, Prior, Next, Last, Print, ReportSetup,
    // Export: 1 when enabled, 0 when not. For example, 0011111 means only First and Prior are off.
    QString enabledButtons()
    {
        QString states;
        for (ListWindow::Button button : {ListWindow::First, ListWindow::Prior, ListWindow::Next, ListWindow::Last,
                                          ListWindow::Print, ListWindow::ReportSetup, ListWindow::Export})
            states += window->button(button)->isEnabled() ? "1" : "0";
        return states;
    }
    template <typename Box>
    Box* box(const char* name)
    {
        // The EXPECT records a failure when the name is unknown or the box is of another type, and
        // nullptr is returned in that case.
        auto* found = qobject_cast<Box*>(window->criterionBox(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<DetailQueryWindow> window;
};

}

// Until the first query the list has no statement and every button in enabledButtons is off. All
// three date pairs start unset, and status slot 3 holds the vendor line.
TEST_F(DetailWindowsTest, OpensEmptyUntilTheQueryThenListsEveryBorrowingInCodeOrder)
{
    addArchive({.code = "B", .mainID = 1});
    addArchive({.code = "A", .mainID = 2});
    borrowing(1, "of B");
    borrowing(2, "of A");
    borrowing(77, "orphan");
    open<TfrmDAJYdetailTJ>();
    EXPECT_EQ(window->windowTitle(), "档案借阅查询统计表");
    EXPECT_FALSE(window->list().isActive()) << "no statement before the query";
    EXPECT_EQ(enabledButtons(), "0000000");
    for (int pair = 0; pair < 3; ++pair) {
        EXPECT_FALSE(window->fromBox(pair)->isChecked());
        EXPECT_FALSE(window->toBox(pair)->isChecked());
        EXPECT_EQ(window->fromBox(pair)->date(), QDate(2026, 12, 1));
        EXPECT_EQ(window->toBox(pair)->date(), QDate(2026, 12, 11));
    }
    EXPECT_EQ(window->statusText(3), AppTexts::kVendorLine);

    // Ctrl+Q pressed on the grid runs the query. Afterwards the list sits on its first row, so
    // only First and Prior stay off, and status slot 2 shows the row count.
    QTest::keyClick(window->grid(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(listed(), QStringList({"orphan", "of A", "of B"}));
    EXPECT_EQ(window->statusText(2), "记录数/3");
    EXPECT_EQ(enabledButtons(), "0011111") << "on the first row";
    EXPECT_EQ(window->grid()->gridColumn(0).title, "档案编号");
}

// The scripted picker answers the type, and given records what it was opened with, empty here. The
// type matches archives 1 and 2, including archive 1's extra returned borrowing. Setting only the
// from end of return-date pair 2 keeps just that borrowing. Clearing the type and entering 李 as
// borrower then keeps only 李四's borrowing.
TEST_F(DetailWindowsTest, CriteriaFromTheBoxesNarrowTheList)
{
    addArchive({.code = "1", .mainID = 1, .type = "文书\\合同"});
    addArchive({.code = "2", .mainID = 2, .type = "文书\\合同\\采购"});
    addArchive({.code = "3", .mainID = 3, .type = "科技"});
    for (int n = 1; n <= 3; ++n)
        borrowing(n, QString::number(n), "F_JYemp", n == 3 ? "李四" : "张三");
    borrowing(1, "returned", "F_GHdate", "2026-12-05");
    open<TfrmDAJYdetailTJ>();
    picker->answers = {"文书\\合同"};
    QTest::mouseClick(window->findChild<QToolButton*>("btnPickType"), Qt::LeftButton);
    EXPECT_EQ(picker->given, QStringList({""}));
    query();
    QStringList found = listed();
    // The borrowings 1 and returned share archive 1's code, so their order is not fixed.
    found.sort();
    EXPECT_EQ(found, QStringList({"1", "2", "returned"}));

    window->fromBox(2)->setChecked(true); // 归还日期 自 2026-12-01
    query();
    EXPECT_EQ(listed(), QStringList({"returned"}));

    window->fromBox(2)->setChecked(false);
    box<QLineEdit>("edtType")->clear();
    box<QComboBox>("cbBorrower")->setEditText("李");
    query();
    EXPECT_EQ(listed(), QStringList({"3"}));
}

// A drop-down is empty when the window opens and gets its codes when it gains focus. Moving focus
// away and back fills it again, so a code added in between shows up. processEvents lets the focus
// change be handled before the count is read.
TEST_F(DetailWindowsTest, DropDownsAreFilledWhenTheyGetTheFocus)
{
    addCode("empname", "张三");
    addCode("bmjibie", "秘密");
    open<TfrmDAJYdetailTJ>();
    auto* borrower = box<QComboBox>("cbBorrower");
    EXPECT_EQ(borrower->count(), 0);
    borrower->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(borrower->count(), 1);
    EXPECT_EQ(borrower->itemText(0), "张三");
    addCode("empname", "李四");
    box<QComboBox>("cbLevel")->setFocus();
    borrower->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(borrower->count(), 2) << "filled afresh";
}

// In mode 1 both department boxes show the own department and are disabled. Together with the
// restriction on the archive's department, only the own archive's borrowing by the own department
// is listed.
TEST_F(DetailWindowsTest, AnOwnDepartmentOperatorFindsOnlyItsArchivesLentToIt)
{
    addCode("gddept", "档案室");
    addCode("gddept", "财务部");
    addArchive({.code = "1", .department = "档案室", .mainID = 1});
    addArchive({.code = "2", .department = "财务部", .mainID = 2});
    borrowing(1, "own by own", "F_JYdept", "档案室");
    borrowing(1, "own by other", "F_JYdept", "财务部");
    borrowing(2, "other by own", "F_JYdept", "档案室");
    Session::current().restrictionMode = 1;
    Session::current().department = "档案室";
    open<TfrmDAJYdetailTJ>();
    for (const char* name : {"cbDept", "cbBorrowDept"}) {
        EXPECT_EQ(box<QComboBox>(name)->currentText(), "档案室") << name;
        EXPECT_FALSE(box<QComboBox>(name)->isEnabled()) << name;
    }
    query();
    EXPECT_EQ(listed(), QStringList({"own by own"}));
}

// In mode 2 the department box lists only the departments in departmentList and stays enabled for
// a choice among them.
TEST_F(DetailWindowsTest, DepartmentBoxesListTheAllowedDepartments)
{
    addCode("gddept", "档案室");
    addCode("gddept", "财务部");
    Session::current().restrictionMode = 2;
    Session::current().departmentList = "'财务部'";
    open<TfrmDAFJdetailTJ>();
    auto* department = box<QComboBox>("cbDept");
    ASSERT_EQ(department->count(), 1);
    EXPECT_EQ(department->itemText(0), "财务部");
    EXPECT_TRUE(department->isEnabled());
}

// Pickers set after the query still reach the print. Print records a preview and ReportSetup
// records a design, both on the borrowing template. The preview texts carry the session's company
// name and the from date written with 年, 月 and 日.
TEST_F(DetailWindowsTest, PrintAndSetupUseTheWindowsTemplateWithItsPeriod)
{
    addArchive({.code = "1", .mainID = 1});
    borrowing(1, "memo");
    open<TfrmDAJYdetailTJ>();
    query();
    window->fromBox(0)->setChecked(true);
    window->toBox(0)->setChecked(true);
    window->button(ListWindow::Print)->trigger();
    window->button(ListWindow::ReportSetup)->trigger();
    ASSERT_EQ(reports->shown.size(), 2u);
    EXPECT_EQ(reports->shown[0].kind, "preview");
    EXPECT_EQ(reports->shown[0].templateName, "frDAJYdetailTj");
    EXPECT_TRUE(reports->shown[0].texts.contains("维特拉公司"));
    EXPECT_TRUE(reports->shown[0].texts.join('|').contains("2026年12月01日")) << reports->shown[0].texts.join('|').toStdString();
    EXPECT_EQ(reports->shown[1].kind, "design");
    EXPECT_EQ(reports->shown[1].templateName, "frDAJYdetailTj");
}

// Pair 1 of the reminder window is the reminder date. Export writes an xlsx that the desktop seam
// records as opened; the sheet is named after the window's export title. Row 1 holds headers, so
// A2 is the first row's archive code.
TEST_F(DetailWindowsTest, TheReminderWindowExportsUnderItsTitle)
{
    addArchive({.code = "DA-1", .mainID = 5});
    data.connection().execute("insert into t_TXrec(F_mainID,F_caption,F_awokeDate) values(5,'续借','2026-12-20')");
    open<TfrmDATXdetailTJ>();
    window->fromBox(1)->setChecked(true); // 提醒日期 自 2026-12-01
    query();
    EXPECT_EQ(listed("F_Caption"), QStringList({"续借"}));
    window->button(ListWindow::Export)->trigger();
    ASSERT_EQ(seams.desktop.opened.size(), 1);
    const XlsxReader sheet(seams.desktop.opened[0]);
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.sheetName(), "档案提醒查询统计表");
    EXPECT_EQ(sheet.cell("A2").value, "DA-1");
}

TEST_F(DetailWindowsTest, TheAttachmentListCarriesNoStoredFiles)
{
    addArchive({.code = "1", .mainID = 1});
    // A 4096-byte blob goes into F_fileOLE. The list still has no such field, and the file-name
    // criterion matches part of the name.
    data.connection().execute("insert into t_FJrec(F_mainID,F_fileName,F_fileOLE) values(1,'合同.pdf',:blob)",
                              {{"blob", QByteArray(4096, 'x')}});
    open<TfrmDAFJdetailTJ>();
    box<QLineEdit>("edtFileName")->setText("合同");
    query();
    EXPECT_EQ(listed("F_fileName"), QStringList({"合同.pdf"}));
    EXPECT_LT(window->list().fieldIndex("F_fileOLE"), 0);
    EXPECT_EQ(window->statusText(2), "记录数/1");
}

// Dropping t_JYrec makes the query fail. That gives one kOpenFailed message and an empty list,
// while the buttons stay enabled, as the Export check shows.
TEST_F(DetailWindowsTest, AFailingQueryIsReportedAndKeepsTheButtonsEnabled)
{
    open<TfrmDAJYdetailTJ>();
    data.connection().execute("drop table t_JYrec");
    query();
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOpenFailed}));
    EXPECT_EQ(window->list().recordCount(), 0);
    EXPECT_TRUE(window->button(ListWindow::Export)->isEnabled());
}
