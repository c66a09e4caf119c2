#pragma once

#include "archive/PictureFormat.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

// The 80 × 80 tiles of the scanned-image page: a square of the given face
// colour framed raised, the picture in a sunken frame (TileGeometry). Tiles
// may be drawn on any thread.
namespace TileImages {

// The tile of a picture of the given own size; the picture is stretched
// into its place (it may already have that place's size).
QImage draw(const QImage& picture, const QSize& ownSize, const QColor& face);
// A stored picture: decoded straight at the size its place on the tile
// has, never at its own size. Null when the bytes hold no whole picture.
QImage fromStored(const QByteArray& bytes, PictureFormat::Kind kind, const QColor& face);
// The tile of a ".gif" row, drawn from the 80 × 80 placeholder.
QImage gifPlaceholder(const QColor& face);

}
