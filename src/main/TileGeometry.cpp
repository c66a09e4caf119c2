/*
 * Scales a source size so its longer side spans 64 pixels and centres the shorter side in the
 * square, putting the frame one pixel up and left of the picture and one pixel longer on the
 * shorter side.
 */
#include "main/TileGeometry.h"

namespace {
constexpr int kSquare = 64;
}

TileGeometry TileGeometry::of(const QSize& source)
{
    const int width = source.width();
    const int height = source.height();
    if (width <= 0 || height <= 0)
        return {};
    if (height < width) {
        // A 200 × 100 source gives h = 100 * 64 / 200 = 32 and offset 16, so the frame is (7, 23,
        // 64, 33) and the picture sits at (8, 24) with size 63 × 32.
        const int h = height * kSquare / width;
        const int offset = (kSquare - h) / 2;
        return {QRect(7, offset + 7, kSquare, h + 1), QRect(QPoint(8, offset + 8), QSize(kSquare - 1, h))};
    }
    // Square sources take this branch, with w = 64 and offset 0.
    const int w = width * kSquare / height;
    const int offset = (kSquare - w) / 2;
    return {QRect(offset + 7, 7, w + 1, kSquare), QRect(QPoint(offset + 8, 8), QSize(w, kSquare - 1))};
}
