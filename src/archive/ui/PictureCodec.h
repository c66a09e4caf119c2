#pragma once

#include "archive/PictureFormat.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures decoded from and encoded to the bytes they are stored or filed
// as. A picture is decoded only when its bytes hold the whole picture; a
// damaged, cut or empty one gives a null image.
namespace PictureCodec {

// The picture's own size from its header, without decoding it; invalid when unknown.
QSize sizeOf(const QByteArray& bytes, PictureFormat::Kind kind);
QImage decode(const QByteArray& bytes, PictureFormat::Kind kind);
// Decoded straight at the given size (the decoder scales while it reads).
QImage decodeScaled(const QByteArray& bytes, PictureFormat::Kind kind, const QSize& size);

// The file's bytes, read for reading only (empty when it cannot be read).
QByteArray readFile(const QString& path);
// A picture file decoded by its extension; null when it cannot be read or decoded.
QImage loadFile(const QString& path);

// The picture encoded as the kind (JPEG, bitmap, PNG, TIFF or GIF); empty on failure.
QByteArray encode(const QImage& picture, PictureFormat::Kind kind);

}
