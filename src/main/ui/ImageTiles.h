#pragma once

#include <QListWidget>

#include <vector>

class DataSet;

// The scanned-image page: one tile per picture row, in the order of the
// rows, an 80 × 80 picture above the row's name, laid out as large icons
// 90 × 120 apart. Each tile knows the F_ID of its row, so a selected tile
// finds its row even when a picture before it could not be shown.
class ImageTiles : public QListWidget {
    Q_OBJECT
public:
    explicit ImageTiles(QWidget* parent = nullptr);

    // Builds the tiles of the rows (busy cursor meanwhile). A row whose bytes
    // hold no picture gets no tile, and is reported (kind 3) once the others
    // are built.
    void build(const DataSet& images);
    // The F_ID of the selected tile's row; 0 when no tile is selected.
    qint64 selectedId() const;
    void selectId(qint64 id);
    void setCaption(qint64 id, const QString& caption);
    // The F_IDs of the tiles, in their order.
    QVector<qint64> tileIds() const;

private:
    struct TileSource;
    static std::vector<TileSource> sourcesOf(const DataSet& images);
    void drawTiles(std::vector<TileSource>& sources) const;
    QListWidgetItem* tileOf(qint64 id) const;
};
