#pragma once

#include "archive/ScanImageService.h"

#include <QString>

#include <functional>
#include <optional>

class DetailQueries;
class ImageTiles;
class QWidget;
class TdmData;
struct ArchiveKey;

// The commands of the scanned-image page: add a picture file, view (and
// replace) the selected picture in the image viewer, rename it, delete it.
// Writes go through the data module, which reports a failing statement;
// the tiles then show the state after the attempt.
class ImageCommands {
public:
    ImageCommands(TdmData& data, DetailQueries& queries, ImageTiles& tiles, std::function<ArchiveKey()> currentArchive,
                  QWidget* window);

    // The image rows of the current archive opened again, and their tiles built.
    void rebuild();
    // The tiles of the open image rows built again.
    void buildTiles();

    void add();
    void view();
    void rename();
    void remove();

private:
    // The selected tile's row made current; a message when there are no
    // rows or no tile is selected.
    std::optional<int> selectedRow(const QString& noRows, int noRowsKind, const QString& noTile);
    // Asks for a picture's name, proposing one; empty when cancelled, blank
    // or too long for its column (said so).
    QString askName(const QString& proposal);

    DetailQueries& m_queries;
    ImageTiles& m_tiles;
    ScanImageService m_service;
    std::function<ArchiveKey()> m_currentArchive;
    QWidget* m_window;
};
