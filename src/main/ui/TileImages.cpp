/*
 * Builds the square tiles of the scanned-image page. draw paints the face colour, a raised outer
 * frame, a sunken frame where TileGeometry places it, and the picture stretched into its slot.
 * fromStored decodes stored bytes at the slot size and then hands them to draw, and gifPlaceholder
 * passes a fixed placeholder image through the same draw path.
 */
#include "main/ui/TileImages.h"

#include "archive/ui/PictureCodec.h"
#include "main/TileGeometry.h"
#include "platform/ui/WindowUtilities.h"

#include <QPainter>

namespace TileImages {

namespace {

constexpr int kRaised = 1;
constexpr int kSunken = 2;

QImage placeholderSource()
{
    QImage source(TileGeometry::kTileSize, TileGeometry::kTileSize, QImage::Format_RGB32);
    source.fill(QColor(0xE8, 0xEE, 0xF4));
    QPainter painter(&source);
    painter.setPen(QColor(0x5A, 0x78, 0x96));
    painter.drawRect(source.rect().adjusted(6, 6, -7, -7));
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(source.rect(), Qt::AlignCenter, QStringLiteral("GIF"));
    return source;
}

}

QImage draw(const QImage& picture, const QSize& ownSize, const QColor& face)
{
    QImage tile(TileGeometry::kTileSize, TileGeometry::kTileSize, QImage::Format_RGB32);
    tile.fill(face);
    const TileGeometry geometry = TileGeometry::of(ownSize);
    QPainter painter(&tile);
    Utilities::drawFrame(painter, 0, 0, kRaised, TileGeometry::kTileSize - 1, TileGeometry::kTileSize - 1);
    Utilities::drawFrame(painter, geometry.frame.left(), geometry.frame.top(), kSunken, geometry.frame.height(),
                         geometry.frame.width());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // When TileGeometry gives the picture an empty place, the tile keeps only its two frames.
    if (!geometry.picture.isEmpty())
        painter.drawImage(geometry.picture, picture);
    return tile;
}

QImage fromStored(const QByteArray& bytes, PictureFormat::Kind kind, const QColor& face)
{
    const QSize ownSize = PictureCodec::sizeOf(bytes, kind);
    // A size that is invalid or zero in either direction means the bytes hold no readable picture,
    // so a null image is returned instead of a blank tile.
    if (!ownSize.isValid() || ownSize.isEmpty())
        return {};
    // Decoding straight at the slot size avoids decoding a large scan in full; draw still gets
    // ownSize, so the frames sit where the same geometry puts them.
    const QImage picture = PictureCodec::decodeScaled(bytes, kind, TileGeometry::of(ownSize).picture.size());
    return picture.isNull() ? QImage() : draw(picture, ownSize, face);
}

QImage gifPlaceholder(const QColor& face)
{
    // The placeholder source is a function-local static, rendered once and initialised
    // thread-safely; only the face colour changes from call to call.
    static const QImage source = placeholderSource();
    return draw(source, source.size(), face);
}

}
