/*
 * A modal design dialog edits a report template held in a ReportDocument, with the data tree on
 * the left, the canvas in the middle and the property list on the right. Every edit goes through
 * the document, whose changed signal queues one refresh for the next event loop turn, and refresh
 * redraws the tree and canvas from the document. m_selection follows the canvas and decides
 * whether a property edit applies to the page (band below 0), a band (item below 0) or an item.
 * Saving, opening and previews work on the document; the engine passed in is only read.
 */
#include "reports/ui/ReportDesigner.h"

#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "reports/ReportTexts.h"
#include "reports/engine/ReportItems.h"
#include "reports/ui/DataTree.h"
#include "reports/ui/PropertyEditor.h"
#include "reports/ui/ReportPreview.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the open and save-as dialogs.
const QString kFilter = QStringLiteral("报表文件|*.fr3");

QToolButton* menuButton(const QString& text, const char* icon, QMenu* menu)
{
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu);
    return button;
}

}

ReportDesigner::ReportDesigner(const ReportEngine& engine, const QString& path, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_canvas(new DesignCanvas), m_properties(new PropertyEditor),
      m_tree(new DataTree), m_status(new QLabel)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    resize(1200, 800);
    // The document starts from the engine's report and the given path, so Save writes back to that
    // file unless the path is empty.
    m_document.reset(engine.report(), path);

    auto* bar = new QToolBar;
    buildToolBar(bar);
    m_tree->setObjectName(QStringLiteral("dataTree"));
    m_tree->setMinimumWidth(200);
    m_properties->setObjectName(QStringLiteral("properties"));
    m_properties->setMinimumWidth(260);
    auto* splitter = new QSplitter;
    splitter->addWidget(m_tree);
    splitter->addWidget(m_canvas);
    splitter->addWidget(m_properties);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
    m_status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_status);

    connect(&m_document, &ReportDocument::changed, this, [this] {
        // The canvas is rebuilt once the event that made the edit is over.
        if (!m_refreshQueued) {
            // Several changes in one event ask for only one refresh; refresh clears the flag.
            m_refreshQueued = true;
            QTimer::singleShot(0, this, &ReportDesigner::refresh);
        }
    });
    // The title's " *" follows the undo stack's clean state, so undoing back to the saved state
    // removes it.
    connect(&m_document.undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(m_canvas, &DesignCanvas::selectionChanged, this, &ReportDesigner::selectionChanged);
    // Canvas drags reach the template only through the document, like every other edit.
    connect(m_canvas, &DesignCanvas::itemRectChanged, this,
            [this](int band, int item, const QRectF& rect) { m_document.setItemRect(band, item, rect); });
    connect(m_canvas, &DesignCanvas::bandHeightChanged, this,
            [this](int band, double height) { m_document.setBandProperty(band, QStringLiteral("height"), height); });
    connect(m_canvas, &DesignCanvas::textDropped, this, &ReportDesigner::textDropped);
    connect(m_canvas, &DesignCanvas::deleteRequested, this, &ReportDesigner::deleteSelected);
    connect(m_canvas, &DesignCanvas::nudgeRequested, this, &ReportDesigner::nudge);
    connect(m_properties, &PropertyEditor::propertyChanged, this, &ReportDesigner::propertyChanged);
    // The first refresh is called directly, as no change signal has been sent yet.
    refresh();
    updateTitle();
}

void ReportDesigner::buildToolBar(QToolBar* bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each toolbar action gets an object name, a tooltip and an optional shortcut; without a theme
    // icon its button shows the text instead.
    auto add = [&](const char* name, const QString& text, const char* icon, auto slot, QKeySequence key = {}) {
        QAction* action = bar->addAction(QIcon::fromTheme(QLatin1String(icon)), text, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(text);
        if (!key.isEmpty())
            action->setShortcut(key);
        if (action->icon().isNull())
            bar->widgetForAction(action)->setProperty("toolButtonStyle", int(Qt::ToolButtonTextOnly));
        return action;
    };
    add("actionNew", QStringLiteral("新建"), "document-new", [this] { newReport(); }, QKeySequence::New);
    add("actionOpen", QStringLiteral("打开"), "document-open", [this] { openFile(); }, QKeySequence::Open);
    add("actionSave", QStringLiteral("保存"), "document-save", [this] { save(); }, QKeySequence::Save);
    add("actionSaveAs", QStringLiteral("另存为"), "document-save-as", [this] { saveAs(); });
    bar->addSeparator();
    // The undo and redo actions come from the document's undo stack, which keeps their enabled
    // state and text in step with it.
    QAction* undo = m_document.undoStack().createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_document.undoStack().createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo")));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();

    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* bands = new QMenu(this);
    for (BandKind kind : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::GroupHeader,
                          BandKind::MasterData, BandKind::GroupFooter, BandKind::Summary, BandKind::PageFooter})
        bands->addAction(ReportNames::bandCaption(kind), this, [this, kind] { insertBand(kind); });
    bar->addWidget(menuButton(QStringLiteral("插入带区"), "insert-table", bands));
    auto* objects = new QMenu(this);
    for (ItemKind kind : {ItemKind::Text, ItemKind::Picture, ItemKind::Line, ItemKind::Frame, ItemKind::CheckBox,
                          ItemKind::Chart, ItemKind::Barcode})
        objects->addAction(ReportNames::itemCaption(kind), this, [this, kind] { insertItem(kind); });
    bar->addWidget(menuButton(QStringLiteral("插入对象"), "insert-text", objects));
    add("actionDelete", QStringLiteral("删除"), "edit-delete", [this] { deleteSelected(); });
    add("actionBandUp", QStringLiteral("带区上移"), "go-up", [this] {
        // The band moves only if the document accepts the move, and the selection follows it to
        // its new index.
        if (m_selection.band >= 0 && m_document.moveBand(m_selection.band, -1))
            m_selection = {m_selection.band - 1, -1};
    });
    add("actionBandDown", QStringLiteral("带区下移"), "go-down", [this] {
        if (m_selection.band >= 0 && m_document.moveBand(m_selection.band, 1))
            m_selection = {m_selection.band + 1, -1};
    });
    bar->addSeparator();
    add("actionPreview", QStringLiteral("预览"), "document-print-preview", [this] { previewReport(); });
    add("actionClose", QStringLiteral("关闭"), "window-close", [this] { reject(); });
}

void ReportDesigner::refresh()
{
    m_refreshQueued = false;
    const ReportTemplate& report = m_document.report();
    // After an undo or a delete the selection may point past the template's bands or items; it is
    // cleared then.
    if (m_selection.band >= report.bands.size() ||
        (m_selection.band >= 0 && m_selection.item >= report.bands[m_selection.band].items.size()))
        m_selection = {};
    m_tree->fill(m_engine.sources(), report.variables);
    m_canvas->show(report, m_selection);
}

void ReportDesigner::select(const DesignCanvas::Selection& selection)
{
    m_canvas->show(m_document.report(), selection);
}

void ReportDesigner::selectionChanged(const DesignCanvas::Selection& selection)
{
    m_selection = selection;
    const ReportTemplate& report = m_document.report();
    // A band below 0 means the page; an item below 0 means the whole band.
    if (selection.band < 0) {
        m_properties->showPage(report.page);
        m_status->setText(QStringLiteral("页面"));
    } else if (selection.item < 0) {
        m_properties->showBand(report.bands[selection.band]);
        m_status->setText(ReportNames::bandCaption(report.bands[selection.band].kind) + QStringLiteral(" ")
                          + report.bands[selection.band].name);
    } else {
        const ReportItem& item = report.bands[selection.band].items[selection.item];
        m_properties->showItem(item);
        // The status line shows the item's kind caption, its name and its rect in millimetres,
        // e.g. left 10, top 20, width 30, height 5.
        m_status->setText(QStringLiteral("%1 %2  左 %3 上 %4 宽 %5 高 %6 (毫米)")
                              .arg(ReportNames::itemCaption(item.kind), item.name)
                              .arg(item.rect.left()).arg(item.rect.top()).arg(item.rect.width()).arg(item.rect.height()));
    }
}

void ReportDesigner::propertyChanged(const QString& key, const QVariant& value)
{
    // Same rule as selectionChanged: the selection level picks the part of the template the
    // property applies to.
    if (m_selection.band < 0)
        m_document.setPageProperty(key, value);
    else if (m_selection.item < 0)
        m_document.setBandProperty(m_selection.band, key, value);
    else
        m_document.setItemProperty(m_selection.band, m_selection.item, key, value);
}

void ReportDesigner::insertBand(BandKind kind)
{
    // A new master data band is 6 high, any other 10, and a master data band is bound to the first
    // source name when the engine has one.
    const int band = m_document.addBand(kind, kind == BandKind::MasterData ? 6 : 10);
    if (kind == BandKind::MasterData && !m_engine.sources().names().isEmpty())
        m_document.setBandProperty(band, QStringLiteral("source"), m_engine.sources().names().first());
    m_selection = {band, -1};
}

void ReportDesigner::insertItem(ItemKind kind)
{
    // An item needs a band, so an empty template gets a master data band first, which insertBand
    // also selects.
    if (m_document.report().bands.isEmpty())
        insertBand(BandKind::MasterData);
    // With the page selected, the item goes into band 0 at (2, 1).
    const int band = std::max(0, m_selection.band);
    const int item = m_document.addItem(band, ReportItems::ofKind(kind, QPointF(2, 1)));
    m_selection = {band, item};
}

void ReportDesigner::deleteSelected()
{
    if (m_selection.band < 0)
        return;
    // A selected item is removed and its band stays selected; a selected band is removed and the
    // selection is cleared.
    if (m_selection.item >= 0) {
        m_document.removeItem(m_selection.band, m_selection.item);
        m_selection = {m_selection.band, -1};
    } else {
        m_document.removeBand(m_selection.band);
        m_selection = {};
    }
}

void ReportDesigner::textDropped(int band, int item, const QPointF& at, const QString& text)
{
    if (item >= 0) {
        // Dropping onto an item appends the text to the item's own text.
        const ReportItem& target = m_document.report().bands[band].items[item];
        m_document.setItemProperty(band, item, QStringLiteral("text"), target.text + text);
        m_selection = {band, item};
        return;
    }
    const double height = m_document.report().bands[band].height;
    // Elsewhere a new 30 × 5 text item is made at the drop point, its top clamped to stay in the
    // band: in a band 20 high, a drop at y 18 puts it at y 15.
    ReportItem added = ReportItems::text(QRectF(at.x(), std::min(at.y(), std::max(0.0, height - 5)), 30, 5), text);
    m_selection = {band, m_document.addItem(band, added)};
}

void ReportDesigner::nudge(double dx, double dy, bool resize)
{
    if (m_selection.band < 0 || m_selection.item < 0)
        return;
    QRectF rect = m_document.report().bands[m_selection.band].items[m_selection.item].rect;
    // Resizing never gives a negative size, and moving never takes the rect past the band's left
    // or top edge; e.g. a rect at left 1 nudged by −3 moves only by −1.
    if (resize)
        rect.setSize(QSizeF(std::max(0.0, rect.width() + dx), std::max(0.0, rect.height() + dy)));
    else
        rect.translate(std::max(-rect.left(), dx), std::max(-rect.top(), dy));
    m_document.setItemRect(m_selection.band, m_selection.item, rect);
}

bool ReportDesigner::save()
{
    // A report with no path falls back to Save As.
    if (m_document.path().isEmpty())
        return saveAs();
    QString reason;
    if (!m_document.save(&reason)) {
        ShowMess(ReportTexts::reportNotSaved(reason), MessFailure);
        return false;
    }
    return true;
}

bool ReportDesigner::saveAs()
{
    // Save As starts in the program's Qr folder for a report with no path, else at the current
    // file.
    const QString start = m_document.path().isEmpty() ? ProgramFolder::file(QStringLiteral("Qr/")) : m_document.path();
    QString path = FileChooserSeam::get().saveFile(QStringLiteral("报表另存为"), kFilter, start);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".fr3");
    QString reason;
    if (!m_document.saveAs(path, &reason)) {
        ShowMess(ReportTexts::reportNotSaved(reason), MessFailure);
        return false;
    }
    updateTitle();
    return true;
}

void ReportDesigner::openFile()
{
    // Unsaved changes are offered for saving first; a failed save stops the open.
    if (!mayDiscard())
        return;
    const QString path = FileChooserSeam::get().openFile(QStringLiteral("打开报表"), kFilter, ProgramFolder::file(QStringLiteral("Qr")));
    if (path.isEmpty())
        return;
    QString reason;
    if (!m_document.open(path, &reason)) {
        ShowMess(ReportTexts::reportNotOpened(reason), MessFailure);
        return;
    }
    // The old selection may not exist in the opened report, so it is cleared.
    m_selection = {};
    updateTitle();
}

void ReportDesigner::newReport()
{
    if (!mayDiscard())
        return;
    // The path is kept across newReport and set again with reset, so saving the new report
    // overwrites the file last shown.
    const QString path = m_document.path();
    m_document.newReport();
    m_document.reset(m_document.report(), path);
    m_selection = {};
    updateTitle();
}

void ReportDesigner::previewReport()
{
    // The preview uses a local engine copied from m_engine with the edited template set, so
    // unsaved edits show without touching m_engine.
    ReportEngine engine = m_engine;
    engine.setReport(m_document.report());
    ReportPreview preview(engine, this);
    preview.exec();
}

bool ReportDesigner::mayDiscard()
{
    if (!m_document.isModified())
        return true;
    // Answering yes goes on only if the save works; any other answer discards the changes.
    if (ShowMess(ReportTexts::kSaveChangedReport, MessQuestion) == MessYes)
        return save();
    return true;
}

void ReportDesigner::reject()
{
    // Escape and the close button both go through reject, so unsaved changes are offered for
    // saving before the dialog closes.
    if (mayDiscard())
        QDialog::reject();
}

void ReportDesigner::updateTitle()
{
    const QString name = m_document.path().isEmpty() ? QStringLiteral("新报表") : QFileInfo(m_document.path()).fileName();
    setWindowTitle(QStringLiteral("报表设计 - ") + name + (m_document.isModified() ? QStringLiteral(" *") : QString()));
}
