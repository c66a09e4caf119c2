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

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr QSize kSpacing(90, 120);

QImage tileImage(const QByteArray& bytes, const QString& extension)
{
    const PictureFormat::Kind kind = PictureFormat::ofName(extension);
    if (kind == PictureFormat::Kind::Gif)
        return TileImages::gifPlaceholder();
    return TileImages::fromStored(bytes, kind);
}

}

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
    clear();
    if (images.isEmpty())
        return;
    const int id = images.fieldIndex(QStringLiteral("F_ID"));
    const int name = images.fieldIndex(QStringLiteral("F_FileName"));
    const int extension = images.fieldIndex(QStringLiteral("F_FileExt"));
    const int picture = images.fieldIndex(QStringLiteral("F_HTimage"));
    QStringList unreadable;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (int row = 0; row < images.recordCount(); ++row) {
        const QString rowName = images.text(row, name);
        const QString rowExtension = images.text(row, extension);
        const QImage tile = tileImage(images.bytes(row, picture), rowExtension);
        if (tile.isNull()) {
            unreadable << rowName + rowExtension;
            continue;
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(tile)), rowName, this);
        item->setData(kIdRole, images.intValue(row, id));
        item->setToolTip(rowName + rowExtension);
    }
    QGuiApplication::restoreOverrideCursor();
    for (const QString& file : unreadable)
        ShowMess(ArchiveTexts::pictureUnreadable(file), MessFailure);
}

qint64 ImageTiles::selectedId() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->data(kIdRole).toLongLong();
}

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
