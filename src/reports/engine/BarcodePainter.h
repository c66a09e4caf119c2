#pragma once

#include "reports/engine/ReportModel.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// Code 128 and QR symbols, encoded by libzint and painted as vector shapes
// so that they stay sharp at any resolution.
namespace BarcodePainter {

// The dark modules of the symbol within a box of its own units (the width and
// height returned in *size); empty when the data cannot be encoded.
QPainterPath symbol(BarcodeKind kind, const QString& data, QSizeF* size);
// Paints the symbol into the rectangle (painter units): a QR code square and
// centred, a Code 128 across the width with its text below when asked.
void paint(QPainter& painter, const QRectF& rect, const ReportItem& item, const QString& data);

}
