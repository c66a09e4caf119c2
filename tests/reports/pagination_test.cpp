/*
 * Tests report preparation from template to pages. Templates are built with addTextBand,
 * TableSource data is bound by name in ReportSources, and the prepared pages are read back as
 * text. The cases cover repeating headers and footers, grouped sums and counts, nested groups,
 * label columns, stretched rows, and empty or unbound sources. They also cover variables from a
 * provider or the template, preparation a few pages at a time, loading a template by name, and
 * picture, check box, chart and barcode objects.
 */
#include "ReportTestTools.h"
#include "TableSource.h"

#include "reports/engine/BarcodePainter.h"
#include "reports/engine/ReportEngine.h"
#include "support/TempProgram.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Codes are zero-padded to three digits, so codes(50) gives A001 to A050.
TableSource codes(int count)
{
    TableSource rows({QStringLiteral("F_code")});
    for (int i = 1; i <= count; ++i)
        rows.add({QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'))});
    return rows;
}

class CompanyName : public ReportVariableProvider {
public:
    // Answers only sCurKHname; std::nullopt for any other name leaves that variable to the
    // template's own value.
    std::optional<QString> reportVariable(const QString& name) const override
    {
        if (name == QLatin1String("sCurKHname"))
            return QStringLiteral("维特拉公司");
        return std::nullopt;
    }
};

}

TEST(ReportPagination, PagesRepeatTheirHeadersAndEndWithTheFooter)
{
    ReportDocument document;
    addTextBand(document, BandKind::PageHeader, 20, QStringLiteral("[sCurKHname]"));
    addTextBand(document, BandKind::ReportTitle, 15, QStringLiteral("标题"));
    addTextBand(document, BandKind::ColumnHeader, 10, QStringLiteral("编号"));
    addTextBand(document, BandKind::MasterData, 10, QStringLiteral("[frxDM.F_code]"), QStringLiteral("frxDM"));
    addTextBand(document, BandKind::PageFooter, 10, QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"));
    const TableSource rows = codes(50);
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const CompanyName company;
    const auto report = prepare(document.report(), sources, &company);

    // 277 mm between the margins, 10 of them for the footer: 22 rows under
    // the title on the first page, 23 on the next, 5 on the last.
    ASSERT_EQ(report->pageCount(), 3);
    // The first page takes 20 header + 15 title + 10 column header = 45 mm, leaving 277 - 10 - 45
    // = 222 mm, or 22 rows of 10 mm. Later pages repeat the header and column header but not the
    // title, leaving 237 mm, or 23 rows. The footer's [TotalPages] already shows 3 on page one.
    QStringList first = {QStringLiteral("维特拉公司"), QStringLiteral("标题"), QStringLiteral("编号")};
    for (int i = 1; i <= 22; ++i)
        first << QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
    first << QStringLiteral("第 1 页 / 共 3 页");
    EXPECT_EQ(pageTexts(*report, 0), first);
    const QStringList second = pageTexts(*report, 1);
    EXPECT_EQ(second.mid(0, 3), (QStringList{QStringLiteral("维特拉公司"), QStringLiteral("编号"), QStringLiteral("A023")}));
    // Two headers, 23 rows and the footer make 26 texts.
    EXPECT_EQ(second.size(), 2 + 23 + 1);
    EXPECT_EQ(pageTexts(*report, 2),
              (QStringList{QStringLiteral("维特拉公司"), QStringLiteral("编号"), QStringLiteral("A046"), QStringLiteral("A047"),
                           QStringLiteral("A048"), QStringLiteral("A049"), QStringLiteral("A050"), QStringLiteral("第 3 页 / 共 3 页")}));
    // The footer top is 10 mm margin + 277 mm printable - 10 mm footer height = 277.
    EXPECT_DOUBLE_EQ(report->page(2).items.last().rect.top(), 277.0) << "the footer sits at the bottom of every page";
    // items[3] is the first data row, placed at 10 + 20 + 15 + 10 = 55.
    EXPECT_DOUBLE_EQ(report->page(0).items[3].rect.top(), 55.0);
}

TEST(ReportPagination, GroupsWithTheirSumsAndCountsAndTheSummary)
{
    ReportDocument document;
    addTextBand(document, BandKind::GroupHeader, 8, QStringLiteral("类别 [frxDM.F_type]"), QStringLiteral("frxDM.F_type"));
    addTextBand(document, BandKind::MasterData, 6, QStringLiteral("[frxDM.F_code] [frxDM.F_num]"), QStringLiteral("frxDM"));
    // The footer's SUM and COUNT start again for each group, while the summary's run over every
    // row.
    addTextBand(document, BandKind::GroupFooter, 8, QStringLiteral("[frxDM.F_type] 小计 [SUM(frxDM.F_num)] 共 [COUNT(frxDM)] 条"));
    addTextBand(document, BandKind::Summary, 8, QStringLiteral("合计 [SUM(frxDM.F_num)|#,##0.0] 共 [COUNT(frxDM)] 条"));
    TableSource rows({QStringLiteral("F_type"), QStringLiteral("F_code"), QStringLiteral("F_num")},
                     {{QStringLiteral("甲"), QStringLiteral("a1"), QStringLiteral("1")},
                      {QStringLiteral("甲"), QStringLiteral("a2"), QStringLiteral("2")},
                      {QStringLiteral("甲"), QStringLiteral("a3"), QStringLiteral("3")},
                      {QStringLiteral("乙"), QStringLiteral("b1"), 4},
                      {QStringLiteral("乙"), QStringLiteral("b2"), QStringLiteral("")},
                      {QStringLiteral("丙"), QStringLiteral("c1"), 6.5}});
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    ASSERT_EQ(report->pageCount(), 1);
    // In group 乙 the empty F_num adds nothing, yet its row is still counted (4, 2 rows), and "b2 "
    // keeps the space. The summary formats 1 + 2 + 3 + 4 + 6.5 as 16.5 through "#,##0.0";
    // unformatted sums show 6 and 6.5.
    EXPECT_EQ(pageTexts(*report, 0),
              (QStringList{QStringLiteral("类别 甲"), QStringLiteral("a1 1"), QStringLiteral("a2 2"), QStringLiteral("a3 3"),
                           QStringLiteral("甲 小计 6 共 3 条"), QStringLiteral("类别 乙"), QStringLiteral("b1 4"),
                           QStringLiteral("b2 "), QStringLiteral("乙 小计 4 共 2 条"), QStringLiteral("类别 丙"),
                           QStringLiteral("c1 6.5"), QStringLiteral("丙 小计 6.5 共 1 条"), QStringLiteral("合计 16.5 共 6 条")}));
}

TEST(ReportPagination, NestedGroupsCloseInnerFirstAndCanStartPages)
{
    ReportDocument document;
    // startNewPage on the outer header puts the second department on a new page, giving two pages
    // in total, with no blank page before the first.
    const int outer = addTextBand(document, BandKind::GroupHeader, 8, QStringLiteral("部门 [frxDM.F_dept]"), QStringLiteral("frxDM.F_dept"));
    document.setBandProperty(outer, QStringLiteral("startNewPage"), true);
    addTextBand(document, BandKind::GroupHeader, 8, QStringLiteral("人 [frxDM.F_emp]"), QStringLiteral("frxDM.F_emp"));
    addTextBand(document, BandKind::MasterData, 6, QStringLiteral("[frxDM.F_code]"), QStringLiteral("frxDM"));
    addTextBand(document, BandKind::GroupFooter, 6, QStringLiteral("人计 [COUNT(frxDM)]"));
    addTextBand(document, BandKind::GroupFooter, 6, QStringLiteral("部门计 [COUNT(frxDM)]"));
    TableSource rows({QStringLiteral("F_dept"), QStringLiteral("F_emp"), QStringLiteral("F_code")},
                     {{QStringLiteral("一部"), QStringLiteral("张"), QStringLiteral("1")},
                      {QStringLiteral("一部"), QStringLiteral("李"), QStringLiteral("2")},
                      {QStringLiteral("一部"), QStringLiteral("李"), QStringLiteral("3")},
                      {QStringLiteral("二部"), QStringLiteral("李"), QStringLiteral("4")}});
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    ASSERT_EQ(report->pageCount(), 2);
    // The person footer prints before the department footer each time a group closes, so inner
    // totals come before outer ones.
    EXPECT_EQ(pageTexts(*report, 0),
              (QStringList{QStringLiteral("部门 一部"), QStringLiteral("人 张"), QStringLiteral("1"), QStringLiteral("人计 1"),
                           QStringLiteral("人 李"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("人计 2"),
                           QStringLiteral("部门计 3")}));
    EXPECT_EQ(pageTexts(*report, 1),
              (QStringList{QStringLiteral("部门 二部"), QStringLiteral("人 李"), QStringLiteral("4"), QStringLiteral("人计 1"),
                           QStringLiteral("部门计 1")}))
        << "the same person under another department is a new group";
}

TEST(ReportPagination, LabelsSideBySide)
{
    ReportDocument document;
    // A 50 mm data band printed in two columns, with its text narrowed to 90 mm so that each label
    // fits one column.
    const int band = addTextBand(document, BandKind::MasterData, 50, QStringLiteral("[frxDM.F_code]"), QStringLiteral("frxDM"));
    document.setBandProperty(band, QStringLiteral("columns"), 2);
    document.setItemProperty(band, 0, QStringLiteral("width"), 90);
    const TableSource rows = codes(13);
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    ASSERT_EQ(report->pageCount(), 2) << "five rows of two labels fit a page";
    EXPECT_EQ(report->page(0).items.size(), 10);
    // The second label starts at 10 + 190 / 2 = 105, and the next row at 10 + 50 = 60. Five 50 mm
    // rows fit in 277 mm, so 10 labels go on a page and 13 rows leave 3 for page two.
    EXPECT_EQ(report->page(0).items[1].rect, QRectF(105, 10, 90, 50));
    EXPECT_EQ(report->page(0).items[2].rect, QRectF(10, 60, 90, 50));
    EXPECT_EQ(pageTexts(*report, 1), (QStringList{QStringLiteral("A011"), QStringLiteral("A012"), QStringLiteral("A013")}));
}

TEST(ReportPagination, StretchedCellsGrowTheirRowTogether)
{
    ReportDocument document;
    const int band = document.addBand(BandKind::MasterData, 6);
    document.setBandProperty(band, QStringLiteral("source"), QStringLiteral("frxDM"));
    ReportItem code = ReportItems::cell(QRectF(0, 0, 20, 6), QStringLiteral("[frxDM.F_code]"));
    ReportItem memo = ReportItems::cell(QRectF(20, 0, 20, 6), QStringLiteral("[frxDM.F_memo]"));
    // Both cells stretch, so the taller one sets the height for the whole row.
    code.stretch = memo.stretch = true;
    document.addItem(band, code);
    document.addItem(band, memo);
    TableSource rows({QStringLiteral("F_code"), QStringLiteral("F_memo")},
                     {{QStringLiteral("1"), QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十")},
                      {QStringLiteral("2"), QStringLiteral("短")}});
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    const auto& items = report->page(0).items;
    ASSERT_EQ(items.size(), 4);
    // The long memo wraps past 12 mm, the code cell grows to the same height, the next row starts
    // right below, and the short second row keeps its 6 mm.
    EXPECT_GT(items[1].rect.height(), 12.0) << "the long remark wraps over several lines";
    EXPECT_EQ(items[0].rect.height(), items[1].rect.height());
    EXPECT_DOUBLE_EQ(items[2].rect.top(), items[1].rect.bottom());
    EXPECT_DOUBLE_EQ(items[2].rect.height(), 6.0);
}

TEST(ReportPagination, AnEmptyOrUnboundSourcePrintsNoRowsAndNoHeader)
{
    ReportDocument document;
    addTextBand(document, BandKind::ColumnHeader, 10, QStringLiteral("编号"));
    addTextBand(document, BandKind::MasterData, 10, QStringLiteral("[frxDM.F_code]"), QStringLiteral("frxDM"));
    addTextBand(document, BandKind::ColumnHeader, 10, QStringLiteral("借阅"));
    addTextBand(document, BandKind::MasterData, 10, QStringLiteral("[frxDetail1.F_JYemp]"), QStringLiteral("frxDetail1"));
    addTextBand(document, BandKind::Summary, 10, QStringLiteral("共 [COUNT(frxDM)] 条"));
    // frxDM is bound but empty and frxDetail1 is not bound at all. Neither data band prints, nor
    // the column header before each one, while the summary still prints a count of 0.
    const TableSource rows = codes(0);
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    ASSERT_EQ(report->pageCount(), 1);
    EXPECT_EQ(pageTexts(*report, 0), QStringList{QStringLiteral("共 0 条")});
}

TEST(ReportPagination, FieldsOutsideDataBandsReadTheCurrentRowAndVariablesTheirProvider)
{
    ReportDocument document;
    // frxMain feeds no data band, so [frxMain.F_code] reads the current row. setCurrentRow(1)
    // makes that A002, and memoDate's empty template value prints as nothing.
    addTextBand(document, BandKind::ReportTitle, 10, QStringLiteral("[frxMain.F_code] [sCurKHname]/[memoDate]"));
    document.setVariables({{ReportNames::kCustomCategory,
                            {{QStringLiteral("sCurKHname"), QStringLiteral("模板中的公司")}, {QStringLiteral("memoDate"), QString()}}}});
    TableSource archives = codes(3);
    archives.setCurrentRow(1);
    ReportSources sources;
    sources.bind(QStringLiteral("frxMain"), &archives);
    // Without a provider, sCurKHname takes the template's value; with CompanyName, the provider's
    // value wins.
    EXPECT_EQ(pageTexts(*prepare(document.report(), sources), 0), QStringList{QStringLiteral("A002 模板中的公司/")});
    const CompanyName company;
    EXPECT_EQ(pageTexts(*prepare(document.report(), sources, &company), 0), QStringList{QStringLiteral("A002 维特拉公司/")});
}

TEST(ReportPagination, FirstPagesAreReadyBeforeTheRest)
{
    ReportDocument document;
    addTextBand(document, BandKind::MasterData, 10, QStringLiteral("[frxDM.F_code]"), QStringLiteral("frxDM"));
    addTextBand(document, BandKind::PageFooter, 10, QStringLiteral("[Page]/[TotalPages]"));
    const TableSource rows = codes(1000);
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    ReportPreparer preparer(std::make_shared<ReportTemplate>(document.report()), sources);
    // prepareMore(2) finishes two pages, and the result so far holds no more than three.
    EXPECT_TRUE(preparer.prepareMore(2));
    EXPECT_EQ(preparer.completedPages(), 2);
    EXPECT_LE(preparer.result().pageCount(), 3);
    preparer.prepareAll();
    EXPECT_TRUE(preparer.isFinished());
    // 277 - 10 mm footer leaves 267 mm, which fits 26 rows of 10 mm. So 1000 rows fill 38 pages
    // and put 12 on a 39th.
    EXPECT_EQ(preparer.completedPages(), 39) << "26 rows a page";
    // The footer of page one, finished before the rest, still shows the final total of 39.
    EXPECT_EQ(pageTexts(preparer.result(), 0).last(), QStringLiteral("1/39"));
}

TEST(ReportEngine, AMissingTemplateGivesAnEmptyReport)
{
    TempProgram program(false);
    ReportEngine engine;
    // The engine starts with a non-empty report, so the test can see a failed load clear it.
    engine.setReport(ReportTemplate{QStringLiteral("旧的"), {}, {}, {ReportBand{}}});
    EXPECT_EQ(engine.loadTemplate(QStringLiteral("frNoSuchReport")), ReportEngine::Load::Missing);
    EXPECT_TRUE(engine.report().isEmpty());
    // templatePath resolves a name to Qr/<name>.fr3 under the TempProgram directory.
    EXPECT_EQ(ReportEngine::templatePath(QStringLiteral("frDAlieBiao")), program.file(QStringLiteral("Qr/frDAlieBiao.fr3")));
    // Even an empty template prepares one page, with nothing on it.
    const auto report = engine.prepare();
    ASSERT_EQ(report->pageCount(), 1);
    EXPECT_TRUE(report->page(0).items.isEmpty());

    QFile broken(program.file(QStringLiteral("Qr/frBroken.fr3")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists but is not JSON, so loading gives Unreadable with a reason, and the report
    // is again empty.
    broken.write("{ not json");
    broken.close();
    QString reason;
    EXPECT_EQ(engine.loadTemplate(QStringLiteral("frBroken"), &reason), ReportEngine::Load::Unreadable);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(engine.report().isEmpty());
}

TEST(ReportObjects, PicturesCheckBoxesChartsAndBarcodesTakeTheirValues)
{
    // The picture object must decode these 4 by 2 PNG bytes from the field's value.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    TableSource rows({QStringLiteral("F_code"), QStringLiteral("F_image"), QStringLiteral("F_flag"), QStringLiteral("F_num")},
                     {{QStringLiteral("DA-0001"), png, true, 3}, {QStringLiteral("档案-2"), QByteArray(), false, 5}});
    ReportDocument document;
    const int band = document.addBand(BandKind::MasterData, 20);
    document.setBandProperty(band, QStringLiteral("source"), QStringLiteral("frxDM"));
    document.addItem(band, ReportItems::picture(QRectF(0, 0, 20, 20), QStringLiteral("frxDM.F_image")));
    document.addItem(band, ReportItems::checkBox(QRectF(20, 0, 5, 5), QStringLiteral("frxDM.F_flag")));
    document.addItem(band, ReportItems::barcode(QRectF(30, 0, 50, 15), QStringLiteral("[frxDM.F_code]"), BarcodeKind::Code128));
    const int summary = document.addBand(BandKind::Summary, 60);
    document.addItem(summary, ReportItems::chart(QRectF(0, 0, 90, 60), ChartKind::Pie, QStringLiteral("frxDM"),
                                                 QStringLiteral("F_code"), QStringLiteral("F_num")));
    ReportSources sources;
    sources.bind(QStringLiteral("frxDM"), &rows);
    const auto report = prepare(document.report(), sources);
    const auto& items = report->page(0).items;
    // There are three objects for each of the two data rows, plus the chart: items 0 to 2 are row
    // one, 3 to 5 row two, and 6 the chart.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0].picture.size(), QSize(4, 2));
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(items[2].text, QStringLiteral("DA-0001"));
    // Row two's empty byte array gives a null picture.
    EXPECT_TRUE(items[3].picture.isNull());
    EXPECT_FALSE(items[4].checked);
    ASSERT_TRUE(items[6].chart);
    // The chart gets one point per row, labelled from F_code and valued from F_num.
    EXPECT_EQ(items[6].chart->size(), 2);
    EXPECT_EQ(items[6].chart->at(1).label, QStringLiteral("档案-2"));
    EXPECT_EQ(items[6].chart->at(1).value, 5);

    QSizeF size;
    // The Code128 symbol is wider than tall, the QR symbol is square, and empty text gives an
    // empty symbol.
    EXPECT_FALSE(BarcodePainter::symbol(BarcodeKind::Code128, QStringLiteral("DA-0001"), &size).isEmpty());
    EXPECT_GT(size.width(), size.height());
    EXPECT_FALSE(BarcodePainter::symbol(BarcodeKind::QrCode, QStringLiteral("档案-2 存放地点：一号柜"), &size).isEmpty());
    EXPECT_EQ(size.width(), size.height());
    EXPECT_TRUE(BarcodePainter::symbol(BarcodeKind::Code128, QString(), &size).isEmpty());
}
