#pragma once

#include "reports/engine/PreparedReport.h"

#include <QTransform>

class QPainter;

// Paints prepared pages with QPainter on any device: screen, picture, PDF or
// printer. Everything is drawn in layout units (ReportFonts) scaled onto the
// target rectangle, so each device shows the same page.
namespace ReportRenderer {

// Page millimetres to the target rectangle's coordinates.
QTransform pageToTarget(const QSizeF& pageMm, const QRectF& target);
// Paints one page, white paper included, into the target rectangle.
void paintPage(QPainter& painter, const PreparedReport& report, int page, const QRectF& target);
// One object alone as a picture (for exports that place pictures).
QImage itemImage(const PreparedReport& report, const PreparedItem& item, double dpi);
// An object of a template as the designer shows it: its text as written,
// sample values for barcodes and charts; its top left corner at topLeft.
void paintTemplateItem(QPainter& painter, const ReportItem& item, const QPointF& topLeft, double pixelsPerMm);
// The page as a picture of the given resolution (dots per inch).
QImage pageImage(const PreparedReport& report, int page, double dpi);

}
