#pragma once

#include "reports/engine/ReportModel.h"

#include <QGraphicsView>

class BandGraphic;

// The designer's page: the bands one under the other at the printable
// width, with their objects. It shows a report and reports what the
// operator does to it (select, move, resize, drop a field, keys); the
// designer turns that into edits of the report.
class DesignCanvas : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double kScale = 4.0; // pixels per millimetre

    struct Selection {
        int band = -1; // -1: the page
        int item = -1; // -1: the band itself
        bool operator==(const Selection&) const = default;
    };

    explicit DesignCanvas(QWidget* parent = nullptr);

    void show(const ReportTemplate& report, const Selection& selection);
    const Selection& selection() const { return m_selection; }

    // The band under a point of the view, and where in it (band millimetres); -1 when none.
    int bandAt(const QPoint& viewPoint, QPointF* inBandMm) const;

    // ---- called by the band and object graphics ----
    bool isBandSelected(int band) const { return m_selection.band == band && m_selection.item < 0; }
    void selectBand(int band);
    void selectItem(int band, int item);
    void bandResized(int band, double height) { Q_EMIT bandHeightChanged(band, height); }
    void itemGeometryChanged(int band, int item, const QRectF& rect) { Q_EMIT itemRectChanged(band, item, rect); }

Q_SIGNALS:
    void selectionChanged(const DesignCanvas::Selection& selection);
    void itemRectChanged(int band, int item, const QRectF& rectMm);
    void bandHeightChanged(int band, double heightMm);
    // A field or variable dropped on a band (at band millimetres) or on an object of it (item >= 0).
    void textDropped(int band, int item, const QPointF& atMm, const QString& text);
    void deleteRequested();
    // Arrow keys: move (or with Shift resize) the selected object.
    void nudgeRequested(double dxMm, double dyMm, bool resize);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setSelection(const Selection& selection);

    QGraphicsScene* m_scene;
    QVector<BandGraphic*> m_bands;
    Selection m_selection;
    bool m_rebuilding = false;
};
