/*
 * Builds the scanned-image tile list from a data set of picture rows. sourcesOf copies each row's
 * id, name, extension and bytes into a TileSource, and drawTiles decodes them into tile images on
 * a local thread pool. build then turns each decoded tile into a list item tagged with its row's
 * F_ID under kIdRole. The selection helpers look tiles up only through that role, because rows
 * without a readable picture get no item and positions no longer match rows.
 */
#include "main/ui/ImageTiles.h"

#include "archive/ArchiveTexts.h"
#include "archive/PictureFormat.h"
#include "db/DataSet.h"
#include "main/TileGeometry.h"
#include "main/ui/TileImages.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QThreadPool>

namespace {

// The item data slot that holds each tile's row F_ID; every lookup below reads it back with
// toLongLong.
constexpr int kIdRole = Qt::UserRole;
// The grid cell each tile occupies; the extra height leaves room for the wrapped caption under the
// icon.
constexpr QSize kSpacing(90, 120);

}

// One row's copy; the worker threads read only these copies, never the DataSet. tile stays null
// until drawn, and a null tile afterwards marks the row as unreadable.
struct ImageTiles::TileSource {
    qint64 id;
    QString name;
    QString extension;
    QByteArray bytes;
    QImage tile;
};

ImageTiles::ImageTiles(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("lvImages"));
    setViewMode(QListView::IconMode);
    setIconSize(QSize(TileGeometry::kTileSize, TileGeometry::kTileSize));
    setGridSize(kSpacing);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setWordWrap(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ImageTiles::build(const DataSet& images)
{
    // Old tiles are cleared first, so an empty data set leaves an empty list and never sets the
    // busy cursor.
    clear();
    if (images.isEmpty())
        return;
    // The cursor is restored before the failure messages at the end, so those boxes are shown
    // without the busy cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<TileSource> sources = sourcesOf(images);
    drawTiles(sources);
    QStringList unreadable;
    for (const TileSource& source : sources) {
        // A null tile means decoding failed. The row is collected for a message instead of getting
        // an item, so later items move up and only kIdRole still ties them to their rows.
        if (source.tile.isNull()) {
            unreadable << source.name + source.extension;
            continue;
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(source.tile)), source.name, this);
        item->setData(kIdRole, source.id);
        item->setToolTip(source.name + source.extension);
    }
    QGuiApplication::restoreOverrideCursor();
    for (const QString& file : unreadable)
        ShowMess(ArchiveTexts::pictureUnreadable(file), MessFailure);
}

std::vector<ImageTiles::TileSource> ImageTiles::sourcesOf(const DataSet& images)
{
    // Column positions are looked up once by name and then used for every row.
    const int id = images.fieldIndex(QStringLiteral("F_ID"));
    const int name = images.fieldIndex(QStringLiteral("F_FileName"));
    const int extension = images.fieldIndex(QStringLiteral("F_FileExt"));
    const int picture = images.fieldIndex(QStringLiteral("F_HTimage"));
    std::vector<TileSource> sources;
    sources.reserve(size_t(images.recordCount()));
    for (int row = 0; row < images.recordCount(); ++row)
        sources.push_back({images.intValue(row, id), images.text(row, name), images.text(row, extension), images.bytes(row, picture), {}});
    return sources;
}

// The pictures are decoded side by side on the processor's cores.
void ImageTiles::drawTiles(std::vector<TileSource>& sources) const
{
    const QColor face = palette().color(QPalette::Button);
    // A local pool; waitForDone below makes sure every task has written its tile before build
    // reads the sources.
    QThreadPool pool;
    for (TileSource& source : sources) {
        const PictureFormat::Kind kind = PictureFormat::ofName(source.extension);
        // GIFs are not decoded: they get a drawn placeholder on this thread.
        if (kind == PictureFormat::Kind::Gif)
            source.tile = TileImages::gifPlaceholder(face);
        else
            pool.start([&source, kind, face] { source.tile = TileImages::fromStored(source.bytes, kind, face); });
    }
    pool.waitForDone();
}

qint64 ImageTiles::selectedId() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    // With SingleSelection at most one item is selected; the first is that item.
    return selected.isEmpty() ? 0 : selected.first()->data(kIdRole).toLongLong();
}

// Linear scan by kIdRole. It returns nullptr when no tile carries the id (for example, when its
// picture was unreadable), and selectId and setCaption then do nothing.
QListWidgetItem* ImageTiles::tileOf(qint64 id) const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(kIdRole).toLongLong() == id)
            return item(i);
    }
    return nullptr;
}

void ImageTiles::selectId(qint64 id)
{
    if (QListWidgetItem* tile = tileOf(id)) {
        setCurrentItem(tile);
        tile->setSelected(true);
    }
}

void ImageTiles::setCaption(qint64 id, const QString& caption)
{
    if (QListWidgetItem* tile = tileOf(id))
        tile->setText(caption);
}

QVector<qint64> ImageTiles::tileIds() const
{
    QVector<qint64> ids;
    for (int i = 0; i < count(); ++i)
        ids << item(i)->data(kIdRole).toLongLong();
    return ids;
}
