/*
 * Checks how byte counts become size text and how picture file names map to a kind number, with no
 * database needed.
 */
#include "db/Utilities.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

TEST(SizeText, BytesBelowOneKilobyteThresholdsFormatsAndTheLeadingZero)
{
    // Each case pairs a byte count with its expected text. Below 1,024 the count is shown in bytes
    // with a thousands separator. Up to exactly 1,048,576 it is shown in whole, rounded KB, so
    // 1,536 becomes 2 KB. Above that it is shown in MB with two decimals, and above 1,073,741,824
    // in GB.
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {437, "437 B"},
        {1023, "1,023 B"},
        {1024, "1 KB"},
        {1536, "2 KB"},
        {5120, "5 KB"},
        {10240, "10 KB"},
        {1048576, "1,024 KB"},
        {1048577, "1.00 MB"},
        {3145728, "3.00 MB"},
        {1073741824, "1,024.00 MB"},
        {1073741825, "1.00 GB"},
        {5368709120LL, "5.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utilities::sizeTextOfBytes(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(SizeText, OfAFile)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    // The flush puts the bytes on disk before sizeText reads the file's size. Without it the file
    // could still measure zero.
    file.write(QByteArray(5120, 'x'));
    file.flush();
    EXPECT_EQ(Utilities::sizeText(file.fileName()), QStringLiteral("5 KB"));
}

TEST(PictureKind, ByExtensionWithoutRegardToCase)
{
    // The kinds are 1 for bmp, 2 for jpeg or jpg and 3 for gif. Any other extension gives 0, and
    // so does a bare "jpg" with no dot.
    EXPECT_EQ(Utilities::pictureKind("a.BMP"), 1);
    EXPECT_EQ(Utilities::pictureKind("a.jpeg"), 2);
    EXPECT_EQ(Utilities::pictureKind("a.Jpg"), 2);
    EXPECT_EQ(Utilities::pictureKind("a.gif"), 3);
    EXPECT_EQ(Utilities::pictureKind("a.png"), 0);
    EXPECT_EQ(Utilities::pictureKind("jpg"), 0);
    EXPECT_TRUE(Utilities::isJpegName("scan.JPG"));
    EXPECT_FALSE(Utilities::isJpegName("scan.gif"));
}

