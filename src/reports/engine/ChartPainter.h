#pragma once

#include "reports/engine/PreparedReport.h"

class QPainter;

// The charts of reports over a data source: a pie with a legend, or bars
// with their labels, in a fixed palette.
namespace ChartPainter {

void paint(QPainter& painter, const QRectF& rect, const ReportItem& item, const QVector<ChartEntry>& entries);

}
