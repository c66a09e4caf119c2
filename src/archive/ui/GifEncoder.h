#pragma once

#include <QByteArray>

class QImage;

// A picture written as a GIF file (one frame, at most 256 colours): the
// image readers of the platform read GIF, but none writes it. Pictures with
// more colours are reduced by the platform's conversion to 8 bits with
// dithering. Empty for a null picture.
QByteArray encodeGif(const QImage& picture);
