/*
 * Drives the statistics window TfrmDAstatCx through StatsTest. Clicking a mode in the mode list,
 * or the query button, counts archives grouped by that mode's column. The count fills the grid
 * with footer totals, a pie chart and a bar chart, and sets their titles. Changing a date picker
 * counts again without a click. Print, export and chart preview go to the scripted seams, and the
 * tests check what those seams recorded.
 */
#include "StatsFixture.h"

#include "app/AppTexts.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "stats/ui/TfrmDAstatCx.h"
#include "support/XlsxReader.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>

namespace {

class StatisticsWindowTest : public StatsTest {
protected:
    TfrmDAstatCx& openWindow()
    {
        // Replaces and destroys any earlier window before showing the new one active.
        window = std::make_unique<TfrmDAstatCx>(data);
        showActive(*window);
        return *window;
    }
    // Finds the push button by object name; an unknown name gives a null widget to the click.
    void click(const char* button) { QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton); }
    void clickMode(int mode)
    {
        QListWidget* modes = window->modeList();
        // Clicks the centre of the item's rectangle inside the viewport, so selection goes through
        // real mouse handling. The count test below shows this click also runs the count.
        QTest::mouseClick(modes->viewport(), Qt::LeftButton, {}, modes->visualItemRect(modes->item(mode)).center());
    }
    // "name:documents,copies,lent" a row.
    QStringList rows()
    {
        QStringList lines;
        // The row count comes from the result data set, while the texts come from the grid, so
        // both must agree.
        for (int row = 0; row < window->result().recordCount(); ++row)
            lines << QStringLiteral("%1:%2,%3,%4").arg(window->grid()->cellText(row, 0), window->grid()->cellText(row, 1),
                                                       window->grid()->cellText(row, 2), window->grid()->cellText(row, 3));
        return lines;
    }
    QPieSeries* pie()
    {
        // The first series of the pie chart, or nullptr when the chart holds none, as after an
        // empty result.
        const QList<QAbstractSeries*> series = window->pieChart()->series();
        return series.isEmpty() ? nullptr : qobject_cast<QPieSeries*>(series[0]);
    }

    std::unique_ptr<TfrmDAstatCx> window;
};

}

// Opening runs no statement. Both pickers are set, the first of four modes is selected, the list
// page is shown, and the pie chart carries only the shared suffix as its title.
TEST_F(StatisticsWindowTest, OpensOnThisMonthWithNothingCounted)
{
    addArchive({.code = "1", .place = "A", .copies = "1", .lent = "0"});
    openWindow();
    EXPECT_EQ(window->windowTitle(), "档案统计分析图表");
    EXPECT_EQ(window->fromBox()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(window->toBox()->date(), QDate(2026, 12, 11));
    EXPECT_TRUE(window->fromBox()->isChecked());
    EXPECT_TRUE(window->toBox()->isChecked());
    EXPECT_EQ(window->modeList()->currentRow(), 0);
    EXPECT_EQ(window->modeList()->count(), 4);
    EXPECT_EQ(window->shownPage(), TfrmDAstatCx::ListPage);
    EXPECT_EQ(window->result().recordCount(), 0) << "no statement runs before the first query";
    EXPECT_EQ(window->pieChart()->title(), "档案统计分析直方图");
    EXPECT_EQ(window->statusText(3), "Veltra 软件工作室 ");
}

// A has 2 rows, 2+3=5 copies and 1+0=1 lent; B has 1,1,1; the footers sum to 3, 6 and 2. The pie
// holds three slices per group, for count, copies and lent, in row order. They total
// 2+5+1+1+1+1=11, so A's copies slice is 5/11 = 45.5%. The bar chart has one series with one set
// per measure.
TEST_F(StatisticsWindowTest, CountsByStoragePlaceWithSumsAndSixSlicesInOrder)
{
    addArchive({.code = "1", .place = "A", .copies = "2", .lent = "1"});
    addArchive({.code = "2", .place = "A", .copies = "3", .lent = "0"});
    addArchive({.code = "3", .place = "B", .copies = "1", .lent = "1"});
    openWindow();
    clickMode(0);
    EXPECT_EQ(rows(), QStringList({"A:2,5,1", "B:1,1,1"}));
    EXPECT_EQ(window->grid()->footerText(1), "3");
    EXPECT_EQ(window->grid()->footerText(2), "6");
    EXPECT_EQ(window->grid()->footerText(3), "2");
    EXPECT_EQ(window->grid()->gridColumn(0).title, "存放地点");
    ASSERT_NE(pie(), nullptr);
    QStringList labels;
    QList<double> values;
    for (QPieSlice* slice : pie()->slices()) {
        labels << slice->label().section(' ', 0, 0);
        values << slice->value();
    }
    EXPECT_EQ(labels, QStringList({"A", "A", "A", "B", "B", "B"}));
    EXPECT_EQ(values, QList<double>({2, 5, 1, 1, 1, 1}));
    EXPECT_EQ(pie()->slices()[1]->label(), "A 45.5%") << "5 of 11";
    EXPECT_EQ(window->pieChart()->title(), "存放地点/档案统计分析直方图");

    const QList<QAbstractSeries*> bars = window->barChart()->series();
    ASSERT_EQ(bars.size(), 1);
    const QList<QBarSet*> sets = qobject_cast<QAbstractBarSeries*>(bars[0])->barSets();
    ASSERT_EQ(sets.size(), 3);
    EXPECT_EQ(sets[0]->label(), "文档总数");
    EXPECT_EQ(sets[1]->at(0), 5.0);
    EXPECT_EQ(sets[2]->at(1), 1.0);
}

TEST_F(StatisticsWindowTest, UntickedDatesCountEveryArchiveAndAnEmptyValueIsAGroup)
{
    // This entry date lies before the default period, while the second archive keeps the default,
    // which lies inside it.
    addArchive({.code = "1", .place = "A", .copies = "1", .lent = "0", .entered = "2020-03-04"});
    addArchive({.code = "2", .place = "", .copies = "2", .lent = "0"});
    openWindow();
    click("btnQuery");
    EXPECT_EQ(rows(), QStringList({":1,2,0"}));
    // Unsetting the from end counts again with no click, and the earlier archive joins. Unsetting
    // the to end then changes nothing.
    window->fromBox()->setChecked(false); // a change of a picker counts again
    EXPECT_EQ(rows(), QStringList({":1,2,0", "A:1,1,0"}));
    window->toBox()->setChecked(false);
    EXPECT_EQ(rows(), QStringList({":1,2,0", "A:1,1,0"}));
}

// Both archives share place A. Mode 2 groups by department, and the restriction removes the other
// department's archive. The grid header and chart title switch to the department label.
TEST_F(StatisticsWindowTest, EachModeGroupsByItsAttributeWithinTheRestriction)
{
    addArchive({.code = "1", .place = "A", .copies = "1", .lent = "0", .department = "档案室"});
    addArchive({.code = "2", .place = "A", .copies = "1", .lent = "0", .department = "财务部"});
    Session::current().restrictionMode = 1;
    Session::current().department = "档案室";
    openWindow();
    clickMode(2);
    EXPECT_EQ(rows(), QStringList({"档案室:1,1,0"}));
    EXPECT_EQ(window->grid()->gridColumn(0).title, "归档部门");
    EXPECT_EQ(window->pieChart()->title(), "归档部门/档案统计分析直方图");
}

TEST_F(StatisticsWindowTest, AnEmptyResultLeavesNoChartOfAnEarlierQuery)
{
    addArchive({.code = "1", .place = "A", .copies = "1", .lent = "0"});
    openWindow();
    click("btnQuery");
    ASSERT_NE(pie(), nullptr);
    // Moving the from date past the only archive counts again to nothing, and the pie's earlier
    // series is removed.
    window->fromBox()->setDate(QDate(2027, 1, 1));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(pie(), nullptr);
}

TEST_F(StatisticsWindowTest, AFailingStatementIsReportedAndCountsNothing)
{
    openWindow();
    // Dropping t_Files makes the count fail. It is reported once as kOpenFailed, with kind
    // MessFailure, and no rows are shown.
    data.connection().execute("drop table t_Files");
    click("btnQuery");
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOpenFailed}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_TRUE(rows().isEmpty());
}

// The header print does nothing before a query. After a mode click, the frStatFx template receives
// the chart title, the mode label, the company name and the group values among its texts.
TEST_F(StatisticsWindowTest, TheHeaderPrintShowsTheReportWithTitleAndMode)
{
    addArchive({.code = "1", .place = "A", .copies = "2", .lent = "1"});
    openWindow();
    click("btnPrintReport");
    EXPECT_TRUE(reports->shown.empty()) << "nothing to print before a query";
    clickMode(0);
    click("btnPrintReport");
    ASSERT_EQ(reports->shown.size(), 1u);
    EXPECT_EQ(reports->shown[0].templateName, "frStatFx");
    const QStringList& texts = reports->shown[0].texts;
    EXPECT_TRUE(texts.contains("存放地点/档案统计分析直方图"));
    EXPECT_TRUE(texts.contains("存放地点"));
    EXPECT_TRUE(texts.contains("维特拉公司"));
    EXPECT_TRUE(texts.contains("A"));
}

// On the list page btnPrint prints through the report seam with a named template. On the pie and
// bar pages it sends the chart with the pie's title to the chart preview instead, so the report
// seam's count stays at one.
TEST_F(StatisticsWindowTest, TheStripPrintsTheShownPage)
{
    addArchive({.code = "1", .place = "A", .copies = "2", .lent = "1"});
    openWindow();
    click("btnQuery");
    click("btnPrint");
    ASSERT_EQ(reports->shown.size(), 1u);
    EXPECT_EQ(reports->shown[0].kind, "print");
    EXPECT_EQ(reports->shown[0].templateName, "合同档案统计分析图表");
    click("btnChartPage");
    EXPECT_EQ(window->shownPage(), TfrmDAstatCx::ChartPage);
    click("btnPrint");
    click("btnBarPage");
    click("btnPrint");
    EXPECT_EQ(charts->titles, QStringList({"存放地点/档案统计分析直方图", "存放地点/档案统计分析直方图"}));
    EXPECT_EQ(reports->shown.size(), 1u);
}

// Export writes the grid with its header: A1 holds the mode label and A2 the first group. The
// sheet is named after the window's export title.
TEST_F(StatisticsWindowTest, ExportWritesTheCountsToTheirSheet)
{
    addArchive({.code = "1", .place = "A", .copies = "2", .lent = "1"});
    openWindow();
    click("btnQuery");
    click("btnExport");
    ASSERT_EQ(seams.desktop.opened.size(), 1);
    const XlsxReader sheet(seams.desktop.opened[0]);
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.sheetName(), "档案统计分析表");
    EXPECT_EQ(sheet.cell("A1").value, "存放地点");
    EXPECT_EQ(sheet.cell("A2").value, "A");
}
