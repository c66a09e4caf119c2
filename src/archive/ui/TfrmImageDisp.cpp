/*
 * A modal picture viewer that can load, export and clear a picture and zoom it through fifteen
 * fixed levels. Its state is m_picture, m_name and m_level. Each command changes them and then
 * calls layOut, which resizes the PicturePanel in the scroll area, enables the zoom and export
 * actions and refreshes the status panels. Key presses in the dialog or any of its children pass
 * through one event filter. On accept, result() returns the current picture and name. Otherwise it
 * returns the current picture with the name that was handed in.
 */
#include "archive/ui/TfrmImageDisp.h"

#include "archive/ArchiveTexts.h"
#include "archive/PictureFormat.h"
#include "archive/ui/PictureCodec.h"
#include "main/ui/MainIcons.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

// Levels are 1-based indexes into kFactors: level 1 is 0.05, level 9 is 1 (the picture's own size)
// and level 15 is 10.
constexpr int kFirstLevel = 1;
constexpr int kOwnSizeLevel = 9;
constexpr int kLastLevel = 15;
constexpr std::array<double, kLastLevel> kFactors = {0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2, 3, 5, 7, 10};
// Six status labels: 0 is padding, 1 the name, 2 the pixel size, 3 the zoom percent, 4 hidden, and
// 5 stretching over the rest.
constexpr int kPanelCount = 6;
constexpr int kPanelPadding = 20;

double factorOf(int level)
{
    // Callers keep the level within kFirstLevel..kLastLevel; for example, level 11 reads
    // kFactors[10] = 2.
    return kFactors[static_cast<size_t>(level - 1)];
}

}

// The black panel that holds the picture stretched over it. Only the part
// on screen is drawn, so a picture zoomed ten times costs no more memory
// than the picture itself.
class TfrmImageDisp::PicturePanel : public QWidget {
public:
    explicit PicturePanel(QWidget* parent) : QWidget(parent) {}
    void setImage(const QImage& image)
    {
        m_image = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        if (m_image.isNull() || width() <= 0 || height() <= 0)
            return;
        // sx and sy are image pixels per panel pixel, so the dirty rectangle maps back to the
        // matching part of the image. A 1000x800 image on a 2000x1600 panel gives 0.5, so a
        // 100x100 update at (200,200) draws the 50x50 image area starting at (100,100).
        const double sx = double(m_image.width()) / width();
        const double sy = double(m_image.height()) / height();
        const QRectF target = event->rect();
        const QRectF source(target.x() * sx, target.y() * sy, target.width() * sx, target.height() * sy);
        // Smoothing is switched on only when the picture is shrunk (more than one image pixel per
        // panel pixel); enlarged pictures are drawn without it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1 || sy > 1);
        painter.drawImage(target, m_image, source);
    }

private:
    QImage m_image;
};

namespace {

// The chosen name with the extension of the filter line in place of its own.
QString withExtension(const QString& path, const QString& extension)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    // Only the last dot counts: "a.tar.gz" with ".png" becomes "a.tar.png", and a name without a
    // dot gets the extension appended.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return file.dir().filePath((dot < 0 ? name : name.left(dot)) + extension);
}

}

TfrmImageDisp::TfrmImageDisp(QWidget* parent)
    : QDialog(parent),
      m_menuBar(new QMenuBar(this)),
      m_toolBar(new QToolBar(this)),
      m_area(new QScrollArea(this)),
      m_panel(new PicturePanel(m_area)),
      m_statusBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frmImageDisp"));
    setWindowTitle(ArchiveTexts::kImageViewerCaption);
    setSizeGripEnabled(true);
    resize(800, 600);

    m_area->setObjectName(QStringLiteral("sbImage"));
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setStyleSheet(QStringLiteral("QScrollArea { background: black; }"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setWidgetResizable(false);
    m_panel->setObjectName(QStringLiteral("pnlPicture"));
    m_area->setWidget(m_panel);
    m_area->viewport()->setStyleSheet(QStringLiteral("background: black;"));

    buildToolBar();
    buildMenus();
    buildStatusBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_statusBar);

    // The panel's context menu lists the actions buildMenus adds to it.
    m_panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The filter is installed on the dialog and on every child that exists at this point, after
    // the bars and menus are built, so keys reach handleKey whichever of these has focus.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // layOut(1) sets level 9 and the action states before any picture is set.
    layOut(1);
}

QAction* TfrmImageDisp::addCommand(const char* name, const QString& caption, const char* icon, void (TfrmImageDisp::*command)())
{
    // Each command becomes an action owned by the dialog under an object name; buildMenus finds
    // those not kept in members by that name.
    auto* action = new QAction(MainIcons::icon(QString::fromLatin1(icon)), caption, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
    return action;
}

void TfrmImageDisp::buildToolBar()
{
    m_toolBar->setObjectName(QStringLiteral("tbImage"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(22, 22));
    m_toolBar->addAction(addCommand("tbLoad", QStringLiteral("载入"), "document-open", &TfrmImageDisp::loadFile));
    m_export = addCommand("tbExport", QStringLiteral("输出"), "document-export", &TfrmImageDisp::exportPicture);
    m_toolBar->addAction(m_export);
    m_toolBar->addAction(addCommand("tbClear", QStringLiteral("清空"), "edit-clear", &TfrmImageDisp::clearPicture));
    m_toolBar->addSeparator();
    m_zoomIn = addCommand("tbZoomIn", QStringLiteral("放大"), "zoom-in", &TfrmImageDisp::zoomIn);
    m_zoomOut = addCommand("tbZoomOut", QStringLiteral("缩小"), "zoom-out", &TfrmImageDisp::zoomOut);
    m_toolBar->addAction(m_zoomIn);
    m_toolBar->addAction(m_zoomOut);
    m_toolBar->addAction(addCommand("tbOriginal", QStringLiteral("原始"), "zoom-original", &TfrmImageDisp::resetZoom));
    m_toolBar->addAction(addCommand("tbFullScreen", QStringLiteral("全屏"), "view-fullscreen", &TfrmImageDisp::enterFullScreen));
    m_toolBar->addSeparator();
    // Save and cancel only close the dialog as accepted or rejected, and result() decides from
    // that what is returned.
    m_toolBar->addAction(addCommand("tbSave", QStringLiteral("保存"), "document-save", &TfrmImageDisp::accept));
    m_toolBar->addAction(addCommand("tbCancel", QStringLiteral("取消"), "dialog-cancel", &TfrmImageDisp::reject));
}

void TfrmImageDisp::buildMenus()
{
    // The lookup relies on the object names given in buildToolBar, so a renamed action would come
    // back null here.
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    QMenu* edit = m_menuBar->addMenu(QStringLiteral("编辑"));
    edit->addActions({action("tbLoad"), m_export, action("tbClear")});
    edit->addSeparator();
    edit->addActions({action("tbSave"), action("tbCancel")});
    QMenu* zoom = m_menuBar->addMenu(QStringLiteral("缩放"));
    // The own-size menu entry is a separate action from the tool bar's 原始, but both run resetZoom.
    QAction* ownSize = addCommand("actOriginalSize", QStringLiteral("原始尺寸"), "zoom-original", &TfrmImageDisp::resetZoom);
    zoom->addActions({m_zoomIn, m_zoomOut, ownSize, action("tbFullScreen")});

    // Both menus' actions are also added to the panel and the viewport, which show them as a
    // context menu.
    for (QMenu* menu : {edit, zoom}) {
        m_panel->addActions(menu->actions());
        m_area->viewport()->addActions(menu->actions());
    }
    m_area->viewport()->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TfrmImageDisp::buildStatusBar()
{
    m_statusBar->setObjectName(QStringLiteral("sbStatus"));
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(m_statusBar);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        // Only the last panel gets stretch 1 and fills the remaining width.
        m_statusBar->addWidget(panel, i == kPanelCount - 1 ? 1 : 0);
        m_panels << panel;
    }
    // Panel 0 is an empty spacer of the padding width; panel 4 is hidden with zero width.
    m_panels[0]->setFixedWidth(kPanelPadding);
    m_panels[4]->setFixedWidth(0);
    m_panels[4]->hide();
}

// ---------------------------------------------------------------- showing

TfrmImageDisp::Result TfrmImageDisp::show(const QString& name, const QImage& picture, QWidget* parent)
{
    // The viewer lives only for this call, so its result is read before it is destroyed.
    TfrmImageDisp viewer(parent);
    viewer.setPicture(name, picture);
    DispFormPos(&viewer, 2);
    viewer.exec();
    return viewer.result();
}

void TfrmImageDisp::setPicture(const QString& name, const QImage& picture)
{
    // The handed-in name is kept apart, so a cancel returns it even after loading or clearing
    // changed m_name.
    m_nameHandedIn = name;
    m_name = name;
    m_picture = picture;
    layOut(1);
}

TfrmImageDisp::Result TfrmImageDisp::result() const
{
    if (QDialog::result() == QDialog::Accepted)
        return {true, m_picture, m_name};
    return {false, m_picture, m_nameHandedIn};
}

void TfrmImageDisp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showing lays out again at the current level's factor. Only a factor of exactly 1 would reset
    // the level, and at level 9 that is the same level.
    layOut(factorOf(m_level));
}

QString TfrmImageDisp::statusText(int panel) const
{
    // QList::value gives null for an index outside 0..5, so such a request returns an empty
    // string.
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

QWidget* TfrmImageDisp::picturePanel() const
{
    return m_panel;
}

// ---------------------------------------------------------------- layout

// A factor of 1 resets the zoom to the picture's own size (level 9).
void TfrmImageDisp::layOut(double factor)
{
    // Only a factor of 1 sets m_level; the zoom commands change the level first and then pass its
    // factor. At factor 1 the size is the picture's own, with no rounding.
    if (factor == 1)
        m_level = kOwnSizeLevel;
    m_panel->hide();
    // A 640x480 picture at level 10 (1.5) becomes 960x720, and at level 1 (0.05) becomes 32x24; a
    // 10x10 picture truncates to 0x0 there.
    const QSize size = factor == 1 ? m_picture.size()
                                   : QSize(int(std::trunc(m_picture.width() * factor)), int(std::trunc(m_picture.height() * factor)));
    // expandedTo keeps the size from going negative; a null picture gives 0x0.
    m_panel->resize(size.expandedTo(QSize(0, 0)));
    m_panel->setImage(m_picture);
    m_panel->show();
    m_zoomIn->setEnabled(m_level < kLastLevel);
    m_zoomOut->setEnabled(m_level > kFirstLevel);
    // Export is possible only while a picture is loaded.
    m_export->setEnabled(!m_picture.isNull());
    refreshStatus();
}

void TfrmImageDisp::refreshStatus()
{
    const auto show = [this](int panel, const QString& text) {
        m_panels[panel]->setText(text);
        // Panels 1 and 2 are sized to their text plus 20 pixels of padding; panel 3 keeps its
        // width.
        m_panels[panel]->setFixedWidth(m_panels[panel]->fontMetrics().horizontalAdvance(text) + kPanelPadding);
    };
    show(1, m_name);
    show(2, QStringLiteral("%1x%2").arg(m_picture.width()).arg(m_picture.height()));
    // The percent is the factor times 100, rounded: level 2 shows 7% and level 15 shows 1000%.
    m_panels[3]->setText(QString::number(qRound(factorOf(m_level) * 100)) + QLatin1Char('%'));
}

// ---------------------------------------------------------------- commands

void TfrmImageDisp::zoomIn()
{
    if (m_level >= kLastLevel)
        return;
    ++m_level;
    layOut(factorOf(m_level));
}

void TfrmImageDisp::zoomOut()
{
    if (m_level <= kFirstLevel)
        return;
    --m_level;
    layOut(factorOf(m_level));
}

void TfrmImageDisp::resetZoom()
{
    layOut(1);
}

void TfrmImageDisp::loadFile()
{
    const QString path = FileChooserSeam::get().openFile(QStringLiteral("打开"), PictureFormat::openFilter(), QString());
    if (path.isEmpty())
        return;
    // A path that is not a regular file leaves the picture as it is, but the layOut below still
    // resets the zoom to the picture's own size.
    if (QFileInfo(path).isFile()) {
        const QImage loaded = PictureCodec::loadFile(path);
        // An unreadable file shows a failure message with the native path and keeps the previous
        // picture and name.
        if (loaded.isNull()) {
            ShowMess(ArchiveTexts::pictureUnreadable(QDir::toNativeSeparators(path)), MessFailure);
        } else {
            m_picture = loaded;
            m_name = path;
        }
    }
    layOut(1);
}

void TfrmImageDisp::exportPicture()
{
    if (m_picture.isNull())
        return;
    // The chooser reports the chosen filter line here; when it stays -1, the line is worked out
    // from the chosen name.
    int line = -1;
    const QString chosen = FileChooserSeam::get().saveFileOfType(QStringLiteral("另存为"), PictureFormat::exportFilter(),
                                                                 QString(), &line);
    if (chosen.isEmpty())
        return;
    if (line < 0)
        line = PictureFormat::exportLineOf(chosen);
    // The filter line fixes both the extension written and the encoding, so the two always agree.
    const QString path = withExtension(chosen, PictureFormat::exportExtension(line));
    const QByteArray bytes = PictureCodec::encode(m_picture, PictureFormat::exportKind(line));
    QSaveFile file(path);
    // An empty encoding, an open failure, a short write or a failed commit all give the same
    // message. QSaveFile replaces the target only on commit.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        ShowMess(ArchiveTexts::fileNotWritten(QDir::toNativeSeparators(path)), MessFailure);
}

void TfrmImageDisp::clearPicture()
{
    // The name is cleared too, so the name panel shows nothing after clearing.
    m_picture = QImage();
    m_name.clear();
    layOut(1);
}

void TfrmImageDisp::enterFullScreen()
{
    // The bars are hidden before going full screen, so the picture area gets the whole screen.
    // m_fullScreen tells leaveFullScreen that there is something to undo.
    m_menuBar->hide();
    m_toolBar->hide();
    m_statusBar->hide();
    m_fullScreen = true;
    showFullScreen();
    layOut(1);
}

void TfrmImageDisp::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    showNormal();
    m_menuBar->show();
    m_toolBar->show();
    m_statusBar->show();
    layOut(1);
}

// ---------------------------------------------------------------- keys

bool TfrmImageDisp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmImageDisp::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys held with Ctrl or Alt pass through unhandled.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QScrollBar* vertical = m_area->verticalScrollBar();
    QScrollBar* horizontal = m_area->horizontalScrollBar();
    switch (key) {
    // Page keys page vertically and arrows step one line in their direction. Handled keys return
    // true, so the focused widget never sees them.
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    // Space, Backspace and slash all reset to the picture's own size.
    case Qt::Key_Space:
    case Qt::Key_Backspace:
    case Qt::Key_Slash: resetZoom(); return true;
    // Escape is reported as handled even outside full screen, so it never reaches the dialog's own
    // reject.
    case Qt::Key_Escape: leaveFullScreen(); return true;
    default: return false;
    }
}
