#pragma once

#include "archive/ArchiveKey.h"
#include "main/DetailQueries.h"
#include "main/ui/ImageCommands.h"

#include <QObject>

#include <functional>
#include <optional>

class DataGrid;
class DataSet;
class DetailArea;
class DetailGridPage;
class ImageTiles;
class MainActions;
class QAction;
class QPlainTextEdit;
class QWidget;
class TdmData;

// The records of the current archive below the archive list: the four
// pages of the detail area filled (borrowing, attachment and reminder
// grids, the picture tiles), the detail commands 901 to 907 and the
// approval button acting on the chosen kind, their visibility by rights and
// by page, and the detail queries following the current archive.
class DetailPanes : public QObject {
    Q_OBJECT
public:
    // What the panes need of the main window.
    struct Host {
        std::function<ArchiveKey()> currentArchive;
        std::function<void(QPlainTextEdit*)> showArchiveSummary;
        QWidget* archiveList; // receives the focus when a new record has no archive
        QWidget* window;      // the main window: parent of the editors, root of the rights
    };

    DetailPanes(TdmData& data, DetailArea& area, const MainActions& actions, Host host);
    ~DetailPanes() override;

    // The rows of a kind (closed while not opened yet) and the grid of a kind (nullptr for the images).
    DataSet* rows(int kind);
    DataGrid* grid(int kind) const;
    ImageTiles* tiles() const { return m_tiles; }
    // Opens the detail queries that are not open yet (the detail sheet needs all four).
    void openAll();
    // Another archive became current: typed remarks are written, the open
    // queries run again, the tiles are built again while they are on show.
    void followArchive(const ArchiveKey& archive);
    // The same, once control returns to the event loop (the archive list
    // tells of its new row while its statement still runs); of several
    // archives made current meanwhile only the last one is followed.
    void followArchiveLater(const ArchiveKey& archive);
    // Writes what was typed into the remarks boxes.
    void writeRemarks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void connectCommands();
    QAction* action(const char* name) const;
    void kindChosen(int kind);
    void showCommandsOfKind(int kind);
    void loadLayoutsOnce();
    void updateApproval();
    DetailGridPage* gridPage(int kind) const;

    void newRecord();
    void modifyRecord();
    void deleteRecord();
    void sortRows();
    void chooseColumns();
    void saveLayout();
    void renamePicture();
    void approve();
    void modifyOnDoubleClick();
    template <typename Editor>
    void edit(int kind, int mode);

    TdmData& m_data;
    DetailArea& m_area;
    const MainActions& m_actions;
    Host m_host;
    DetailQueries m_queries;
    DetailGridPage* m_borrowings = nullptr;
    DetailGridPage* m_attachments = nullptr;
    DetailGridPage* m_reminders = nullptr;
    ImageTiles* m_tiles = nullptr;
    std::unique_ptr<ImageCommands> m_images;
    bool m_layoutsLoaded = false;
    std::optional<ArchiveKey> m_archiveToFollow;
};
