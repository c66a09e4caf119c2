#pragma once

#include "reports/engine/ReportModel.h"

#include <QGraphicsItem>

class DesignCanvas;

// A band on the designer's page: its caption strip above its area. A click
// selects it; dragging the lower edge of its area changes its height.
class BandGraphic : public QGraphicsItem {
public:
    static constexpr double kCaptionHeight = 18;

    BandGraphic(DesignCanvas* canvas, int band, const ReportBand& model, double width, double scale);
    int band() const { return m_band; }
    QRectF area() const; // the band's area in item coordinates

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool onLowerEdge(const QPointF& at) const;

    DesignCanvas* m_canvas;
    int m_band;
    ReportBand m_model;
    double m_width;
    double m_scale;
    double m_height; // shown height while dragging, pixels
    bool m_resizing = false;
};

// An object on a band: painted as the report will paint it (its text as
// written), moved with the mouse, resized by its lower right corner.
class ObjectGraphic : public QGraphicsItem {
public:
    ObjectGraphic(DesignCanvas* canvas, int band, int item, const ReportItem& model, double scale, QGraphicsItem* parent);
    int band() const { return m_band; }
    int item() const { return m_item; }
    const ReportItem& model() const { return m_model; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QSizeF sizePixels() const;
    bool onHandle(const QPointF& at) const;
    QRectF rectMm() const; // the rectangle as now shown, in band millimetres

    DesignCanvas* m_canvas;
    int m_band;
    int m_item;
    ReportItem m_model;
    double m_scale;
    QSizeF m_size; // pixels
    bool m_resizing = false;
    QPointF m_pressPos;
};
