/*
 * Tests TfrmAuditLog, the read-only window over the audit trail. The fixture writes four entries
 * through AuditLog::write, each at a set clock moment by a set operator. It then sets the clock to
 * later on the last entry's day, so the window's default range runs from the first of that month
 * to that day and leaves out the entry from the month before. The tests cover the listing and its
 * count, narrowing by the value list, the navigation buttons and keys, export to a workbook, and
 * saving the grid layout after a question.
 */
#include "AdminFixture.h"

#include "admin/AuditLog.h"
#include "admin/ui/TfrmAuditLog.h"
#include "app/AppTexts.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "support/XlsxReader.h"
#include "support/ui/WindowTools.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <memory>

namespace {

class AuditLogWindowTest : public AdminTest {
protected:
    AuditLogWindowTest()
    {
        // Entries are written oldest first; the window lists them newest first.
        entry(QDateTime(QDate(2026, 11, 20), QTime(9, 0)), "admin", "操作员", "november");
        entry(QDateTime(QDate(2026, 12, 2), QTime(9, 0)), "admin", "公司信息", "company");
        entry(QDateTime(QDate(2026, 12, 5), QTime(9, 0)), "boss", "操作员", "bob");
        entry(QDateTime(QDate(2026, 12, 11), QTime(9, 30)), "admin", "选项设置...", "gddept");
        // The clock moves after the last entry on the same day; the window derives its default
        // dates from it.
        seams.clock.set(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
        // entry changes the operator each time, so it is reset last.
        Session::current().operatorName = "admin";
    }
    void entry(const QDateTime& moment, const QString& operatorName, const QString& window, const QString& record)
    {
        seams.clock.set(moment);
        Session::current().operatorName = operatorName;
        // Both texts carry the record name, so the memo panes can be matched to the current row.
        AuditLog::write(data.connection(), {window, "修改", record, "before " + record, "after " + record});
    }
    TfrmAuditLog& openWindow()
    {
        window = std::make_unique<TfrmAuditLog>(data);
        showActive(*window);
        return *window;
    }
    // The F_Record text of each listed row, in list order.
    QStringList listedRecords() { return columnTexts(window->list(), window->list().fieldIndex("F_Record")); }
    QTreeWidget* values() { return window->valueList()->rows(); }
    void chooseValue(const QString& value)
    {
        // Column 1 holds the values and column 0 their numbers; exactly one match is required so
        // the click lands on the intended row.
        const QList<QTreeWidgetItem*> found = values()->findItems(value, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << value.toStdString();
        const QRect place = values()->visualItemRect(found[0]);
        // A click at the centre of the item's rectangle selects it as a user would.
        QTest::mouseClick(values()->viewport(), Qt::LeftButton, {}, place.center());
    }
    QString enabledSteps()
    {
        QString states;
        // For example "0011" means First and Prior are disabled and Next and Last are enabled.
        for (ListWindow::Button step : {ListWindow::First, ListWindow::Prior, ListWindow::Next, ListWindow::Last})
            states += window->button(step)->isEnabled() ? "1" : "0";
        return states;
    }

    std::unique_ptr<TfrmAuditLog> window;
};

}

TEST_F(AuditLogWindowTest, OpensOnThisMonthsEntriesNewestFirstWithTheirCount)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "操作日志");
    // The range starts on the first of the clock's month and ends on the clock's day.
    EXPECT_EQ(window->fromBox()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(window->toBox()->date(), QDate(2026, 12, 11));
    EXPECT_EQ(listedRecords(), QStringList({"gddept", "bob", "company"}));
    EXPECT_EQ(window->statusText(2), "记录数：3");
    EXPECT_EQ(window->statusText(3), AppTexts::kVendorLine);
    EXPECT_EQ(window->grid()->gridColumn(0).title, "时间");
    // The memo panes show the current row, which is the newest entry.
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("memoBefore")->toPlainText(), "before gddept");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("memoAfter")->toPlainText(), "after gddept");
    // The New and Delete buttons do not exist at all.
    EXPECT_EQ(window->button(ListWindow::New), nullptr) << "the trail is read only";
    EXPECT_EQ(window->button(ListWindow::Delete), nullptr);

    // Unticking the start date removes its bound, so the earlier month's entry comes back.
    window->fromBox()->setChecked(false);
    EXPECT_EQ(listedRecords(), QStringList({"gddept", "bob", "company", "november"})) << "an unticked date lifts its limit";
    EXPECT_EQ(window->statusText(2), "记录数：4");
}

TEST_F(AuditLogWindowTest, TheValueListNarrowsByOperatorOrWindowAndAllLiftsIt)
{
    openWindow();
    QStringList rows;
    for (int i = 0; i < values()->topLevelItemCount(); ++i)
        rows << values()->topLevelItem(i)->text(0) + " " + values()->topLevelItem(i)->text(1);
    // Row 0 is 全部 and the rest are the distinct operators, numbered from 1.
    EXPECT_EQ(rows, QStringList({"0 全部", "1 admin", "2 boss"}));
    EXPECT_EQ(values()->headerItem()->text(1), "操 作 员");

    chooseValue("boss");
    EXPECT_EQ(listedRecords(), QStringList({"bob"}));
    chooseValue("全部");
    EXPECT_EQ(listedRecords().size(), 3);

    // Index 1 lists windows: 全部 plus the three distinct windows of the listed entries.
    window->valueList()->typeBox()->setCurrentIndex(1);
    EXPECT_EQ(values()->headerItem()->text(1), "窗    口");
    EXPECT_EQ(values()->topLevelItemCount(), 4);
    chooseValue("操作员");
    EXPECT_EQ(listedRecords(), QStringList({"bob"}));
    // Changing the list type clears the narrowing.
    window->valueList()->typeBox()->setCurrentIndex(0);
    EXPECT_EQ(listedRecords().size(), 3) << "another list type starts again at 全部";
}

TEST_F(AuditLogWindowTest, TheNavigationFollowsTheCurrentRowAndTheKeys)
{
    openWindow();
    // On the first row only the forward steps are enabled.
    EXPECT_EQ(enabledSteps(), "0011");
    window->grid()->setFocus();
    window->button(ListWindow::Next)->trigger();
    EXPECT_EQ(window->list().currentRow(), 1);
    EXPECT_EQ(enabledSteps(), "1111");
    // End goes to the last of the three rows, index 2.
    QTest::keyClick(window->grid(), Qt::Key_End);
    EXPECT_EQ(window->list().currentRow(), 2);
    EXPECT_EQ(enabledSteps(), "1100");
    // PageUp moves one row back.
    QTest::keyClick(window->grid(), Qt::Key_PageUp);
    EXPECT_EQ(window->list().currentRow(), 1) << "one row back, not one page";
    QTest::keyClick(window->grid(), Qt::Key_Home);
    EXPECT_EQ(window->list().currentRow(), 0);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("memoBefore")->toPlainText(), "before gddept");
    // Escape closes the window.
    QTest::keyClick(window->grid(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(AuditLogWindowTest, ExportWritesTheListedEntries)
{
    openWindow();
    // Export writes a file and hands it to the desktop seam, which records one opened path.
    window->button(ListWindow::Export)->trigger();
    ASSERT_EQ(seams.desktop.opened.size(), 1);
    const XlsxReader sheet(seams.desktop.opened[0]);
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.sheetName(), "操作日志");
    EXPECT_EQ(sheet.cell("A1").value, "时间");
    EXPECT_EQ(sheet.cell("B1").value, "操作员");
    // Column E holds the records: row 1 has the headers and rows 2 to 4 the three listed entries,
    // newest first. With no row 5, only listed entries are exported.
    EXPECT_EQ(sheet.cell("E2").value, "gddept");
    EXPECT_EQ(sheet.cell("E4").value, "company");
    EXPECT_FALSE(sheet.has("E5"));
}

TEST_F(AuditLogWindowTest, TheLayoutIsSavedAfterTheQuestion)
{
    openWindow();
    // Column 6 is F_After, as the stored row below shows.
    window->grid()->setColumnVisible(6, false);
    // The scripted answer confirms the save question.
    seams.messages.answers = {MessYes};
    window->button(ListWindow::SaveGrid)->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({"真的要保存当前网格设置吗？"}));
    // The layout is stored per grid name and field name in cfg_Grid.
    EXPECT_EQ(data.connection().scalar("select F_Visible from cfg_Grid where F_name = 'AuditLog' and F_FieldName = 'F_After'").toInt(), 0);
    // A fresh window reads the stored layout back.
    window.reset();
    openWindow();
    EXPECT_FALSE(window->grid()->gridColumn(6).visible) << "the stored layout comes back";
}
