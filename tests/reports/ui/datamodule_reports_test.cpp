/*
 * Drives DataReports, together with its grid printing and export, through the scripted report
 * windows and seams. Each test builds the records it needs in the temporary database and opens a
 * Query or a DataGrid on them. It then calls printReport, designReport, printGrid or exportGrid.
 * Finally it checks what the recorded windows would have shown, which messages were raised, which
 * files were opened and what the written spreadsheet holds.
 */
#include "ReportWindowsFixture.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "reports/ui/DataReports.h"
#include "reports/ui/GridExport.h"
#include "reports/ui/ListReportVariables.h"
#include "reports/SpreadsheetExport.h"
#include "support/XlsxReader.h"

#include <QCheckBox>

namespace {

// Asks the writer to stop at its first progress report.
class CancelAtOnce : public ExportProgress {
public:
    void begin(const QString&, int) override {}
    bool advance(int) override { return false; }
    void end() override {}
};

}

TEST_F(ReportWindowsTest, PrintReportShowsNothingForAnEmptyList)
{
    installTemplate(QStringLiteral("frDAJYman"));
    Query list(data.connection());
    list.open(QStringLiteral("select * from t_JYrec"));
    DataReports::shared().printReport(QStringLiteral("frDAJYman"), &list);
    // A null list is handled like an empty one: nothing is shown and no message is raised.
    DataReports::shared().printReport(QStringLiteral("frDAJYman"), nullptr);
    EXPECT_TRUE(windows->shown.empty());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ReportWindowsTest, PrintReportBindsTheListAsFrxDMWithTheWindowsVariables)
{
    installTemplate(QStringLiteral("frDAFJman"));
    addArchive(QStringLiteral("0001"), QStringLiteral("合同甲"));
    Query list(data.connection());
    list.open(QStringLiteral("select * from t_Files"));
    // from is checked with a date and to is unchecked, so the period line ends with the default
    // end phrase.
    DateBox from, to;
    from.setChecked(true);
    from.setDate(QDate(2009, 1, 1));
    to.setChecked(false);
    // Supplies the company name and the period line that the template shows.
    const ListReportVariables variables(&from, &to);
    DataReports::shared().printReport(QStringLiteral("frDAFJman"), &list, &variables);
    ASSERT_EQ(windows->shown.size(), 1u);
    const auto& shown = windows->shown[0];
    EXPECT_EQ(shown.kind, QStringLiteral("preview"));
    EXPECT_EQ(shown.templateName, QStringLiteral("frDAFJman"));
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("维特拉公司")));
    // On failure, all texts are joined so a wrong period line is visible.
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("统计日期：自 2009年01月01日 至 记帐最后一天"))) << shown.texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("0001")));
    // One record gives a count of one.
    EXPECT_TRUE(shown.texts.contains(QStringLiteral("合计：共 1 条")));

    DataReports::shared().printReport(QStringLiteral("frDAFJman"), &list);
    // Without a variables provider, the company name is not filled in.
    EXPECT_FALSE(windows->shown[1].texts.contains(QStringLiteral("维特拉公司"))) << "no provider leaves the variables empty";
}

TEST_F(ReportWindowsTest, AMissingTemplatePreviewsAnEmptyReportAndABrokenOneIsReported)
{
    addArchive(QStringLiteral("0001"), QStringLiteral("合同甲"));
    Query list(data.connection());
    list.open(QStringLiteral("select * from t_Files"));
    DataReports::shared().printReport(QStringLiteral("frNoSuch"), &list);
    ASSERT_EQ(windows->shown.size(), 1u);
    // A missing template previews an empty layout and raises no message.
    EXPECT_TRUE(windows->shown[0].report.isEmpty());
    EXPECT_TRUE(windows->shown[0].texts.isEmpty());
    EXPECT_TRUE(seams.messages.messages.empty());

    // This JSON is cut off and cannot be parsed.
    writeTemplate(QStringLiteral("frBroken"), "{\"format\": \"dossara-report\", \"bands\": [");
    DataReports::shared().printReport(QStringLiteral("frBroken"), &list);
    DataReports::shared().designReport(QStringLiteral("frBroken"), &list);
    // Print and design both stop on the broken file, and each raises one failure message naming
    // it.
    EXPECT_EQ(windows->shown.size(), 1u) << "nothing is shown, so the operator's file is not overwritten";
    ASSERT_EQ(seams.messages.messages.size(), 2u);
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_TRUE(seams.messages.messages[0].text.contains(QStringLiteral("frBroken.fr3")));
}

TEST_F(ReportWindowsTest, DesignReportOpensAlsoForAnEmptyListWithTheCustomVariablesEmptied)
{
    writeTemplate(QStringLiteral("frDAJYman"),
                  R"({"format": "dossara-report", "format-version": 1, "variables": [{"category": "旧", "variables": [{"name": "x", "value": "1"}]}], "bands": []})");
    Query list(data.connection());
    list.open(QStringLiteral("select * from t_JYrec"));
    DataReports::shared().designReport(QStringLiteral("frDAJYman"), &list);
    DataReports::shared().designReport(QStringLiteral("frDAFJman"), &list);
    ASSERT_EQ(windows->shown.size(), 2u);
    EXPECT_EQ(windows->shown[0].kind, QStringLiteral("design"));
    EXPECT_EQ(windows->shown[0].path, program.file(QStringLiteral("Qr/frDAJYman.fr3")));
    // Variables are reset to the custom set, so the old category is gone.
    EXPECT_TRUE(windows->shown[0].report.variables == ReportTemplate::customVariables());
    // frDAFJman was never written to this folder.
    EXPECT_TRUE(windows->shown[1].report.isEmpty()) << "a missing template designs an empty page";
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ReportWindowsTest, PeriodTextFromTheDatePickers)
{
    DateBox from, to;
    from.setChecked(false);
    to.setChecked(false);
    // With both pickers unchecked, both ends use the default phrases.
    EXPECT_EQ(DataReports::periodText(&from, &to), QStringLiteral("统计日期：自 启用系统 至 记帐最后一天"));
    from.setChecked(true);
    from.setDate(QDate(2009, 1, 1));
    to.setChecked(true);
    to.setDate(QDate(2009, 3, 31));
    // An empty label falls back to the default one.
    EXPECT_EQ(DataReports::periodText(&from, &to, QString()), QStringLiteral("统计日期：自 2009年01月01日 至 2009年03月31日"));
}

class GridReportsTest : public ReportWindowsTest {
protected:
    GridReportsTest() : list(data.connection())
    {
        // The first archive's date is the empty-date value. The copies 3 and 4 sum to 7.
        addArchive(QStringLiteral("0001"), QStringLiteral("合同甲"), QStringLiteral("1900-08-14"), QStringLiteral("3"));
        addArchive(QStringLiteral("0002"), QStringLiteral("合同乙"), QStringLiteral("2009-03-31"), QStringLiteral("4"));
        list.open(QStringLiteral("select * from t_Files order by F_code"));
        GridColumn code, name, date, copies;
        code.fieldName = QStringLiteral("F_code");
        code.title = QStringLiteral("档案编号");
        name.fieldName = QStringLiteral("F_name");
        name.title = QStringLiteral("档案名称");
        // The hidden column is neither printed nor filled in the export, though its spreadsheet
        // column keeps its slot.
        name.visible = false;
        date.fieldName = QStringLiteral("F_GDdate");
        date.title = QStringLiteral("归档日期");
        // Shows the empty-date value as an empty cell.
        date.emptyDateRule = true;
        copies.fieldName = QStringLiteral("F_DAnum");
        copies.title = QStringLiteral("档案份数");
        copies.displayFormat = QStringLiteral("#,##0.00");
        copies.footerType = FooterType::Sum;
        grid.setColumns({code, name, date, copies});
        grid.setDataSet(&list);
        grid.setFooterVisible(true);
        // Moves to the last row, so the export test can check that the list returns to the first.
        list.last();
    }
    Query list;
    DataGrid grid;
};

TEST_F(GridReportsTest, PrintGridTitlesColumnsAndTheDateFooter)
{
    DataReports::shared().printGrid(&grid, QStringLiteral("业 务 员设置"), 1, QStringLiteral("date"));
    ASSERT_EQ(windows->shown.size(), 1u);
    const QStringList texts = windows->shown[0].texts;
    // The first text is the title, followed by the visible column titles in order.
    EXPECT_EQ(texts.mid(0, 4), (QStringList{QStringLiteral("业 务 员设置"), QStringLiteral("档案编号"), QStringLiteral("归档日期"),
                                            QStringLiteral("档案份数")}))
        << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("档案名称"))) << "hidden columns are not printed";
    // Copies print as 3 and 4, while the footer applies the display format: 3+4 = 7.00.
    EXPECT_EQ(texts.mid(4, 6), (QStringList{QStringLiteral("0001"), QString(), QStringLiteral("3"), QStringLiteral("0002"),
                                            QStringLiteral("2009-03-31"), QStringLiteral("4")}))
        << "cells as the grid shows them";
    EXPECT_TRUE(texts.contains(QStringLiteral("7.00"))) << "the footer row";
    // The last text is the print date line.
    EXPECT_EQ(texts.last(), QStringLiteral("打印日期：2026年12月11日"));
    const ReportTemplate& layout = windows->shown[0].report;
    EXPECT_EQ(layout.bands[0].kind, BandKind::ReportTitle);
    EXPECT_EQ(layout.bands[0].items[0].font.family, QStringLiteral("宋体"));
    // In layout 1 the data band is the third band, and its cells do not stretch.
    EXPECT_FALSE(layout.bands[2].items[0].stretch) << "layout 1 keeps rows one line high";

    DataReports::shared().printGrid(&grid, QStringLiteral("再次"), 7, QString(), QStringLiteral("  "));
    // An empty fourth argument and a fifth of only spaces leave the print date line as the last
    // text.
    EXPECT_EQ(windows->shown[1].texts.last(), QStringLiteral("打印日期：2026年12月11日")) << "texts not replaced stay";
    // Layout 7 is not accepted, so the printer keeps layout 1.
    EXPECT_EQ(DataReports::shared().gridPrinter().layout(), 1) << "another layout value keeps the last";
    DataReports::shared().printGrid(&grid, QStringLiteral("三"), 0, QString(), QStringLiteral("部门：档案室"));
    // With layout 0 an extra band comes first, so the data band is the fourth and its cells may
    // grow.
    EXPECT_TRUE(windows->shown[2].report.bands[3].items[0].stretch) << "layout 0 lets rows grow";
    // The non-blank fifth argument becomes the first text.
    EXPECT_EQ(windows->shown[2].texts.first(), QStringLiteral("部门：档案室"));
}

TEST_F(GridReportsTest, ExportGridWritesTheSheetOpensItAndMovesToTheFirstRow)
{
    const QString file = DataReports::exportGrid(&grid, QStringLiteral("档案资料"));
    // The file goes to the program's temp folder, named by the title followed by a fourteen-digit
    // timestamp.
    EXPECT_EQ(file, program.file(QStringLiteral("temp/档案资料20261211100000.xlsx")));
    // The written file is handed to the desktop to open.
    EXPECT_EQ(seams.desktop.opened, QStringList{file});
    EXPECT_TRUE(seams.messages.messages.empty());
    // After the export, the list is back on its first row.
    EXPECT_EQ(list.currentRow(), 0);
    const XlsxReader sheet(file);
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.sheetName(), QStringLiteral("档案资料"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A1")).value, QStringLiteral("档案编号"));
    EXPECT_FALSE(sheet.has(QStringLiteral("B1")));
    // The hidden name column leaves its slot empty.
    EXPECT_FALSE(sheet.has(QStringLiteral("B2"))) << "the hidden second column leaves B empty";
    EXPECT_EQ(sheet.cell(QStringLiteral("C1")).value, QStringLiteral("归档日期"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A2")).value, QStringLiteral("0001"));
    EXPECT_EQ(sheet.cell(QStringLiteral("A2")).format, QStringLiteral("@"));
    EXPECT_FALSE(sheet.has(QStringLiteral("C2"))) << "the empty date exports an empty cell";
    EXPECT_EQ(sheet.cell(QStringLiteral("C3")).value, QStringLiteral("2009-03-31"));
    // The display format becomes the column's number format.
    EXPECT_EQ(sheet.cell(QStringLiteral("D2")).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheet.cell(QStringLiteral("D3")).value.toDouble(), 4);
}

TEST_F(GridReportsTest, WithoutASpreadsheetProgramTheMessageNamesTheFile)
{
    struct Refusing : ScriptedDesktop {
        bool openDocument(const QString& path) override
        {
            // Records the path as the normal scripted desktop does, then reports that opening
            // failed.
            ScriptedDesktop::openDocument(path);
            return false;
        }
    };
    auto previousDesktop = DesktopSeam::install(std::make_unique<Refusing>());
    const QString file = DataReports::exportGrid(&grid, QStringLiteral("借阅记录"));
    // The previous desktop is restored right after the call, before any assertion can end the
    // test.
    DesktopSeam::install(std::move(previousDesktop));
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    // The message begins with fixed text and a CR before the file name.
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith(QStringLiteral("系统中的MS Excel软件没有安装或安装不正确！\r")));
    // The path appears with native separators.
    EXPECT_TRUE(seams.messages.messages[0].text.contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(QFile::exists(file)) << "the export is not lost";
}

TEST_F(GridReportsTest, ACancelledExportLeavesNothing)
{
    // 598 more rows with codes 0003 to 0600 make 600 in all.
    for (int i = 3; i <= 600; ++i)
        addArchive(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("合同"));
    // The query was opened before these inserts, so it is reopened to see them.
    list.reopen();
    auto previousProgress = ExportProgressSeam::install(std::make_unique<CancelAtOnce>());
    const QString file = DataReports::exportGrid(&grid, QStringLiteral("档案资料"));
    ExportProgressSeam::install(std::move(previousProgress));
    // A cancelled export returns an empty name, opens nothing and leaves the temp folder empty.
    EXPECT_TRUE(file.isEmpty());
    EXPECT_TRUE(seams.desktop.opened.isEmpty());
    EXPECT_TRUE(QDir(program.file(QStringLiteral("temp"))).entryList(QDir::Files).isEmpty());
}
