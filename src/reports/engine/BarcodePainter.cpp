/*
 * Encodes text with libzint into a vector symbol and fits it into a report rectangle. symbol turns
 * the encoder's rectangles into a QPainterPath measured in the symbol's own units and reports that
 * size. paint scales the path into the item's rectangle: a centred square for QR, stretched to the
 * full width for Code 128. When asked, it also draws the data as text in a strip below.
 */
#include "reports/engine/BarcodePainter.h"

#include "reports/engine/ReportFonts.h"

#include <QPainter>

#include <zint.h>

#include <memory>

namespace BarcodePainter {

QPainterPath symbol(BarcodeKind kind, const QString& data, QSizeF* size)
{
    QPainterPath path;
    if (data.isEmpty())
        return path;
    // The deleter frees the zint symbol on every return, including the ones taken after an
    // encoding error.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> encoded(ZBarcode_Create(), &ZBarcode_Delete);
    if (!encoded)
        return path;
    encoded->symbology = kind == BarcodeKind::QrCode ? BARCODE_QRCODE : BARCODE_CODE128;
    encoded->input_mode = UNICODE_MODE;
    // libzint's own human-readable text is turned off, because paint draws the text with the
    // report font.
    encoded->show_hrt = 0;
    encoded->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = data.toUtf8();
    // If either step fails, the function returns the empty path and leaves *size untouched, and
    // paint then draws nothing.
    if (ZBarcode_Encode(encoded.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()))
            >= ZINT_ERROR
        || ZBarcode_Buffer_Vector(encoded.get(), 0) >= ZINT_ERROR || !encoded->vector)
        return path;
    for (const zint_vector_rect* r = encoded->vector->rectangles; r; r = r->next)
        path.addRect(r->x, r->y, r->width, r->height);
    // WindingFill keeps module rectangles that overlap filled, instead of turning their overlap
    // into a hole.
    path.setFillRule(Qt::WindingFill);
    *size = QSizeF(encoded->vector->width, encoded->vector->height);
    return path;
}

void paint(QPainter& painter, const QRectF& rect, const ReportItem& item, const QString& data)
{
    QSizeF size;
    const QPainterPath path = symbol(item.barcode, data, &size);
    if (path.isEmpty() || size.isEmpty())
        return;
    QRectF area = rect;
    const bool withText = item.barcode == BarcodeKind::Code128 && item.showText;
    QFont font = ReportFonts::font(item.font);
    // The text strip is one font line high and is taken off the bottom of the rectangle before the
    // bars are fitted.
    if (withText)
        area.setBottom(rect.bottom() - QFontMetricsF(font).height());
    QTransform placement;
    if (item.barcode == BarcodeKind::QrCode) {
        // A QR symbol is fitted into the largest centred square. For example, a 40×30 area gives a
        // square of side 30, set 5 in from the left.
        const double side = std::min(area.width(), area.height());
        placement.translate(area.center().x() - side / 2, area.center().y() - side / 2);
        placement.scale(side / size.width(), side / size.height());
    } else {
        placement.translate(area.left(), area.top());
        placement.scale(area.width() / size.width(), area.height() / size.height());
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(item.color);
    painter.drawPath(placement.map(path));
    if (withText) {
        painter.setFont(font);
        painter.setPen(item.color);
        painter.drawText(QRectF(rect.left(), area.bottom(), rect.width(), rect.bottom() - area.bottom()),
                         Qt::AlignHCenter | Qt::AlignVCenter, data);
    }
    painter.restore();
}

}
