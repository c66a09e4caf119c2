#pragma once

#include <QDialog>
#include <QImage>

class QAction;
class QLabel;
class QMenuBar;
class QScrollArea;
class QStatusBar;
class QToolBar;

// "图像显示": one scanned picture looked at, zoomed (fifteen levels, its own
// size at level 9), exported to a file, replaced by a picture file, or
// cleared. The viewer never touches the database: the caller stores what
// comes back when the operator saved.
class TfrmImageDisp : public QDialog {
    Q_OBJECT
public:
    struct Result {
        bool saved = false;
        QImage picture;
        QString name; // the name text; the name handed in when not saved
    };

    explicit TfrmImageDisp(QWidget* parent = nullptr);

    // Shows the picture under its name (F_FileName + F_FileExt) modally.
    static Result show(const QString& name, const QImage& picture, QWidget* parent);

    // The preparation alone (show() without the modal run).
    void setPicture(const QString& name, const QImage& picture);
    Result result() const;

    int zoomLevel() const { return m_level; }
    QString nameText() const { return m_name; }
    const QImage& picture() const { return m_picture; }
    bool isFullScreenMode() const { return m_fullScreen; }
    QString statusText(int panel) const;
    QWidget* picturePanel() const;
    QScrollArea* imageArea() const { return m_area; }

    // ---- the commands ----
    void loadFile();
    void exportPicture();
    void clearPicture();
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void enterFullScreen();
    void leaveFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* addCommand(const char* name, const QString& caption, const char* icon, void (TfrmImageDisp::*command)());
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void layOut(double factor);
    void refreshStatus();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    QString m_nameHandedIn;
    QString m_name;
    QImage m_picture;
    int m_level = 9;
    bool m_fullScreen = false;

    QMenuBar* m_menuBar;
    QToolBar* m_toolBar;
    class PicturePanel;

    QScrollArea* m_area;
    PicturePanel* m_panel;
    QStatusBar* m_statusBar;
    QList<QLabel*> m_panels;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_export = nullptr;
};
