/*
 * Shows a ReportTemplate as a scene of BandGraphic items stacked top to bottom, each with its
 * ObjectGraphic children, on a light sheet. Mouse, key and drag events become signals; the
 * template itself is never edited here. m_selection holds the selection, which the graphics change
 * through selectBand and selectItem. m_rebuilding keeps those calls from reacting while show or
 * setSelection is changing the scene's selection. The graphics keep copies of the band and item
 * models, so show must run again to reflect an edit.
 */
#include "reports/ui/DesignCanvas.h"

#include "reports/ui/DesignItems.h"

#include <QDragEnterEvent>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMimeData>

namespace {
// This gap is in pixels, so it does not grow with kScale.
constexpr double kBandGap = 6;   // pixels between bands
constexpr double kNudge = 0.5;   // mm per arrow key
}

DesignCanvas::DesignCanvas(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setAcceptDrops(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(0x9a, 0x9a, 0x9a));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setFocusPolicy(Qt::StrongFocus);
}

void DesignCanvas::show(const ReportTemplate& report, const Selection& selection)
{
    // Keeps selectBand and selectItem from reacting while the scene is torn down and rebuilt.
    m_rebuilding = true;
    m_scene->clear();
    m_bands.clear();
    // Scene pixels are millimetres times kScale; for example, 210 mm of paper width becomes 840
    // px.
    const QSizeF paper = report.page.paperSize() * kScale;
    const QRectF printable = report.page.printableRect();
    double y = printable.top() * kScale;
    const double x = printable.left() * kScale;
    // Each band takes caption 18 + height × 4 + gap 6 px. A 20 mm band takes 18 + 80 + 6 = 104 px,
    // so the next band starts 104 px lower.
    for (int b = 0; b < report.bands.size(); ++b) {
        const ReportBand& model = report.bands[b];
        auto* band = new BandGraphic(this, b, model, printable.width() * kScale, kScale);
        band->setPos(x, y);
        m_scene->addItem(band);
        m_bands << band;
        for (int i = 0; i < model.items.size(); ++i)
            new ObjectGraphic(this, b, i, model.items[i], kScale, band);
        y += BandGraphic::kCaptionHeight + model.height * kScale + kBandGap;
    }
    // The sheet is at least the paper height. It grows when the bands run past it, with a bottom
    // margin equal to the top margin.
    const double height = std::max(paper.height(), y + printable.top() * kScale);
    auto* sheet = m_scene->addRect(QRectF(0, 0, paper.width(), height), QPen(Qt::NoPen), QColor(0xfa, 0xfa, 0xfa));
    // A negative Z keeps the sheet behind the bands.
    sheet->setZValue(-1);
    // Leaves a 20 px grey border around the sheet on every side.
    m_scene->setSceneRect(QRectF(-20, -20, paper.width() + 40, height + 40));
    m_selection = Selection{};
    m_rebuilding = false;
    setSelection(selection);
}

void DesignCanvas::setSelection(const Selection& selection)
{
    m_rebuilding = true;
    m_scene->clearSelection();
    m_selection = selection;
    // An out-of-range band or item -1 selects nothing in the scene. A band selection shows only
    // through BandGraphic asking isBandSelected while painting.
    if (selection.band >= 0 && selection.band < m_bands.size() && selection.item >= 0) {
        const auto children = m_bands[selection.band]->childItems();
        for (QGraphicsItem* child : children) {
            auto* object = static_cast<ObjectGraphic*>(child);
            // Objects are matched by their item index within that band.
            if (object->item() == selection.item) {
                object->setSelected(true);
                object->setFocus();
            }
        }
    }
    m_rebuilding = false;
    // Repaints every band so caption highlights follow the new selection.
    for (BandGraphic* band : std::as_const(m_bands))
        band->update();
    // Unlike selectItem, this emits even when the selection did not change.
    Q_EMIT selectionChanged(m_selection);
}

void DesignCanvas::selectBand(int band)
{
    // A band press selects the band itself, with item -1.
    if (!m_rebuilding)
        setSelection({band, -1});
}

void DesignCanvas::selectItem(int band, int item)
{
    // Emits only on a real change, so repeated selection notices from the same object produce one
    // signal. All bands repaint so an old band highlight clears.
    if (!m_rebuilding && !(m_selection == Selection{band, item})) {
        m_selection = {band, item};
        for (BandGraphic* b : std::as_const(m_bands))
            b->update();
        Q_EMIT selectionChanged(m_selection);
    }
}

int DesignCanvas::bandAt(const QPoint& viewPoint, QPointF* inBandMm) const
{
    const QPointF at = mapToScene(viewPoint);
    for (BandGraphic* band : m_bands) {
        const QPointF local = band->mapFromScene(at);
        // The bounding rect includes the caption strip, so a point over the caption counts as the
        // band's top edge, with y clamped to 0. For example, local (40, 58) px gives (10, 10) mm.
        if (band->area().contains(local) || band->boundingRect().contains(local)) {
            *inBandMm = QPointF(std::max(0.0, local.x()) / kScale,
                                std::max(0.0, local.y() - BandGraphic::kCaptionHeight) / kScale);
            // Bands are tested in order, and the first one containing the point wins.
            return band->band();
        }
    }
    return -1;
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    QGraphicsView::mousePressEvent(event);
    // The base class handles item clicks first. Only a press where there is no item at all clears
    // the selection; the sheet rect counts as an item, so this means the grey area around the
    // sheet.
    if (!itemAt(event->pos()))
        setSelection({});
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // With Shift held, arrows ask for a resize instead of a move. The listener applies the change;
    // the canvas does not.
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    // These keys return without reaching the base view, so they never scroll it.
    case Qt::Key_Delete:
        Q_EMIT deleteRequested();
        return;
    case Qt::Key_Left:
        Q_EMIT nudgeRequested(-kNudge, 0, resize);
        return;
    case Qt::Key_Right:
        Q_EMIT nudgeRequested(kNudge, 0, resize);
        return;
    case Qt::Key_Up:
        Q_EMIT nudgeRequested(0, -kNudge, resize);
        return;
    case Qt::Key_Down:
        Q_EMIT nudgeRequested(0, kNudge, resize);
        return;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text is accepted on enter; whether the point lies over a band is checked on each move.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    QPointF at;
    // Ignoring the event outside every band shows the no-drop cursor there.
    if (event->mimeData()->hasText() && bandAt(event->position().toPoint(), &at) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    QPointF at;
    const int band = bandAt(event->position().toPoint(), &at);
    if (band < 0 || !event->mimeData()->hasText())
        return;
    int item = -1;
    // items() lists the topmost item first, so the topmost Text object under the point gets the
    // text. Other kinds are passed over, and if none is found item stays -1, meaning a drop on the
    // band.
    for (QGraphicsItem* hit : items(event->position().toPoint())) {
        if (auto* object = dynamic_cast<ObjectGraphic*>(hit); object && object->model().kind == ItemKind::Text) {
            item = object->item();
            break;
        }
    }
    event->acceptProposedAction();
    // The position is in band millimetres and is not snapped to the grid.
    Q_EMIT textDropped(band, item, at, event->mimeData()->text());
}
