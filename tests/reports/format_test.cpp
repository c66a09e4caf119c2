/*
 * Tests the report file format and the editing done through ReportDocument. A report that uses
 * every band and object kind must save, load back equal, and rewrite to the same bytes. Written
 * files are indented JSON that carries a format tag and version and leaves out default values. A
 * later version loads the parts this reader knows, and anything else is refused. ReportDocument is
 * also checked for one undo step per edit and for ordering bands by kind.
 */
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportItems.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A report using every band kind, every object kind and properties away from
// their defaults, built as the designer builds one.
ReportTemplate everything(ReportDocument& document)
{
    // Every edit goes through the document, as in the designer, so the saved file reflects the
    // same template that document.report() returns.
    document.setTitle(QStringLiteral("全部对象"));
    document.setPageProperty(QStringLiteral("orientation"), QStringLiteral("landscape"));
    document.setPageProperty(QStringLiteral("marginLeft"), 12.5);
    for (BandKind kind : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::GroupHeader,
                          BandKind::MasterData, BandKind::GroupFooter, BandKind::Summary, BandKind::PageFooter})
        document.addBand(kind, 15);
    // Looks bands up by kind instead of by insertion index, because addBand may place a band
    // somewhere other than the end; it returns -1 if the kind is absent.
    const auto bandOf = [&](BandKind kind) {
        for (int i = 0; i < document.report().bands.size(); ++i) {
            if (document.report().bands[i].kind == kind)
                return i;
        }
        return -1;
    };
    const int data = bandOf(BandKind::MasterData);
    document.setBandProperty(data, QStringLiteral("source"), QStringLiteral("frxDM"));
    document.setBandProperty(data, QStringLiteral("columns"), 3);
    document.setBandProperty(bandOf(BandKind::GroupHeader), QStringLiteral("condition"), QStringLiteral("frxDM.F_DAtype"));
    document.setBandProperty(bandOf(BandKind::GroupHeader), QStringLiteral("startNewPage"), true);

    // The text holds a quoted field name, literal quotes, a newline and an escaped "[[", so the
    // writer must escape each of them and the reader must restore them.
    ReportItem text = ReportItems::text(QRectF(1, 2, 30.25, 6), QStringLiteral("[frxDM.\"F_code\"] \"引号\"\n第二行 [[方括号]"), 10.5,
                                        Qt::AlignRight | Qt::AlignBottom);
    // The font, format, wrap, stretch, fill and frame settings are all moved off their defaults so
    // that each one must be written and read back.
    text.font.family = QStringLiteral("黑体");
    text.font.bold = text.font.italic = text.font.underline = true;
    text.format = QStringLiteral("#,##0.00");
    text.wordWrap = text.stretch = true;
    text.fill = QColor(0xee, 0xee, 0xee);
    text.frame = FrameLeft | FrameBottom;
    text.frameColor = Qt::blue;
    document.addItem(data, text);
    document.addItem(data, ReportItems::line(QPointF(0, 0), QPointF(0, 15), 0.5));
    document.addItem(data, ReportItems::frame(QRectF(40, 0, 20, 10)));
    // The picture is built with an empty source and then given a file, so the file path is what
    // the writer has to keep.
    ReportItem picture = ReportItems::picture(QRectF(60, 0, 20, 10), QString());
    picture.file = QStringLiteral("images/logo.png");
    picture.keepAspect = false;
    document.addItem(data, picture);
    document.addItem(data, ReportItems::checkBox(QRectF(80, 0, 5, 5), QStringLiteral("frxDM.F_flag")));
    document.addItem(bandOf(BandKind::Summary),
                     ReportItems::chart(QRectF(0, 0, 90, 15), ChartKind::Bars, QStringLiteral("frxDM"),
                                        QStringLiteral("F_name"), QStringLiteral("F_num")));
    ReportItem qr = ReportItems::barcode(QRectF(90, 0, 15, 15), QStringLiteral("frxDM.F_code"), BarcodeKind::QrCode);
    qr.showText = false;
    document.addItem(data, qr);
    return document.report();
}

}

TEST(ReportFormat, WhatTheDesignerSavesLoadsIdenticallyAndIsWrittenAlike)
{
    QTemporaryDir dir;
    ReportDocument document;
    const ReportTemplate built = everything(document);
    const QString path = dir.filePath(QStringLiteral("all.fr3"));
    QString reason;
    ASSERT_TRUE(document.saveAs(path, &reason)) << reason.toStdString();
    // A successful saveAs clears the modified flag.
    EXPECT_FALSE(document.isModified());

    ReportTemplate loaded;
    ASSERT_TRUE(ReportFormat::load(path, &loaded, &reason)) << reason.toStdString();
    // Equality after loading shows nothing was lost or altered; comparing a fresh write with the
    // file bytes shows that writing the same template gives the same output.
    EXPECT_TRUE(loaded == built);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReportFormat::write(loaded), file.readAll());
}

TEST(ReportFormat, IsReadableTextWithTheVersionAndWithoutDefaults)
{
    ReportDocument document;
    const int band = document.addBand(BandKind::PageHeader, 12);
    document.addItem(band, ReportItems::text(QRectF(0, 0, 50, 6), QStringLiteral("[sCurKHname]")));
    const QString text = QString::fromUtf8(ReportFormat::write(document.report()));
    // The header carries the format tag and version 1, each on its own line with a two-space
    // indent. Each item is written on one line, and settings left at their defaults do not appear
    // at all.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n  \"format\": \"dossara-report\",\n  \"format-version\": 1,\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "{\"kind\": \"text\", \"name\": \"Memo1\", \"left\": 0, \"top\": 0, \"width\": 50, \"height\": 6, \"text\": \"[sCurKHname]\"}")))
        << text.toStdString();
    // Both sCurKHname and memoDate are written under the custom-variable category with empty
    // values, although only sCurKHname appears in the report's text.
    EXPECT_TRUE(text.contains(QStringLiteral("{\"category\": \"自定义变量\", \"variables\": [{\"name\": \"sCurKHname\", \"value\": \"\"}, "
                                             "{\"name\": \"memoDate\", \"value\": \"\"}]}")));
}

TEST(ReportFormat, LaterVersionsLoadWhatTheyShareAndOtherFilesAreRefused)
{
    // Version 7 adds unknown keys (gutter, shading, glow), an unknown item kind and an unknown
    // band kind. The reader keeps the known values, drops the unknown item and band, and ignores
    // the unknown keys.
    const QByteArray later = R"({"format": "dossara-report", "format-version": 7, "title": "新",
        "page": {"paper": "A5", "gutter": 3},
        "bands": [{"kind": "pageHeader", "height": 9, "shading": "x", "items": [
            {"kind": "text", "name": "M", "left": 1, "top": 1, "width": 9, "height": 4, "text": "甲", "glow": true},
            {"kind": "hologram", "name": "H"}]},
          {"kind": "watermark", "height": 3}]})";
    ReportTemplate report;
    QString reason;
    ASSERT_TRUE(ReportFormat::read(later, &report, &reason));
    EXPECT_EQ(report.page.paper, QStringLiteral("A5"));
    ASSERT_EQ(report.bands.size(), 1);
    EXPECT_EQ(report.bands[0].height, 9);
    ASSERT_EQ(report.bands[0].items.size(), 1);
    EXPECT_EQ(report.bands[0].items[0].text, QStringLiteral("甲"));

    // Input that is not JSON fails and gives a reason; JSON whose format tag is not dossara-report
    // also fails.
    EXPECT_FALSE(ReportFormat::read("<?xml version=\"1.0\"?><report/>", &report, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(ReportFormat::read(R"({"format": "other"})", &report, &reason));
}

TEST(ReportDocument, EveryEditIsOneUndoStep)
{
    ReportDocument document;
    const ReportTemplate empty = document.report();
    // A new document uses 210 by 297 mm paper with 10 mm margins, which leaves a printable rect of
    // 190 by 277 mm.
    EXPECT_EQ(empty.page.paperSize(), QSizeF(210, 297));
    EXPECT_EQ(empty.page.printableRect(), QRectF(10, 10, 190, 277));

    const int band = document.addBand(BandKind::MasterData);
    const int item = document.addItem(band, ReportItems::text(QRectF(0, 0, 20, 5), QStringLiteral("甲")));
    document.setItemRect(band, item, QRectF(5, 1, 20, 5));
    document.setItemProperty(band, item, QStringLiteral("text"), QStringLiteral("乙"));
    const ReportTemplate edited = document.report();
    // Four steps: add band, add item, move, change text. Undo reverses them newest first, so four
    // undos give back the empty report and four redos give back the edited one.
    EXPECT_EQ(document.undoStack().count(), 4);

    document.undoStack().undo();
    EXPECT_EQ(document.report().bands[band].items[item].text, QStringLiteral("甲"));
    document.undoStack().undo();
    EXPECT_EQ(document.report().bands[band].items[item].rect, QRectF(0, 0, 20, 5));
    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_TRUE(document.report() == empty);
    for (int i = 0; i < 4; ++i)
        document.undoStack().redo();
    EXPECT_TRUE(document.report() == edited);
}

TEST(ReportDocument, BandsGoWhereTheirKindBelongs)
{
    ReportDocument document;
    document.addBand(BandKind::MasterData);
    document.addBand(BandKind::PageFooter);
    document.addBand(BandKind::PageHeader);
    document.addBand(BandKind::Summary);
    document.addBand(BandKind::ReportTitle);
    document.addBand(BandKind::GroupFooter);
    QVector<BandKind> kinds;
    for (const ReportBand& band : document.report().bands)
        kinds << band.kind;
    // Whatever the order of adding, bands sit as page header, report title, data, group footer,
    // summary and page footer.
    EXPECT_EQ(kinds, (QVector<BandKind>{BandKind::PageHeader, BandKind::ReportTitle, BandKind::MasterData,
                                        BandKind::GroupFooter, BandKind::Summary, BandKind::PageFooter}));
    // The group footer at index 3 moves up to index 2, ahead of the data band; the first band
    // cannot move up, so the call returns false.
    EXPECT_TRUE(document.moveBand(3, -1));
    EXPECT_EQ(document.report().bands[2].kind, BandKind::GroupFooter);
    EXPECT_FALSE(document.moveBand(0, -1));
}
