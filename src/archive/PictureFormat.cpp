/*
 * Maps picture names and export filter lines to kinds and codec names, and checks whether JPEG and
 * bitmap bytes are whole. Every extension lookup goes through lowerExtension, so letter case and
 * anything before the last dot do not matter. kExportLines ties export line numbers to kind and
 * extension, with the line clamped to 0..2. isComplete walks a JPEG's segments, or compares a
 * bitmap's size with the rows its header declares, and lets the other kinds pass.
 */
#include "archive/PictureFormat.h"

#include "db/Utilities.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace PictureFormat {

namespace {

QString lowerExtension(const QString& nameOrExtension)
{
    // "Scan.JPG" gives ".jpg"; a name without a dot gives an empty string, which ofName turns into
    // Bitmap.
    const int dot = int(nameOrExtension.lastIndexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : nameOrExtension.mid(dot).toLower();
}

struct ExportLine {
    Kind kind;
    const char* extension;
};
constexpr ExportLine kExportLines[] = {{Kind::Jpeg, ".jpg"}, {Kind::Bitmap, ".bmp"}, {Kind::Gif, ".gif"}};

// The index is not checked here; each caller tests the size before reading.
uint8_t at(const QByteArray& bytes, qint64 index)
{
    return static_cast<uint8_t>(bytes[index]);
}

// Builds the value from the highest byte down: bytes 0x36 0x00 0x00 0x00 read with length 4 give
// 54.
uint32_t littleEndian(const QByteArray& bytes, qint64 index, int length)
{
    uint32_t value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = (value << 8) | at(bytes, index + i);
    return value;
}

bool isRestartOrStuffing(uint8_t marker)
{
    return marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the segments from the start marker; the entropy-coded data after
// each start of scan is stepped over up to the next marker.
bool jpegReachesEnd(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    if (size < 4 || at(bytes, 0) != 0xFF || at(bytes, 1) != 0xD8)
        return false;
    qint64 pos = 2;
    while (pos < size) {
        if (at(bytes, pos) != 0xFF)
            return false;
        // Runs of 0xFF fill bytes before a marker are skipped.
        while (pos < size && at(bytes, pos) == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        const uint8_t marker = at(bytes, pos++);
        if (marker == 0xD9)
            return true;
        // These markers carry no length field, so the next marker follows directly.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (pos + 2 > size)
            return false;
        // The big-endian length counts its own two bytes, so anything below 2 is malformed and pos
        // then lands just past the segment.
        const qint64 length = (qint64(at(bytes, pos)) << 8) | at(bytes, pos + 1);
        if (length < 2)
            return false;
        pos += length;
        if (marker != 0xDA)
            continue;
        // After a start of scan the coded data is stepped over: 0xFF followed by 0x00 or a restart
        // marker stays inside the data and is skipped two bytes at a time; any other 0xFF pair
        // stops the walk at the next marker.
        while (pos < size && !(at(bytes, pos) == 0xFF && pos + 1 < size && !isRestartOrStuffing(at(bytes, pos + 1))))
            pos += at(bytes, pos) == 0xFF ? 2 : 1;
        // Running out of bytes inside the scan data means the stream was cut.
        if (pos + 1 >= size)
            return false;
    }
    // The bytes ended before an end marker was found.
    return false;
}

bool bitmapHoldsItsRows(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    if (size < 26 || at(bytes, 0) != 'B' || at(bytes, 1) != 'M')
        return false;
    const qint64 pixelsAt = littleEndian(bytes, 10, 4);
    const uint32_t headerSize = littleEndian(bytes, 14, 4);
    qint64 width = 0;
    qint64 height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = 0;
    // A 12-byte core header holds 16-bit unsigned sizes; longer headers hold signed 32-bit ones,
    // where a negative height marks top-down rows, hence llabs below.
    if (headerSize == 12) {
        width = littleEndian(bytes, 18, 2);
        height = littleEndian(bytes, 20, 2);
        bitsPerPixel = littleEndian(bytes, 24, 2);
    } else {
        if (size < 34)
            return false;
        width = static_cast<int32_t>(littleEndian(bytes, 18, 4));
        height = static_cast<int32_t>(littleEndian(bytes, 22, 4));
        bitsPerPixel = littleEndian(bytes, 28, 2);
        compression = littleEndian(bytes, 30, 4);
    }
    // Compression 0, 3 and 6 keep plain rows; for any other value only some bytes after the pixel
    // offset are required.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed)
        return size > pixelsAt;
    // Rows are padded to 4 bytes: a width of 10 at 24 bits gives (240 + 31) / 32 * 4 = 32 bytes,
    // so 5 rows need pixelsAt + 160 bytes.
    const qint64 rowBytes = (std::llabs(width) * bitsPerPixel + 31) / 32 * 4;
    return size >= pixelsAt + rowBytes * std::llabs(height);
}

}

Kind ofName(const QString& nameOrExtension)
{
    const QString extension = lowerExtension(nameOrExtension);
    if (extension == QLatin1String(".jpg") || extension == QLatin1String(".jpeg"))
        return Kind::Jpeg;
    if (extension == QLatin1String(".gif"))
        return Kind::Gif;
    if (extension == QLatin1String(".png"))
        return Kind::Png;
    if (extension == QLatin1String(".tif") || extension == QLatin1String(".tiff"))
        return Kind::Tiff;
    return Kind::Bitmap;
}

QByteArray codecName(Kind kind)
{
    switch (kind) {
    case Kind::Jpeg: return QByteArrayLiteral("jpeg");
    case Kind::Gif: return QByteArrayLiteral("gif");
    case Kind::Png: return QByteArrayLiteral("png");
    case Kind::Tiff: return QByteArrayLiteral("tiff");
    case Kind::Bitmap: break;
    }
    return QByteArrayLiteral("bmp");
}

bool isStoredType(const QString& nameOrExtension)
{
    static const QStringList kStored{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                     QStringLiteral(".png"), QStringLiteral(".tif"), QStringLiteral(".tiff")};
    // GIF is missing from this list, so ofName can call a name GIF while it is not a stored type.
    return kStored.contains(lowerExtension(nameOrExtension));
}

QString openFilter()
{
    return QStringLiteral("Image Files (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg;|Bitmap Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|"
                          "Bitmap Files (*.bmp;)|*.bmp|PNG Files (*.png)|*.png|TIFF Files (*.tif,*.tiff)|*.tif;*.tiff");
}

QString exportFilter()
{
    return QStringLiteral("Bitmap Files (*.jpg,*.jpeg)|*.jpg;*.jpeg|Bitmap Files (*.bmp;)|*.bmp|Bitmap Files (*.gif;)|*.gif");
}

Kind exportKind(int filterLine)
{
    // Out-of-range lines are clamped: -1 gives JPEG, 7 gives GIF.
    return kExportLines[qBound(0, filterLine, 2)].kind;
}

QString exportExtension(int filterLine)
{
    return QLatin1String(kExportLines[qBound(0, filterLine, 2)].extension);
}

int exportLineOf(const QString& path)
{
    switch (ofName(Utilities::extensionOf(path))) {
    case Kind::Bitmap: return lowerExtension(path) == QLatin1String(".bmp") ? 1 : 0;
    case Kind::Gif: return 2;
    default: return 0;
    }
}

bool isComplete(const QByteArray& bytes, Kind kind)
{
    // Empty bytes fail before the kind is looked at, even for kinds that otherwise pass.
    if (bytes.isEmpty())
        return false;
    switch (kind) {
    case Kind::Jpeg: return jpegReachesEnd(bytes);
    case Kind::Bitmap: return bitmapHoldsItsRows(bytes);
    default: return true;
    }
}

}
