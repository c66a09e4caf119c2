/*
 * Tests of the report designer and preview windows, run against a ReportEngine whose "frxDM"
 * source is bound to a fake row source of generated codes and names. Each test builds a designer
 * or preview over that engine and drives it through actions, signals, key clicks and property
 * edits. It then checks the edited document, the saved template, what a separate engine prints
 * from that file and the messages recorded by the fixture's seams. settle() flushes queued events
 * after each UI step, so document changes are visible before they are checked.
 */
#include "ReportWindowsFixture.h"

#include "reports/ui/DataTree.h"
#include "reports/ui/PropertyEditor.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreview.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportItems.h"
#include "reports/engine/RowSource.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

// Row source of two fields. Field 0 is "DA" followed by the one-based row number, zero-padded to
// five digits, and field 1 is the name text with the same number; row 0 gives "DA00001".
class Codes : public RowSource {
public:
    explicit Codes(int count) : m_count(count) {}
    int fieldCount() const override { return 2; }
    QString fieldName(int field) const override { return field == 0 ? QStringLiteral("F_code") : QStringLiteral("F_name"); }
    int rowCount() const override { return m_count; }
    QVariant value(int row, int field) const override
    {
        // The arguments (row + 1, 5, 10, '0') set width 5, base 10 and zero fill, so row index
        // 2998 gives "DA02999" and a name ending in 2999.
        return field == 0 ? QStringLiteral("DA%1").arg(row + 1, 5, 10, QLatin1Char('0')) : QStringLiteral("合同%1").arg(row + 1);
    }

private:
    int m_count;
};

class DesignerTest : public ReportWindowsTest {
protected:
    // Three rows, so a master data band over "frxDM" prints exactly three lines in the save test.
    DesignerTest() : rows(3)
    {
        // The source is bound by pointer. Members are destroyed in reverse order of declaration,
        // so engine goes before the rows it points at.
        engine.sources().bind(QStringLiteral("frxDM"), &rows);
        engine.resetVariables();
    }
    void settle() { QApplication::processEvents(); }
    void trigger(ReportDesigner& designer, const char* action)
    {
        // Looks the action up by object name, the way a menu or toolbar would reach it, then lets
        // the queued updates apply.
        designer.findChild<QAction*>(QLatin1String(action))->trigger();
        settle();
    }

    Codes rows;
    ReportEngine engine;
};

}

TEST_F(DesignerTest, AMissingTemplateOpensAnEmptyA4PageAndTheTreeOffersFieldsAndVariables)
{
    // Loads a template name with no file behind it, so the designer starts from an empty report
    // rather than a loaded one.
    engine.loadTemplate(QStringLiteral("frNoSuch"));
    engine.resetVariables();
    ReportDesigner designer(engine, program.file(QStringLiteral("Qr/frNoSuch.fr3")));
    EXPECT_TRUE(designer.isModal());
    EXPECT_TRUE(designer.document().report().bands.isEmpty());
    // An A4 page of 210 by 297 with 10 margins on every side leaves 190 by 277 printable, starting
    // at (10, 10).
    EXPECT_EQ(designer.document().report().page.printableRect(), QRectF(10, 10, 190, 277));
    const QTreeWidget* tree = designer.dataTree();
    const auto fields = tree->findItems(QStringLiteral("F_code"), Qt::MatchRecursive);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(DataTree::expressionOf(fields[0]), QStringLiteral("[frxDM.F_code]"));
    EXPECT_EQ(tree->findItems(QStringLiteral("自定义变量"), Qt::MatchRecursive).size(), 1);
    const auto company = tree->findItems(QStringLiteral("sCurKHname"), Qt::MatchRecursive);
    ASSERT_EQ(company.size(), 1);
    EXPECT_EQ(DataTree::expressionOf(company[0]), QStringLiteral("[sCurKHname]"));
}

TEST_F(DesignerTest, EditsWithMouseKeysAndPropertiesUndoAndSaveWhatTheEnginePrints)
{
    const QString path = program.file(QStringLiteral("Qr/frDesigned.fr3"));
    ReportDesigner designer(engine, path);
    designer.show();
    settle();
    // The new master data band takes "frxDM" as its source, which is the only source the fixture
    // binds.
    designer.insertBand(BandKind::MasterData);
    settle();
    EXPECT_EQ(designer.document().report().bands[0].source, QStringLiteral("frxDM"));
    // Emitting the canvas signal directly stands in for a drag and drop of the field expression at
    // (5, 0.5) on band 0.
    Q_EMIT designer.canvas()->textDropped(0, -1, QPointF(5, 0.5), QStringLiteral("[frxDM.F_code]"));
    settle();
    ASSERT_EQ(designer.document().report().bands[0].items.size(), 1);
    // The dropped item becomes the selection (band 0, item 0), so the property edit and keys below
    // act on it.
    EXPECT_EQ(designer.canvas()->selection(), (DesignCanvas::Selection{0, 0}));

    designer.properties()->edit(QStringLiteral("text"), QStringLiteral("编号 [frxDM.F_code]"));
    settle();
    designer.canvas()->setFocus();
    QTest::keyClick(designer.canvas(), Qt::Key_Right);
    QTest::keyClick(designer.canvas(), Qt::Key_Down, Qt::ShiftModifier);
    settle();
    const ReportItem& item = designer.document().report().bands[0].items[0];
    EXPECT_EQ(item.text, QStringLiteral("编号 [frxDM.F_code]"));
    EXPECT_EQ(item.rect, QRectF(5.5, 0.5, 30, 5.5));

    // Undo goes back in reverse order. The first two steps undo the resize and the move, restoring
    // (5, 0.5, 30, 5), and the third restores the dropped text.
    trigger(designer, "actionUndo");
    trigger(designer, "actionUndo");
    EXPECT_EQ(designer.document().report().bands[0].items[0].rect, QRectF(5, 0.5, 30, 5));
    trigger(designer, "actionUndo");
    EXPECT_EQ(designer.document().report().bands[0].items[0].text, QStringLiteral("[frxDM.F_code]"));
    // Three redos reapply the text edit, the move and the resize, in that order.
    trigger(designer, "actionRedo");
    trigger(designer, "actionRedo");
    trigger(designer, "actionRedo");
    EXPECT_EQ(designer.document().report().bands[0].items[0].rect, QRectF(5.5, 0.5, 30, 5.5));

    EXPECT_TRUE(designer.save());
    ReportEngine printing;
    ASSERT_EQ(printing.loadFile(path), ReportEngine::Load::Loaded);
    // A separate engine loading the saved file must get a report equal to the designer's, and
    // printing it over the three rows fills in each code.
    EXPECT_TRUE(printing.report() == designer.document().report());
    printing.sources().bind(QStringLiteral("frxDM"), &rows);
    EXPECT_EQ(textsOf(*printing.prepare()),
              (QStringList{QStringLiteral("编号 DA00001"), QStringLiteral("编号 DA00002"), QStringLiteral("编号 DA00003")}));
    EXPECT_FALSE(designer.document().isModified());
}

TEST_F(DesignerTest, DeletingAndClosingWithChangesAsksToSave)
{
    const QString path = program.file(QStringLiteral("Qr/frAsk.fr3"));
    ReportDesigner designer(engine, path);
    designer.insertBand(BandKind::PageHeader);
    designer.insertItem(ItemKind::Barcode);
    settle();
    EXPECT_EQ(designer.document().report().bands[0].items[0].kind, ItemKind::Barcode);
    // The inserted barcode is the selection, so deleting it empties the band but leaves the band
    // itself.
    designer.deleteSelected();
    settle();
    EXPECT_TRUE(designer.document().report().bands[0].items.isEmpty());
    // The "Yes" answer is queued before reject() so the save question is answered; the file on
    // disk then holds the one page header band.
    seams.messages.answers.push_back(MessYes);
    designer.reject();
    ASSERT_EQ(seams.messages.texts(), QStringList{QStringLiteral("报表已修改，是否保存？")});
    ReportTemplate saved;
    QString reason;
    ASSERT_TRUE(ReportFormat::load(path, &saved, &reason));
    EXPECT_EQ(saved.bands.size(), 1);
}

TEST_F(DesignerTest, ThePreviewShowsTheFirstPagesFirstFindsTextsAndExports)
{
    // 3000 rows, enough that preparation spans several pages and the preview can open before the
    // last page is ready.
    Codes many(3000);
    ReportDocument document;
    const int band = document.addBand(BandKind::MasterData, 6);
    document.setBandProperty(band, QStringLiteral("source"), QStringLiteral("frxDM"));
    document.addItem(band, ReportItems::text(QRectF(0, 0, 60, 6), QStringLiteral("[frxDM.F_code] [frxDM.F_name]")));
    engine.setReport(document.report());
    engine.sources().bind(QStringLiteral("frxDM"), &many);

    ReportPreview preview(engine);
    EXPECT_FALSE(preview.isPrepared()) << "the window opens before all pages are ready";
    EXPECT_GE(preview.report().pageCount(), 2);
    // Searching for a name on one of the last rows forces the remaining pages to be prepared.
    EXPECT_TRUE(preview.findNext(QStringLiteral("合同2999")));
    EXPECT_TRUE(preview.isPrepared());
    EXPECT_FALSE(preview.findNext(QStringLiteral("不存在的文字")));
    // A failed search shows exactly one message quoting the text that was sought.
    EXPECT_EQ(seams.messages.texts(), QStringList{QStringLiteral("没有找到“不存在的文字”。")});

    // File dialog answers are used in call order, so the pdf export gets the first path and the
    // csv export the second.
    seams.files.answers.push_back(program.file(QStringLiteral("temp/list.pdf")));
    seams.files.answers.push_back(program.file(QStringLiteral("temp/list.csv")));
    preview.exportAs(QStringLiteral("pdf"));
    preview.exportAs(QStringLiteral("csv"));
    EXPECT_TRUE(QFile::exists(program.file(QStringLiteral("temp/list.pdf"))));
    // At least 10 bytes per row over the 3000 rows shows that every row was exported, not just the
    // prepared pages.
    EXPECT_GT(QFile(program.file(QStringLiteral("temp/list.csv"))).size(), 3000 * 10);
    // Still only the message from the failed search, so neither export reported anything.
    EXPECT_EQ(seams.messages.messages.size(), 1u);
}
