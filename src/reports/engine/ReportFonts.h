#pragma once

#include "reports/engine/ReportModel.h"

#include <QFont>
#include <QRectF>

// Text in reports is laid out and painted in units of 1/720 inch, the same on
// every device (screen, PDF, printer, picture), so that a page looks and
// breaks the same wherever it goes. Fonts are sized in those units; a family
// that is not installed is replaced by a CJK font of the same style (宋体 by
// Noto Serif CJK SC, 黑体 by Noto Sans CJK SC).
namespace ReportFonts {

inline constexpr double kUnitsPerInch = 720.0;
inline constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;

QString family(const QString& requested);
QFont font(const ReportFont& font);
// Painting flags of a text object (alignment, wrapping).
int textFlags(const ReportItem& item);
// Where the text goes inside an object's rectangle (mm), a little inside its frame.
QRectF textRect(const QRectF& rect);
// The height (mm) the text needs at the object's width.
double textHeight(const ReportItem& item, const QString& text);

}
