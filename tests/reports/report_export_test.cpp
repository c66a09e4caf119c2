/*
 * Exports one prepared two-page report to PDF, PNG and JPEG images, CSV, plain text and HTML, and
 * checks each result. The fixture builds a document with a page header, a master-data band bound
 * to source frxDM with two text cells and a barcode, and a page footer with page numbers. It fills
 * 40 rows and prepares the report once. Every test works from that shared prepared report and
 * writes into a temporary folder that is removed with the fixture.
 */
#include "ReportTestTools.h"
#include "TableSource.h"

#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ExportTest : public ::testing::Test {
protected:
    ExportTest()
    {
        addTextBand(document, BandKind::PageHeader, 12, QStringLiteral("档案列表"));
        const int band = document.addBand(BandKind::MasterData, 8);
        document.setBandProperty(band, QStringLiteral("source"), QStringLiteral("frxDM"));
        document.addItem(band, ReportItems::cell(QRectF(0, 0, 40, 8), QStringLiteral("[frxDM.F_code]")));
        document.addItem(band, ReportItems::cell(QRectF(40, 0, 80, 8), QStringLiteral("[frxDM.F_name]")));
        document.addItem(band, ReportItems::barcode(QRectF(120, 0, 60, 8), QStringLiteral("frxDM.F_code"), BarcodeKind::Code128));
        addTextBand(document, BandKind::PageFooter, 8, QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"));
        // Codes are zero-padded to four digits, so row 1 gives DA0001. Names carry a semicolon and
        // double quotes so that CSV quoting and HTML escaping are exercised.
        for (int i = 1; i <= 40; ++i)
            rows.add({QStringLiteral("DA%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("合同;\"甲\"%1").arg(i)});
        sources.bind(QStringLiteral("frxDM"), &rows);
        // Preparing here lays out the pages before any test runs; the tests expect the 40 rows to
        // fill exactly two pages.
        report = prepare(document.report(), sources);
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    // Returns an empty string when the file cannot be opened, so a failed export shows up as a
    // content mismatch.
    QString read(const QString& name) const
    {
        QFile f(file(name));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir dir;
    ReportDocument document;
    TableSource rows{{QStringLiteral("F_code"), QStringLiteral("F_name")}};
    ReportSources sources;
    std::shared_ptr<PreparedReport> report;
};

// The share of pixels that are not white.
double inkOf(const QImage& image)
{
    qint64 ink = 0;
    // A pixel counts as ink when its gray level is below 200 of 255; the comparison adds 0 or 1
    // per pixel.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 200;
    }
    return double(ink) / (double(image.width()) * image.height());
}

}

TEST_F(ExportTest, PdfPagesRenderWithPdftoppm)
{
    ASSERT_EQ(report->pageCount(), 2);
    QString reason;
    ASSERT_TRUE(ReportExport::toPdf(*report, file(QStringLiteral("list.pdf")), &reason)) << reason.toStdString();
    // The PDF is written under a .part name first, and after success that name must be gone.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("list.pdf.part"))));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The export itself is already checked above; only the rendering of page images is skipped.
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed, so the PDF cannot be rendered";
    QProcess process;
    // -r 50 renders at 50 dpi, and pdftoppm writes page-1.png, page-2.png and so on from the given
    // prefix.
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), file(QStringLiteral("list.pdf")),
                             file(QStringLiteral("page"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        const QImage image(file(page));
        ASSERT_FALSE(image.isNull());
        // 210 by 297 mm is A4 portrait, and the aspect ratio holds at any resolution.
        EXPECT_NEAR(double(image.width()) / image.height(), 210.0 / 297.0, 0.01) << "A4 portrait";
        // 0.5% dark pixels is enough to tell a page carrying the table from a blank one.
        EXPECT_GT(inkOf(image), 0.005) << page.toStdString() << " shows the table";
    }
}

TEST_F(ExportTest, PicturesOnePerPage)
{
    QStringList written;
    QString reason;
    ASSERT_TRUE(ReportExport::toImages(*report, file(QStringLiteral("list.png")), "PNG", 72, &written, &reason));
    // The given name gets a _N suffix for each page, numbered from 1.
    EXPECT_EQ(written, (QStringList{file(QStringLiteral("list_1.png")), file(QStringLiteral("list_2.png"))}));
    const QImage page(written[0]);
    // At 72 dpi an A4 page is 210/25.4*72 ≈ 595 by 297/25.4*72 ≈ 842 pixels.
    EXPECT_EQ(page.size(), QSize(595, 842));
    ASSERT_TRUE(ReportExport::toImages(*report, file(QStringLiteral("list.jpg")), "JPEG", 50, &written, &reason));
    EXPECT_EQ(QImage(written[1]).format() != QImage::Format_Invalid, true);

    // pageImage renders page 0 at 100 dpi without writing a file.
    const QImage rendered = ReportRenderer::pageImage(*report, 0, 100);
    EXPECT_GT(inkOf(rendered), 0.005);
}

TEST_F(ExportTest, CsvAndTextCarryTheLinesOfEachPage)
{
    QString reason;
    ASSERT_TRUE(ReportExport::toCsv(*report, file(QStringLiteral("list.csv")), &reason));
    QFile raw(file(QStringLiteral("list.csv")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // EF BB BF is the UTF-8 byte order mark.
    EXPECT_TRUE(raw.readAll().startsWith("\xEF\xBB\xBF")) << "marked as UTF-8 for spreadsheet programs";
    const QStringList csv = read(QStringLiteral("list.csv")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(csv[0], QStringLiteral("档案列表"));
    // Fields are joined with semicolons. A field holding a semicolon or a quote is wrapped in
    // quotes, with inner quotes doubled. The barcode exports its code text, which is why DA0001
    // appears twice.
    EXPECT_EQ(csv[1], QStringLiteral("DA0001;\"合同;\"\"甲\"\"1\";DA0001"));
    // The footer expands [Page] and [TotalPages]; this is the line on the second page.
    EXPECT_TRUE(csv.contains(QStringLiteral("第 2 页 / 共 2 页")));

    ASSERT_TRUE(ReportExport::toText(*report, file(QStringLiteral("list.txt")), &reason));
    const QString text = read(QStringLiteral("list.txt"));
    // Plain text separates the cells of a line with two spaces, leaves quotes as they are and ends
    // lines with CR LF.
    EXPECT_TRUE(text.contains(QStringLiteral("DA0002  合同;\"甲\"2  DA0002\r\n")));

    ASSERT_TRUE(ReportExport::toHtml(*report, file(QStringLiteral("list.html")), &reason));
    const QString html = read(QStringLiteral("list.html"));
    // There is one page div for each page, so two.
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"p\">")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("合同;&quot;甲&quot;40")));
    // The barcode is embedded as an inline base64 PNG.
    EXPECT_TRUE(html.contains(QStringLiteral("data:image/png;base64,")));

    // A missing folder makes the export fail and fills the reason.
    EXPECT_FALSE(ReportExport::toCsv(*report, file(QStringLiteral("no/such/folder/x.csv")), &reason));
    EXPECT_FALSE(reason.isEmpty());
}
