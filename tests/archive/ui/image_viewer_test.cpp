/*
 * Tests the picture viewer dialog and the GIF encoder. The fixture gives each test a temporary
 * program folder, scripted seams for file dialogs and messages, and one viewer. Tests set a
 * picture, trigger the viewer's actions by object name or press keys, and check the zoom level,
 * status fields, panel geometry, the dialog result and the files written. The GIF test encodes
 * several images and reads them back through Qt's GIF reader.
 */
#include "archive/ArchiveTexts.h"
#include "archive/ui/GifEncoder.h"
#include "archive/ui/PictureCodec.h"
#include "archive/ui/TfrmImageDisp.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"
#include "support/ui/WindowTools.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Builds a solid RGB32 image of the given size, red unless another colour is given.
QImage picture(int width, int height, QColor colour = QColor(200, 40, 40))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ImageViewerTest : public ::testing::Test {
protected:
    // Finds an action by object name; a misspelled name gives null.
    QAction* command(const char* name) { return viewer.findChild<QAction*>(QString::fromLatin1(name)); }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = program.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Encodes into memory through a QBuffer, so tests can write the bytes to a file or cut them
    // short first.
    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // Declared before the viewer, so the folder and seams are built first and the viewer is
    // destroyed first.
    TempProgram program{false};
    ScriptedSeams seams;
    TfrmImageDisp viewer;
};

TEST_F(ImageViewerTest, FifteenZoomLevelsFromFivePercentToTenTimes)
{
    viewer.setPicture("页.jpg", picture(400, 300));
    // A new picture starts at level 9, shown as 100%.
    EXPECT_EQ(viewer.zoomLevel(), 9);
    EXPECT_EQ(viewer.statusText(3), "100%");
    // Eight steps down from level 9 reach level 1, 5%, where zooming out is disabled; 400x300 at
    // 5% gives a 20x15 panel.
    for (int i = 0; i < 8; ++i)
        command("tbZoomOut")->trigger();
    EXPECT_EQ(viewer.zoomLevel(), 1);
    EXPECT_EQ(viewer.statusText(3), "5%");
    EXPECT_FALSE(command("tbZoomOut")->isEnabled());
    EXPECT_EQ(viewer.picturePanel()->size(), QSize(20, 15));

    QStringList shown;
    // Fourteen steps up from level 1 reach level 15, 1000%, where zooming in is disabled; 400x300
    // at 1000% gives 4000x3000.
    for (int i = 0; i < 14; ++i) {
        command("tbZoomIn")->trigger();
        shown << viewer.statusText(3);
    }
    EXPECT_EQ(shown, QStringList({"7%", "10%", "15%", "20%", "30%", "50%", "70%", "100%", "150%", "200%", "300%", "500%", "700%", "1000%"}));
    EXPECT_FALSE(command("tbZoomIn")->isEnabled());
    EXPECT_EQ(viewer.picturePanel()->size(), QSize(4000, 3000));

    command("tbOriginal")->trigger();
    EXPECT_EQ(viewer.statusText(3), "100%");
    EXPECT_TRUE(command("tbZoomIn")->isEnabled());
    EXPECT_TRUE(command("tbZoomOut")->isEnabled());
    // Status field 1 shows the name and field 2 the picture's own size.
    EXPECT_EQ(viewer.statusText(1), "页.jpg");
    EXPECT_EQ(viewer.statusText(2), "400x300");
}

TEST_F(ImageViewerTest, APictureLargerThanTheAreaInOneDirectionStartsAtZeroThereAndIsCentredInTheOther)
{
    viewer.resize(800, 600);
    showActive(viewer);
    viewer.setPicture("宽.bmp", picture(2000, 100));
    // Processing events lets the layout place the panel in the shown viewport.
    QCoreApplication::processEvents();
    const QRect panel = viewer.picturePanel()->geometry();
    const QSize area = viewer.imageArea()->viewport()->size();
    // 2000 pixels exceed the viewport width, so x is 0; 100 pixels fit its height, so y centres
    // the panel.
    EXPECT_EQ(panel.x(), 0);
    EXPECT_EQ(panel.y(), (area.height() - 100) / 2);
    EXPECT_EQ(panel.size(), QSize(2000, 100));
}

TEST_F(ImageViewerTest, SavingReturnsTheNameTextAndCancellingTheNameHandedIn)
{
    viewer.setPicture("第一页.jpg", picture(10, 10));
    // Accepting without loading returns the name handed to setPicture.
    viewer.accept();
    EXPECT_TRUE(viewer.result().saved);
    EXPECT_EQ(viewer.result().name, "第一页.jpg") << "saved without loading: the name handed in";

    // Loading a file of the same name shows its full path as name text, while the result name
    // keeps the same file name.
    const QString same = writeFile("第一页.jpg", encoded(picture(30, 20), "jpeg"));
    seams.files.answers = {same};
    command("tbLoad")->trigger();
    EXPECT_EQ(viewer.nameText(), same);
    EXPECT_EQ(QFileInfo(viewer.result().name).fileName(), "第一页.jpg") << "a file of the same name gives an equal name";
    EXPECT_EQ(viewer.picture().size(), QSize(30, 20));
    EXPECT_EQ(viewer.statusText(1), same);
    EXPECT_EQ(seams.files.requests[0].filter, PictureFormat::openFilter());

    // Rejecting returns the name handed in, not the loaded path.
    viewer.reject();
    EXPECT_FALSE(viewer.result().saved);
    EXPECT_EQ(viewer.result().name, "第一页.jpg");

    // Clearing leaves an empty name and a null picture, and export is disabled.
    command("tbClear")->trigger();
    viewer.accept();
    EXPECT_EQ(viewer.result().name, "");
    EXPECT_TRUE(viewer.result().picture.isNull());
    EXPECT_FALSE(command("tbExport")->isEnabled()) << "nothing to export";
}

TEST_F(ImageViewerTest, AFileThatIsNoWholePictureIsReportedAndChangesNothing)
{
    viewer.setPicture("原.bmp", picture(12, 8));
    // The first 500 bytes of a JPEG are not a whole picture; the empty PNG is not one either.
    const QString cut = writeFile("cut.jpg", encoded(picture(300, 300), "jpeg").left(500));
    const QString empty = writeFile("empty.png", QByteArray());
    seams.files.answers = {cut, empty, program.file("missing.png")};
    for (const QString& file : {cut, empty}) {
        seams.messages.clear();
        command("tbLoad")->trigger();
        // Each failure is one failure message quoting the native path, and the picture and name
        // stay as they were.
        EXPECT_EQ(seams.messages.texts(), QStringList({ArchiveTexts::pictureUnreadable(QDir::toNativeSeparators(file))}));
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
        EXPECT_EQ(viewer.picture().size(), QSize(12, 8));
        EXPECT_EQ(viewer.nameText(), "原.bmp") << "the name stays with the picture shown";
    }

    seams.messages.clear();
    // The third scripted answer names a file that does not exist; nothing is loaded and no message
    // is shown.
    command("tbLoad")->trigger();
    EXPECT_EQ(viewer.nameText(), "原.bmp") << "a file that is not there loads nothing";
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ImageViewerTest, ExportWritesThePictureAtItsOwnSizeInTheTypeOfTheChosenLine)
{
    viewer.setPicture("页.jpg", picture(64, 48));
    // Two zoom steps up show that export writes the picture at 64x48 regardless of zoom.
    command("tbZoomIn")->trigger();
    command("tbZoomIn")->trigger();
    struct Case {
        const char* chosen;
        int line;
        const char* written;
        const char* format;
    };
    const Case cases[] = {
        {"out1.jpg", 0, "out1.jpg", "jpeg"},
        {"out2.jpg", 1, "out2.bmp", "bmp"},
        {"out3", 2, "out3.gif", "gif"},
        {"out4.bmp", -1, "out4.bmp", "bmp"},
    };
    for (const Case& c : cases) {
        seams.files.answers = {program.file(c.chosen)};
        seams.files.chosenLines = {c.line};
        command("tbExport")->trigger();
        QImageReader reader(program.file(c.written));
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.written;
        const QImage written = reader.read();
        EXPECT_EQ(written.size(), QSize(64, 48)) << c.written << ": zoom does not matter";
    }
    EXPECT_EQ(seams.files.requests[0].filter, PictureFormat::exportFilter());
    EXPECT_TRUE(seams.messages.messages.empty());

    // A plain file named blocker stands where the folder should be, so the export cannot be
    // written and is reported.
    QFile blocker(program.file("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    seams.files.answers = {program.file("blocker/out.jpg")};
    seams.files.chosenLines = {0};
    command("tbExport")->trigger();
    EXPECT_EQ(seams.messages.texts(), QStringList({ArchiveTexts::fileNotWritten(QDir::toNativeSeparators(program.file("blocker/out.jpg")))}));
}

TEST_F(ImageViewerTest, KeysResetTheZoomScrollAndLeaveFullScreenOnly)
{
    viewer.resize(600, 400);
    // A 1200x1600 picture in a 600x400 window can be scrolled both ways.
    viewer.setPicture("页.jpg", picture(1200, 1600));
    showActive(viewer);
    command("tbZoomIn")->trigger();
    // After a further zoom step, Space, Backspace and Slash each bring the zoom back to level 9.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Slash}) {
        command("tbZoomIn")->trigger();
        QTest::keyClick(viewer.imageArea()->viewport(), key);
        EXPECT_EQ(viewer.zoomLevel(), 9) << key;
    }
    QTest::keyClick(viewer.imageArea()->viewport(), Qt::Key_PageDown);
    EXPECT_GT(viewer.imageArea()->verticalScrollBar()->value(), 0);
    QTest::keyClick(viewer.imageArea()->viewport(), Qt::Key_Right);
    EXPECT_GT(viewer.imageArea()->horizontalScrollBar()->value(), 0);

    // Escape acts only in full screen; otherwise the viewer stays open.
    QTest::keyClick(viewer.imageArea()->viewport(), Qt::Key_Escape);
    EXPECT_TRUE(viewer.isVisible()) << "Esc outside full screen does nothing";

    // Full screen hides the tool bar and status bar; Escape brings them and the menu bar back.
    command("tbFullScreen")->trigger();
    EXPECT_TRUE(viewer.isFullScreenMode());
    EXPECT_FALSE(viewer.findChild<QToolBar*>()->isVisible());
    EXPECT_FALSE(viewer.findChild<QStatusBar*>()->isVisible());
    QTest::keyClick(viewer.imageArea()->viewport(), Qt::Key_Escape);
    EXPECT_FALSE(viewer.isFullScreenMode());
    EXPECT_TRUE(viewer.findChild<QToolBar*>()->isVisible());
    EXPECT_TRUE(viewer.findChild<QMenuBar*>()->isVisible());
    EXPECT_TRUE(viewer.isVisible());
}

// What the GIF encoder writes reads back, through the platform's reader, as the picture it was given.
TEST(GifEncoder, ThePictureReadsBackPixelForPixel)
{
    // Seeded noise with six levels per channel, 216 possible colours, repeats the same image on
    // each run.
    QImage noise(300, 200, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(random.bounded(6) * 51, random.bounded(6) * 51, random.bounded(6) * 51));
    }
    QImage twoColours = picture(17, 5, Qt::white);
    twoColours.setPixel(3, 2, qRgb(0, 0, 0));
    const QImage cases[] = {picture(1, 1), twoColours, noise, picture(640, 480, QColor(10, 20, 30))};
    for (const QImage& original : cases) {
        QByteArray bytes = encodeGif(original);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        ASSERT_EQ(read.size(), original.size());
        // The expected image goes through Qt's 8-bit indexed conversion, so the comparison uses
        // the same palette reduction a GIF needs.
        const QImage expected = original.convertToFormat(QImage::Format_Indexed8).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read, expected) << original.width() << "x" << original.height();
    }
    // A null image encodes to no bytes.
    EXPECT_TRUE(encodeGif(QImage()).isEmpty());
}

}
