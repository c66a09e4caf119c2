/*
 * Tests the scanned-picture kind of the detail area: tiles built from t_TPrec rows, adding
 * pictures from files, renaming and deleting them, and viewing or replacing one in TfrmImageDisp.
 * A tile is made only for a row whose bytes decode; unreadable rows are reported and skipped, so
 * tiles find their rows by id, not by position. GIF rows get a placeholder tile, and a GIF file is
 * never stored. The fixture's file seam answers the open dialog with paths written under the
 * program's scans folder, and answerName scripts the picture name dialog. Database triggers force
 * failures to check the reports and that rows and tiles stay unchanged.
 */
#include "main/ui/DetailFixture.h"

#include "archive/ArchiveTexts.h"
#include "archive/ui/GifEncoder.h"
#include "archive/ui/PictureCodec.h"
#include "archive/ui/TfrmImageDisp.h"
#include "db/RecordChecks.h"
#include "db/ui/TDLGeditCurList.h"
#include "main/DetailTexts.h"
#include "main/ui/TileImages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

class ImageTilesTest : public DetailPaneTest {
protected:
    void showImagesOfOneArchive()
    {
        showWindow();
        chooseKind("档案扫描");
    }
    // The tile icon is drawn at 80×80 and converted to RGB32, so pixels compare directly with qRgb
    // values.
    QImage tileImage(int index) const { return tiles()->item(index)->icon().pixmap(80, 80).toImage().convertToFormat(QImage::Format_RGB32); }
    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < tiles()->count(); ++i)
            texts << tiles()->item(i)->text();
        return texts;
    }
    // The tile is both made current and selected; the rename, delete and modify commands report a
    // missing tile when no tile is selected.
    void selectTile(int index)
    {
        tiles()->setCurrentRow(index);
        tiles()->item(index)->setSelected(true);
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = program.file(QStringLiteral("scans/") + name);
        // The folder is created first so the write can open the file; a failed open is recorded
        // but the path is still returned.
        QDir().mkpath(program.file(QStringLiteral("scans")));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The picture name dialog answered with a text, or cancelled when empty.
    void answerName(const QString& name, QString* proposed = nullptr)
    {
        // Optionally records the text the dialog opened with, then either types the name and
        // accepts, or rejects when the name is empty.
        whenModal<TDLGeditCurList>([name, proposed](TDLGeditCurList& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("edtValue"));
            if (proposed)
                *proposed = box->text();
            if (name.isEmpty()) {
                dialog.reject();
                return;
            }
            box->setText(name);
            dialog.accept();
        });
    }
    qint64 pictures() { return data.integerValue("select count(*) from t_TPrec"); }
    QByteArray storedPicture(qint64 id)
    {
        DataSet rows;
        data.connection().load("select F_HTimage from t_TPrec where F_ID = :id", rows, {{"id", id}});
        // Reads the picture bytes of the single row found, with no decoding.
        return rows.bytes(0, 0);
    }
};

TEST_F(ImageTilesTest, APictureTwiceAsWideAsHighFillsA63By32AreaSixteenPixelsDown)
{
    addArchive({.code = "A1", .name = "甲"});
    // A 200×100 picture keeps its 2:1 ratio inside the tile. It fills x 8 to 70 and y 24 to 55,
    // that is 63 by 32 pixels.
    addPicture(1, "横幅", ".bmp", encoded(picture(200, 100, Qt::blue), "bmp"));
    showImagesOfOneArchive();
    ASSERT_EQ(tiles()->count(), 1);
    const QImage tile = tileImage(0);
    const QRgb blue = qRgb(0, 0, 255);
    EXPECT_EQ(tile.pixel(8, 24), blue);
    EXPECT_EQ(tile.pixel(70, 55), blue);
    // The row just above the area is the grey of a sunken frame, and its right and bottom edges
    // are white.
    EXPECT_NE(tile.pixel(8, 23), blue) << "above the area: the sunken frame";
    EXPECT_EQ(tile.pixel(8, 23), qRgb(128, 128, 128));
    EXPECT_EQ(tile.pixel(71, 40), qRgb(255, 255, 255));
    EXPECT_EQ(tile.pixel(40, 56), qRgb(255, 255, 255));
    // The tile's outer frame is white at the top left and grey at the bottom right, and the list's
    // grid cell is 90×120.
    EXPECT_EQ(tile.pixel(0, 0), qRgb(255, 255, 255)) << "the raised frame of the tile";
    EXPECT_EQ(tile.pixel(79, 79), qRgb(128, 128, 128));
    EXPECT_EQ(captions(), QStringList({"横幅"}));
    EXPECT_EQ(tiles()->gridSize(), QSize(90, 120));
}

TEST_F(ImageTilesTest, AGifRowShowsThePlaceholder)
{
    addArchive({.code = "A1", .name = "甲"});
    // The stored bytes are no GIF at all, yet no message appears: a .GIF row shows the placeholder
    // drawn in the button colour without its bytes being decoded.
    addPicture(1, "动画", ".GIF", "whatever is stored");
    showImagesOfOneArchive();
    ASSERT_EQ(tiles()->count(), 1);
    EXPECT_EQ(tileImage(0), TileImages::gifPlaceholder(tiles()->palette().color(QPalette::Button)));
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ImageTilesTest, RowsThatHoldNoWholePictureAreReportedWhileTheOthersGetTheirTiles)
{
    addArchive({.code = "A1", .name = "甲"});
    const QByteArray jpeg = encoded(picture(300, 400), "jpeg");
    const QByteArray bmp = encoded(picture(30, 40), "bmp");
    const QByteArray tiff = encoded(picture(30, 40), "tiff");
    const qint64 good = addPicture(1, "好", ".jpg", jpeg);
    // Garbage, cut JPEG, BMP and TIFF data and an empty row are each reported, in row order, by
    // name plus extension, as failures.
    addPicture(1, "乱码", ".jpg", "this is no picture at all");
    addPicture(1, "半截", ".jpeg", jpeg.left(jpeg.size() / 2));
    addPicture(1, "半截位图", ".bmp", bmp.left(bmp.size() - 10));
    addPicture(1, "空", ".png", QByteArray());
    addPicture(1, "半截TIFF", ".tif", tiff.left(tiff.size() / 2));
    const qint64 png = addPicture(1, "扫描", ".png", encoded(picture(40, 30), "png"));
    const qint64 tif = addPicture(1, "传真", ".TIFF", tiff);
    showImagesOfOneArchive();
    QStringList expected;
    for (const char* name : {"乱码.jpg", "半截.jpeg", "半截位图.bmp", "空.png", "半截TIFF.tif"})
        expected << ArchiveTexts::pictureUnreadable(QString::fromUtf8(name));
    EXPECT_EQ(seams.messages.texts(), expected);
    for (const RecordedMessage& message : seams.messages.messages)
        EXPECT_EQ(message.kind, MessFailure);
    EXPECT_EQ(ArchiveTexts::pictureUnreadable("a.jpg"), "读取文件：a.jpg时发生错误！\r该文件不是标准格式的文件，或者该文件已经被损坏！");
    // Only the three readable rows get tiles, in row order; an extension in capitals such as .TIFF
    // is read too.
    EXPECT_EQ(tiles()->tileIds(), (QVector<qint64>{good, png, tif}));
    EXPECT_EQ(captions(), QStringList({"好", "扫描", "传真"}));
}

// A selected tile finds its own row, not the row at its position, when a row before it has no tile.
TEST_F(ImageTilesTest, ATileAfterAnUnreadableRowActsOnItsOwnPicture)
{
    addArchive({.code = "A1", .name = "甲"});
    // The unreadable first row gets no tile, so tile 0 is the second row. Delete must name and
    // remove that row and leave 坏 stored.
    addPicture(1, "坏", ".jpg", "broken");
    const qint64 second = addPicture(1, "第二张", ".bmp", encoded(picture(20, 20), "bmp"));
    showImagesOfOneArchive();
    ASSERT_EQ(tiles()->count(), 1);
    selectTile(0);
    seams.messages.clear();
    seams.messages.answers = {MessYes};
    action("Action903")->trigger();
    EXPECT_EQ(seams.messages.texts().value(0), "真的要删除当前图片 “第二张”吗？");
    EXPECT_EQ(rowTexts(data.connection(), "select F_FileName from t_TPrec"), QStringList({"坏"}));
    EXPECT_EQ(data.integerValue("select count(*) from t_TPrec where F_ID = :id", {{"id", second}}), 0);
}

TEST_F(ImageTilesTest, APictureFileIsAddedAsItIsUnderTheNameTyped)
{
    addArchive({.code = "A1", .name = "甲"});
    addArchive({.code = "A2", .name = "乙"});
    showWindow();
    // The picture goes to the second archive, whose key is 2.
    selectArchive(1);
    chooseKind("档案扫描");
    const QByteArray jpeg = encoded(picture(120, 80), "jpeg");
    seams.files.answers = {writeFile("page.one.JPG", jpeg)};
    QString proposed;
    answerName("  第一页 ", &proposed);
    action("Action901")->trigger();
    // The name dialog proposes the file name up to its first dot, so page.one.JPG gives "page".
    EXPECT_EQ(proposed, "page") << "the file's name up to its first dot";
    ASSERT_FALSE(seams.files.requests.empty());
    EXPECT_EQ(seams.files.requests[0].filter, PictureFormat::openFilter());
    // The typed name is stored with its spaces and the extension keeps its case. The bytes are
    // stored unchanged, not re-encoded.
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_FileName,F_FileExt from t_TPrec"), QStringList({"2|  第一页 |.JPG"}));
    EXPECT_EQ(storedPicture(lastId("t_TPrec")), jpeg);
    EXPECT_EQ(captions(), QStringList({"  第一页 "}));

    // PNG and TIFF files are stored in their own format as well.
    for (const char* name : {"scan.png", "fax.tiff"}) {
        const QByteArray bytes = encoded(picture(50, 70), QString::fromLatin1(name).endsWith("png") ? "png" : "tiff");
        seams.files.answers = {writeFile(name, bytes)};
        answerName(QString::fromLatin1(name));
        action("Action901")->trigger();
        EXPECT_EQ(storedPicture(lastId("t_TPrec")), bytes) << "stored in its own format: " << name;
    }
    EXPECT_EQ(columnTexts(data.connection(), "select F_FileExt from t_TPrec order by F_ID"), QStringList({".JPG", ".png", ".tiff"}));
    EXPECT_EQ(tiles()->count(), 3);
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ImageTilesTest, AddingEndsQuietlyWhenCancelledAndSaysWhyWhenTheFileIsNoPicture)
{
    addArchive({.code = "A1", .name = "甲"});
    showImagesOfOneArchive();
    // Without a scripted file answer the open dialog counts as cancelled, and the command ends
    // quietly.
    action("Action901")->trigger();
    seams.files.answers = {writeFile("a.bmp", encoded(picture(10, 10), "bmp"))};
    // Rejecting the name dialog also ends without a row or a message.
    answerName(QString());
    action("Action901")->trigger();
    EXPECT_EQ(pictures(), 0);
    EXPECT_TRUE(seams.messages.messages.empty());

    for (const QString& unreadable : {writeFile("cut.jpg", encoded(picture(100, 100), "jpeg").left(300)), writeFile("empty.bmp", QByteArray())}) {
        seams.messages.clear();
        seams.files.answers = {unreadable};
        action("Action901")->trigger();
        // A cut JPEG and an empty file are refused, with the path in native separators.
        EXPECT_EQ(seams.messages.texts(), QStringList({ArchiveTexts::pictureUnreadable(QDir::toNativeSeparators(unreadable))}));
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
        EXPECT_EQ(pictures(), 0);
    }

    seams.messages.clear();
    // A GIF file is refused by its extension, with the type named in the message.
    seams.files.answers = {writeFile("anim.gif", "GIF89a")};
    action("Action901")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({DetailTexts::pictureTypeNotStored(".gif")}));
    EXPECT_EQ(pictures(), 0);

    seams.messages.clear();
    seams.files.answers = {writeFile("b.bmp", encoded(picture(10, 10), "bmp"))};
    // A 51-character name exceeds the 50-character limit, and the field is named in the message.
    answerName(QString(51, QChar(u'名')));
    action("Action901")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({RecordChecks::tooWideMessage("图片名称", 50)}));
    EXPECT_EQ(pictures(), 0);
}

TEST_F(ImageTilesTest, FailuresToAddRenameOrDeleteAPictureAreReported)
{
    addArchive({.code = "A1", .name = "甲"});
    addPicture(1, "原名", ".bmp", encoded(picture(10, 10), "bmp"));
    showImagesOfOneArchive();
    // Triggers abort every insert, update and delete on t_TPrec, so all three commands fail at the
    // write.
    data.connection().execute("create trigger no_insert before insert on t_TPrec begin select raise(abort, 'no'); end");
    data.connection().execute("create trigger no_update before update on t_TPrec begin select raise(abort, 'no'); end");
    data.connection().execute("create trigger no_delete before delete on t_TPrec begin select raise(abort, 'no'); end");

    seams.files.answers = {writeFile("a.bmp", encoded(picture(10, 10), "bmp"))};
    answerName("新图");
    action("Action901")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOperationFailed}));
    EXPECT_EQ(tiles()->count(), 1);

    seams.messages.clear();
    selectTile(0);
    answerName("改名");
    action("Action907")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOperationFailed}));
    EXPECT_EQ(captions(), QStringList({"原名"}));

    seams.messages.clear();
    seams.messages.answers = {MessYes};
    action("Action903")->trigger();
    // The delete question comes first, so the failure is the second message; the row and its tile
    // stay.
    EXPECT_EQ(seams.messages.texts().value(1), DataMessages::kDeleteFailed);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(tiles()->count(), 1);
}

TEST_F(ImageTilesTest, RenamingAndDeletingNeedARowAndASelectedTile)
{
    addArchive({.code = "A1", .name = "甲"});
    showImagesOfOneArchive();
    // On a page with no picture rows, each command gives its own failure message.
    const std::tuple<const char*, QString, int> empty[] = {
        {"Action907", DetailTexts::kNoPictureToRename, MessFailure},
        {"Action903", DetailTexts::kNoPictureToDelete, MessFailure},
        {"Action902", DetailTexts::nothingToModify(2), MessFailure},
    };
    for (const auto& [command, text, kind] : empty) {
        seams.messages.clear();
        action(command)->trigger();
        ASSERT_EQ(seams.messages.messages.size(), 1u) << command;
        EXPECT_EQ(seams.messages.messages[0].text, text);
        EXPECT_EQ(seams.messages.messages[0].kind, kind);
    }

    const qint64 id = addPicture(1, "原名", ".bmp", encoded(picture(10, 10), "bmp"));
    // Switching pages away and back rebuilds the tiles with none selected, so each command reports
    // the missing selection instead.
    chooseKind("档案附件");
    chooseKind("档案扫描");
    const std::pair<const char*, QString> unselected[] = {
        {"Action907", DetailTexts::kNoTileToRename}, {"Action903", DetailTexts::kNoTileToDelete}, {"Action902", DetailTexts::kNoTileToModify}};
    for (const auto& [command, text] : unselected) {
        seams.messages.clear();
        action(command)->trigger();
        EXPECT_EQ(seams.messages.texts(), QStringList({text})) << command;
    }

    seams.messages.clear();
    selectTile(0);
    QString proposed;
    answerName("新名", &proposed);
    action("Action907")->trigger();
    // Renaming proposes the current name, stores the new one and updates the caption in place.
    EXPECT_EQ(proposed, "原名");
    EXPECT_EQ(data.textValue("select F_FileName from t_TPrec where F_ID = :id", {{"id", id}}), "新名");
    EXPECT_EQ(captions(), QStringList({"新名"}));
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ImageTilesTest, TheViewerShowsThePictureAndItsReplacementIsStored)
{
    addArchive({.code = "A1", .name = "甲"});
    const qint64 id = addPicture(1, "第一页", ".jpg", encoded(picture(60, 40), "jpeg"));
    showImagesOfOneArchive();
    selectTile(0);

    QString shownName;
    QSize shownSize;
    whenModal<TfrmImageDisp>([&](TfrmImageDisp& viewer) {
        shownName = viewer.nameText();
        shownSize = viewer.picture().size();
        // The viewer gets the name with its extension and the decoded picture, then is rejected.
        viewer.reject();
    });
    action("Action902")->trigger();
    EXPECT_EQ(shownName, "第一页.jpg");
    EXPECT_EQ(shownSize, QSize(60, 40));

    whenModal<TfrmImageDisp>([](TfrmImageDisp& viewer) { viewer.accept(); });
    action("Action902")->trigger();
    // Accepting without loading anything stores nothing, and the row keeps its name and extension.
    EXPECT_EQ(rowTexts(data.connection(), "select F_FileName,F_FileExt from t_TPrec"), QStringList({"第一页|.jpg"}))
        << "saved without loading: the name handed in comes back and nothing is stored";

    // The replacement file's name is cut at its first dot, so the row becomes 替换 with extension
    // .png.
    seams.files.answers = {writeFile("替换.页.png", encoded(picture(30, 50, Qt::red), "png"))};
    whenModal<TfrmImageDisp>([](TfrmImageDisp& viewer) {
        viewer.loadFile();
        viewer.accept();
    });
    // The layout is forced so the item rectangle is valid. A click selects the tile and a
    // double-click opens the viewer.
    tiles()->doItemsLayout();
    const QPoint tile = tiles()->visualItemRect(tiles()->item(0)).center();
    QTest::mouseClick(tiles()->viewport(), Qt::LeftButton, {}, tile);
    QTest::mouseDClick(tiles()->viewport(), Qt::LeftButton, {}, tile);
    EXPECT_EQ(rowTexts(data.connection(), "select F_FileName,F_FileExt from t_TPrec"), QStringList({"替换|.png"}));
    // The stored bytes decode as PNG with the new size and colour, and the same tile is selected
    // again after the tiles are rebuilt.
    const QImage stored = PictureCodec::decode(storedPicture(id), PictureFormat::Kind::Png);
    EXPECT_EQ(stored.size(), QSize(30, 50));
    EXPECT_EQ(stored.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(tiles()->selectedId(), id) << "the same tile is selected again";
}

TEST_F(ImageTilesTest, AClearedPictureOrOneOfATypeNotStoredLeavesTheRowAsItWas)
{
    addArchive({.code = "A1", .name = "甲"});
    const QByteArray original = encoded(picture(60, 40), "jpeg");
    const qint64 id = addPicture(1, "第一页", ".jpg", original);
    showImagesOfOneArchive();
    selectTile(0);
    whenModal<TfrmImageDisp>([](TfrmImageDisp& viewer) {
        // A cleared picture is refused with its own message, and the row's name, extension and
        // bytes stay as they were.
        viewer.clearPicture();
        viewer.accept();
    });
    action("Action902")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({DetailTexts::kClearedPictureNotStored}));
    EXPECT_EQ(rowTexts(data.connection(), "select F_FileName,F_FileExt from t_TPrec"), QStringList({"第一页|.jpg"}));
    EXPECT_EQ(storedPicture(id), original);

    seams.messages.clear();
    // A GIF loaded in the viewer is refused by type and leaves the stored JPEG untouched.
    seams.files.answers = {writeFile("动画.gif", encodeGif(picture(8, 8)))};
    whenModal<TfrmImageDisp>([](TfrmImageDisp& viewer) {
        viewer.loadFile();
        viewer.accept();
    });
    action("Action902")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({DetailTexts::pictureTypeNotStored(".gif")}));
    EXPECT_EQ(rowTexts(data.connection(), "select F_FileName,F_FileExt from t_TPrec"), QStringList({"第一页|.jpg"}));
    EXPECT_EQ(storedPicture(id), original);
}

}
