/*
 * Tests PictureFormat: which decoding kind a file name's extension selects, which extensions count
 * as stored types, the filter strings of the open and export dialogs and how export filter lines
 * map to kinds and extensions, and whether a byte array holds a complete picture. Two helpers
 * build minimal JPEG and bitmap data byte by byte, so completeness can be checked against cut
 * copies. It also checks how Utilities splits a path into its extension and the name before the
 * first dot.
 */
#include "archive/PictureFormat.h"
#include "db/Utilities.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

using Kind = PictureFormat::Kind;

TEST(PictureFormat, TheExtensionTellsHowTheBytesAreDecoded)
{
    // Matching ignores case and uses the text from the last dot. A name with no dot, including jpg
    // on its own, and an unknown extension such as .pcx both fall back to Bitmap.
    const std::pair<const char*, Kind> cases[] = {
        {".jpg", Kind::Jpeg},   {"scan.JPEG", Kind::Jpeg}, {".gif", Kind::Gif},   {"a.Png", Kind::Png},
        {".tif", Kind::Tiff},   {"b.TIFF", Kind::Tiff},    {".bmp", Kind::Bitmap}, {".pcx", Kind::Bitmap},
        {"", Kind::Bitmap},     {"jpg", Kind::Bitmap},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(PictureFormat::ofName(name), kind) << name;
    for (const char* stored : {".bmp", ".JPG", ".jpeg", ".png", ".tif", ".Tiff"})
        EXPECT_TRUE(PictureFormat::isStoredType(stored)) << stored;
    // The stored types are narrower than the decodable ones: .gif is recognised as Gif but is not
    // a stored type.
    for (const char* other : {".gif", ".pcx", "", "bmp"})
        EXPECT_FALSE(PictureFormat::isStoredType(other)) << other;
}

TEST(PictureFormat, TheDialogsOfferTheClassicTypesFirstAndExportJpegBmpGif)
{
    EXPECT_TRUE(PictureFormat::openFilter().startsWith(
        "Image Files (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg;|Bitmap Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Bitmap Files (*.bmp;)|*.bmp|"));
    EXPECT_TRUE(PictureFormat::openFilter().contains("*.png") && PictureFormat::openFilter().contains("*.tiff"));
    EXPECT_EQ(PictureFormat::exportFilter(),
              "Bitmap Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Bitmap Files (*.bmp;)|*.bmp|Bitmap Files (*.gif;)|*.gif");
    // Export line indexes follow the order of exportFilter: 0 is JPEG, 1 is bitmap and 2 is GIF.
    const std::tuple<int, Kind, const char*> lines[] = {{0, Kind::Jpeg, ".jpg"}, {1, Kind::Bitmap, ".bmp"}, {2, Kind::Gif, ".gif"}};
    for (const auto& [line, kind, extension] : lines) {
        EXPECT_EQ(PictureFormat::exportKind(line), kind);
        EXPECT_EQ(PictureFormat::exportExtension(line), extension);
    }
    EXPECT_EQ(PictureFormat::exportLineOf("/x/a.BMP"), 1);
    EXPECT_EQ(PictureFormat::exportLineOf("/x/a.gif"), 2);
    EXPECT_EQ(PictureFormat::exportLineOf("/x/a.jpeg"), 0);
    EXPECT_EQ(PictureFormat::exportLineOf("/x/a.png"), 0) << "anything else is written as JPEG";
}

TEST(Utilities, NamesSplitAtTheirFirstAndLastDot)
{
    // Only the file name is examined, so a dot in a folder name such as scans.d yields no
    // extension. The extension keeps its dot and its case.
    EXPECT_EQ(Utilities::extensionOf("/scans/page.1.JPG"), ".JPG");
    EXPECT_EQ(Utilities::extensionOf("/scans.d/page"), "");
    // The name before the first dot drops everything after it, so page.1.JPG gives page.
    EXPECT_EQ(Utilities::nameBeforeFirstDot("/scans/page.1.JPG"), "page");
    EXPECT_EQ(Utilities::nameBeforeFirstDot("/scans.d/page"), "") << "no proposal for a name without a dot";
}

// A JPEG stream as its markers lay it out: start, an application segment
// (whose data holds an end marker of a thumbnail), a start of scan, the
// entropy-coded data with stuffed and restart bytes, and the end.
QByteArray jpegStream()
{
    QByteArray bytes("\xFF\xD8", 2);
    bytes += QByteArray("\xFF\xE1\x00\x06\xFF\xD8\xFF\xD9", 8);
    bytes += QByteArray("\xFF\xDA\x00\x04\x01\x02", 6);
    bytes += QByteArray("\x12\x34\xFF\x00\x56\xFF\xD0\x78\x9A\xFF\x00", 11);
    bytes += QByteArray("\xFF\xD9", 2);
    return bytes;
}

QByteArray bitmap(int width, int height, int bitsPerPixel)
{
    // Rows are padded to a multiple of four bytes. For width 3 at 24 bits, (72 + 31) / 32 * 4
    // gives 12 bytes per row, so a 3 by 5 picture is 54 + 60 = 114 bytes.
    const int rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // 54 bytes is the 14-byte file header plus the 40-byte info header, with pixel data directly
    // after them.
    QByteArray bytes(54 + rowBytes * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, bytes.data() + at); };
    // Little-endian header fields: file size at offset 2, pixel data offset at 10, info header
    // size at 14, width at 18, height at 22, planes at 26 and bits per pixel at 28.
    put32(2, quint32(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian(quint16(1), bytes.data() + 26);
    qToLittleEndian(quint16(bitsPerPixel), bytes.data() + 28);
    return bytes;
}

TEST(PictureFormat, AWholePictureIsToldFromACutOrEmptyOne)
{
    const QByteArray jpeg = jpegStream();
    EXPECT_TRUE(PictureFormat::isComplete(jpeg, Kind::Jpeg));
    // Cutting any of the last one to four bytes removes the end marker or the data before it, and
    // the result must be judged incomplete.
    for (int cut = 1; cut < 5; ++cut)
        EXPECT_FALSE(PictureFormat::isComplete(jpeg.left(jpeg.size() - cut), Kind::Jpeg)) << cut;
    // The first 12 bytes take in the 2-byte start and the 8-byte application segment, including
    // the thumbnail's end marker.
    EXPECT_FALSE(PictureFormat::isComplete(jpeg.left(12), Kind::Jpeg)) << "the thumbnail's end marker is not the picture's";
    EXPECT_FALSE(PictureFormat::isComplete(QByteArray("not a picture"), Kind::Jpeg));

    const QByteArray bmp = bitmap(3, 5, 24);
    EXPECT_TRUE(PictureFormat::isComplete(bmp, Kind::Bitmap));
    // One byte short of the size the header implies is incomplete, and 20 bytes do not even hold
    // the headers.
    EXPECT_FALSE(PictureFormat::isComplete(bmp.left(bmp.size() - 1), Kind::Bitmap));
    EXPECT_FALSE(PictureFormat::isComplete(bmp.left(20), Kind::Bitmap));
    QByteArray topDown = bmp;
    // A negative height means the rows are stored top down. The size check uses its magnitude, so
    // -5 still expects 5 rows.
    qToLittleEndian(quint32(-5), topDown.data() + 22);
    EXPECT_TRUE(PictureFormat::isComplete(topDown, Kind::Bitmap)) << "rows stored top down";

    // Empty data is never complete, whatever the kind.
    for (Kind kind : {Kind::Jpeg, Kind::Bitmap, Kind::Png, Kind::Tiff, Kind::Gif})
        EXPECT_FALSE(PictureFormat::isComplete(QByteArray(), kind));
    // Only JPEG and bitmap are examined byte by byte here, so just the four PNG signature bytes
    // pass.
    EXPECT_TRUE(PictureFormat::isComplete(QByteArray("\x89PNG", 4), Kind::Png)) << "the PNG decoder judges for itself";
}

}
