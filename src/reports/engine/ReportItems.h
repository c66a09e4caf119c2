#pragma once

#include "reports/engine/ReportModel.h"

// New objects with the look they start with, in the designer and in the
// default templates.
namespace ReportItems {

ReportItem text(const QRectF& rect, const QString& text, double size = 9, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A table cell: framed on all sides, centred.
ReportItem cell(const QRectF& rect, const QString& text, double size = 9);
ReportItem line(const QPointF& from, const QPointF& to, double width = 0.3);
ReportItem frame(const QRectF& rect);
ReportItem picture(const QRectF& rect, const QString& field);
ReportItem checkBox(const QRectF& rect, const QString& field);
ReportItem barcode(const QRectF& rect, const QString& field, BarcodeKind kind);
ReportItem chart(const QRectF& rect, ChartKind kind, const QString& source, const QString& labelField, const QString& valueField);
// The starting object of a kind, as the designer inserts it at a point.
ReportItem ofKind(ItemKind kind, const QPointF& at);

}
