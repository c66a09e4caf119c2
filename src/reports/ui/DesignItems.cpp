/*
 * Graphics items for the designer canvas. BandGraphic draws a caption strip above a white area and
 * lets its lower edge be dragged. ObjectGraphic paints an item through ReportRenderer and lets it
 * be moved on a 0.5 mm grid or resized by its corner. Both keep copies of their models and work in
 * pixels (millimetres × scale). During a drag they change only their own picture; on release they
 * report the result in millimetres to DesignCanvas, which emits it. Object positions are relative
 * to their band, offset by the caption height.
 */
#include "reports/ui/DesignItems.h"

#include "reports/ui/DesignCanvas.h"
#include "reports/engine/ReportRenderer.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

constexpr double kGrid = 0.5; // mm
constexpr double kHandle = 6; // pixels

double snapped(double mm)
{
    // Rounds to the nearest grid step: 12.3 mm → round(24.6) = 25 → 12.5 mm, and 12.2 mm →
    // round(24.4) = 24 → 12.0 mm.
    return std::round(mm / kGrid) * kGrid;
}

}

// ------------------------------------------------------------ bands

BandGraphic::BandGraphic(DesignCanvas* canvas, int band, const ReportBand& model, double width, double scale)
    : m_canvas(canvas), m_band(band), m_model(model), m_width(width), m_scale(scale), m_height(model.height * scale)
{
    // Hover events are needed to switch to the resize cursor over the lower edge.
    setAcceptHoverEvents(true);
}

QRectF BandGraphic::area() const
{
    return QRectF(0, kCaptionHeight, m_width, m_height);
}

QRectF BandGraphic::boundingRect() const
{
    // The extra pixel keeps the dashed bottom line of the area inside the repainted rectangle.
    return QRectF(0, 0, m_width, kCaptionHeight + m_height + 1);
}

void BandGraphic::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The canvas is asked on every paint, so its update() after a selection change recolours this
    // caption.
    const bool selected = m_canvas->isBandSelected(m_band);
    const QRectF caption(0, 0, m_width, kCaptionHeight);
    painter->fillRect(caption, selected ? QColor(0xb8, 0xd0, 0xf0) : QColor(0xe4, 0xe4, 0xe4));
    QString text = QStringLiteral("%1: %2").arg(ReportNames::bandCaption(m_model.kind), m_model.name);
    if (!m_model.source.isEmpty())
        text += QStringLiteral("  数据源: ") + m_model.source;
    if (!m_model.condition.isEmpty())
        text += QStringLiteral("  条件: ") + m_model.condition;
    // The column count is shown only when there is more than one column.
    if (m_model.columns > 1)
        text += QStringLiteral("  %1 栏").arg(m_model.columns);
    painter->setPen(Qt::black);
    painter->drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->fillRect(area(), Qt::white);
    painter->setPen(QPen(QColor(0x90, 0x90, 0x90), 0, Qt::DashLine));
    painter->drawRect(area());
}

bool BandGraphic::onLowerEdge(const QPointF& at) const
{
    // Within 4 px of the area's bottom edge, on either side of it.
    return std::fabs(at.y() - area().bottom()) <= 4;
}

void BandGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    setCursor(onLowerEdge(event->pos()) ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

void BandGraphic::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press anywhere on the band selects it; only a press near the lower edge starts a resize.
    m_resizing = onLowerEdge(event->pos());
    m_canvas->selectBand(m_band);
    // Accepting the press makes the following move and release events come to this item.
    event->accept();
}

void BandGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing)
        return;
    // boundingRect depends on m_height, so the scene must be told before the height changes.
    prepareGeometryChange();
    // The height is measured from the caption's bottom and is at least one grid step: 0.5 × 4 = 2
    // px.
    m_height = std::max(kGrid * m_scale, event->pos().y() - kCaptionHeight);
    update();
}

void BandGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (!m_resizing)
        return;
    m_resizing = false;
    // Reports the height snapped to the grid in millimetres. The graphic keeps its unsnapped pixel
    // height until the canvas rebuilds it.
    m_canvas->bandResized(m_band, snapped(m_height / m_scale));
}

// ------------------------------------------------------------ objects

ObjectGraphic::ObjectGraphic(DesignCanvas* canvas, int band, int item, const ReportItem& model, double scale,
                             QGraphicsItem* parent)
    : QGraphicsItem(parent), m_canvas(canvas), m_band(band), m_item(item), m_model(model), m_scale(scale),
      m_size(model.rect.size() * scale)
{
    // ItemSendsGeometryChanges is what routes ItemPositionChange to itemChange, where moves are
    // snapped.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Offset by the caption height, so an item at 0 mm sits at the top of the band's area.
    setPos(QPointF(model.rect.left() * scale, BandGraphic::kCaptionHeight + model.rect.top() * scale));
}

QSizeF ObjectGraphic::sizePixels() const
{
    // At least 2 px each way, so zero-width lines and tiny items can still be seen and hit.
    return QSizeF(std::max(m_size.width(), 2.0), std::max(m_size.height(), 2.0));
}

QRectF ObjectGraphic::boundingRect() const
{
    // A 2 px margin all round covers the outline drawn at the item's edges.
    return QRectF(QPointF(-2, -2), sizePixels() + QSizeF(4, 4));
}

void ObjectGraphic::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    ReportItem shown = m_model;
    // Paints at the size being dragged, so a resize shows the new size before release.
    shown.rect.setSize(m_size / m_scale);
    painter->save();
    // Clips to the bounding rect, so text that overflows never paints outside the region Qt
    // repaints.
    painter->setClipRect(boundingRect());
    ReportRenderer::paintTemplateItem(*painter, shown, QPointF(0, 0), m_scale);
    painter->restore();
    const QRectF outline(QPointF(0, 0), sizePixels());
    if (option->state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor(0x20, 0x60, 0xd0), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(outline);
        painter->fillRect(QRectF(outline.bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle)),
                          QColor(0x20, 0x60, 0xd0));
    } else if (m_model.frame == FrameNone && m_model.kind != ItemKind::Line) {
        painter->setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(outline);
    }
}

QVariant ObjectGraphic::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange) {
        QPointF at = value.toPointF();
        // Snaps x in millimetres: 49 px / 4 = 12.25 mm → 12.5 mm → 50 px.
        at.setX(snapped(at.x() / m_scale) * m_scale);
        // y is snapped relative to the top of the area, not the top of the band.
        at.setY(BandGraphic::kCaptionHeight + snapped((at.y() - BandGraphic::kCaptionHeight) / m_scale) * m_scale);
        // Items are held at the area's left and top edges; there is no right or bottom limit.
        at.setY(std::max(at.y(), BandGraphic::kCaptionHeight));
        at.setX(std::max(at.x(), 0.0));
        return at;
    }
    // Tells the canvas only when the item becomes selected, not when it is deselected.
    if (change == ItemSelectedHasChanged && value.toBool())
        m_canvas->selectItem(m_band, m_item);
    return QGraphicsItem::itemChange(change, value);
}

bool ObjectGraphic::onHandle(const QPointF& at) const
{
    const QPointF corner(sizePixels().width(), sizePixels().height());
    // The handle hit zone is kHandle px either side of the corner, a 12×12 square that is larger
    // than the painted 6×6 square.
    return std::fabs(at.x() - corner.x()) <= kHandle && std::fabs(at.y() - corner.y()) <= kHandle;
}

void ObjectGraphic::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The resize cursor appears only on a selected item, matching the condition used on press.
    setCursor(isSelected() && onHandle(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

QRectF ObjectGraphic::rectMm() const
{
    // Reports the current position and size, each snapped to the grid.
    return QRectF(snapped(pos().x() / m_scale), snapped((pos().y() - BandGraphic::kCaptionHeight) / m_scale),
                  snapped(m_size.width() / m_scale), snapped(m_size.height() / m_scale));
}

void ObjectGraphic::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A corner press on an unselected item selects and moves it rather than resizing it.
    m_resizing = isSelected() && onHandle(event->pos());
    // Remembered so that release can tell a move from a plain click.
    m_pressPos = pos();
    // The base class handles selection and prepares the move.
    QGraphicsItem::mousePressEvent(event);
}

void ObjectGraphic::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_resizing) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    prepareGeometryChange();
    const bool line = m_model.kind == ItemKind::Line;
    // The size runs from the item's origin to the mouse. Lines may shrink to 0 and so become
    // horizontal or vertical; other items keep at least one grid step.
    m_size = QSizeF(std::max(line ? 0.0 : kGrid * m_scale, event->pos().x()),
                    std::max(line ? 0.0 : kGrid * m_scale, event->pos().y()));
    update();
}

void ObjectGraphic::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    // A click with neither a move nor a resize reports nothing.
    const bool moved = pos() != m_pressPos;
    if (m_resizing || moved)
        m_canvas->itemGeometryChanged(m_band, m_item, rectMm());
    m_resizing = false;
}
