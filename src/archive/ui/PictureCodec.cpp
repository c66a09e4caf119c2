/*
 * Converts between stored picture bytes and QImage. Reading goes through an in-memory QBuffer and
 * QImageReader, with the codec named by PictureFormat. The anonymous read helper refuses bytes
 * that PictureFormat does not find complete. Encoding uses QImageWriter for every kind except GIF,
 * which goes to encodeGif.
 */
#include "archive/ui/PictureCodec.h"

#include "archive/ui/GifEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

namespace PictureCodec {

namespace {

constexpr int kJpegQuality = 90;

QImage read(const QByteArray& bytes, PictureFormat::Kind kind, const QSize& scaled)
{
    // Incomplete bytes give a null image instead of a partly decoded picture.
    if (!PictureFormat::isComplete(bytes, kind))
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, PictureFormat::codecName(kind));
    // An invalid size means the picture is decoded at its own size.
    if (scaled.isValid())
        reader.setScaledSize(scaled);
    return reader.read();
}

}

QSize sizeOf(const QByteArray& bytes, PictureFormat::Kind kind)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Reads only the header, so this runs without the completeness check that decoding does.
    return QImageReader(&buffer, PictureFormat::codecName(kind)).size();
}

QImage decode(const QByteArray& bytes, PictureFormat::Kind kind)
{
    return read(bytes, kind, QSize());
}

QImage decodeScaled(const QByteArray& bytes, PictureFormat::Kind kind, const QSize& size)
{
    // expandedTo keeps the size valid and at least 1x1: a request of (0, -5) becomes (1, 1) rather
    // than meaning full size.
    return read(bytes, kind, size.expandedTo(QSize(1, 1)));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage loadFile(const QString& path)
{
    // Empty bytes from a failed read go to decode like any others.
    return decode(readFile(path), PictureFormat::ofName(path));
}

QByteArray encode(const QImage& picture, PictureFormat::Kind kind)
{
    if (picture.isNull())
        return {};
    if (kind == PictureFormat::Kind::Gif)
        return encodeGif(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, PictureFormat::codecName(kind));
    if (kind == PictureFormat::Kind::Jpeg)
        writer.setQuality(kJpegQuality);
    // A writer failure gives an empty array, not partly written bytes.
    return writer.write(picture) ? bytes : QByteArray();
}

}
