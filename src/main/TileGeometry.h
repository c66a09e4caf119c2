#pragma once

#include <QRect>
#include <QSize>

// Where a scanned picture goes on its 80 × 80 tile: its longer side spans 64
// pixels, it keeps its proportions (integer arithmetic) and it is centred in
// the 64-pixel square that starts at (8, 8), inside a sunken frame.
struct TileGeometry {
    static constexpr int kTileSize = 80;

    // The sunken frame as the frame drawer takes it: left, top, and its
    // height and width in the rectangle's height and width.
    QRect frame;
    // The rectangle the picture is stretched into.
    QRect picture;

    // For a source picture of that size; an empty source gives empty rectangles.
    static TileGeometry of(const QSize& source);
};
