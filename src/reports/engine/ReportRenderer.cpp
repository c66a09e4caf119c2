/*
 * Paints prepared report objects with QPainter in layout units, which are millimetres times
 * ReportFonts::kUnitsPerMm, and lets a scale on the painter map those units onto the target.
 * paintItem draws one object by kind, fill first and frame last. paintPage, pageImage and
 * itemImage set up the transform for a whole page or a single object, and paintTemplateItem feeds
 * paintItem a PreparedItem built from a template object with sample data.
 */
#include "reports/engine/ReportRenderer.h"

#include "reports/engine/BarcodePainter.h"
#include "reports/engine/ChartPainter.h"
#include "reports/engine/ReportFonts.h"

#include <QPainter>

namespace ReportRenderer {

namespace {

using ReportFonts::kUnitsPerMm;

QRectF units(const QRectF& mm)
{
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

QPen penOf(const QColor& color, double widthMm)
{
    // Negative widths are clamped to 0. Flat caps end each stroke exactly at its end points rather
    // than extending past them.
    QPen pen(color, std::max(0.0, widthMm) * kUnitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintFrame(QPainter& painter, const QRectF& r, const ReportItem& item)
{
    if (item.frame == FrameNone || item.lineWidth <= 0)
        return;
    painter.setPen(penOf(item.frameColor, item.lineWidth));
    // A full frame is one rectangle with no brush, so the fill and content already painted stay
    // visible; a partial frame draws each set side as its own line.
    if (item.frame == FrameAll) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        return;
    }
    if (item.frame & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frame & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.frame & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintText(QPainter& painter, const QRectF& rectMm, const ReportItem& item, const QString& text)
{
    if (text.isEmpty())
        return;
    // The painter is saved and restored because the clip, font and pen set here would otherwise
    // carry into the next object. The clip keeps text inside the object's rectangle.
    painter.save();
    painter.setClipRect(units(rectMm), Qt::IntersectClip);
    painter.setFont(ReportFonts::font(item.font));
    painter.setPen(item.color);
    painter.drawText(units(ReportFonts::textRect(rectMm)), ReportFonts::textFlags(item), text);
    painter.restore();
}

void paintPicture(QPainter& painter, const QRectF& r, const ReportItem& item, const QImage& picture)
{
    if (picture.isNull())
        return;
    QRectF target = r;
    // Keeps the picture's shape and centres it: a 200 by 100 picture in a 50 by 50 rectangle
    // scales to 50 by 25 and starts 12.5 below the top.
    if (item.keepAspect) {
        const QSizeF size = QSizeF(picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
        target = QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2, size.width(), size.height());
    }
    painter.drawImage(target, picture);
}

void paintCheckBox(QPainter& painter, const QRectF& r, const ReportItem& item, bool checked)
{
    // The box is a square on the shorter side, centred in the rectangle; the tick points are
    // fractions of that side, so the tick scales with the box.
    const double side = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    painter.setPen(penOf(item.color, 0.25));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (!checked)
        return;
    painter.setPen(penOf(item.color, 0.4));
    const QPointF tick[] = {QPointF(box.left() + side * 0.2, box.top() + side * 0.55),
                            QPointF(box.left() + side * 0.42, box.top() + side * 0.78),
                            QPointF(box.left() + side * 0.82, box.top() + side * 0.25)};
    painter.drawPolyline(tick, 3);
}

void paintItem(QPainter& painter, const PreparedItem& prepared, const QString& text)
{
    const ReportItem& item = *prepared.item;
    const QRectF r = units(prepared.rect);
    // Fill comes first so that content and frame land on top of it; only text and frame objects
    // are filled.
    if (item.fill.isValid() && (item.kind == ItemKind::Text || item.kind == ItemKind::Frame))
        painter.fillRect(r, item.fill);
    switch (item.kind) {
    case ItemKind::Text:
        paintText(painter, prepared.rect, item, text);
        break;
    // Line objects draw the rectangle's diagonal from top left to bottom right and return before
    // paintFrame, as check boxes and barcodes do.
    case ItemKind::Line:
        painter.setPen(penOf(item.color, item.lineWidth));
        painter.drawLine(r.topLeft(), r.bottomRight());
        return;
    case ItemKind::Frame:
        break;
    case ItemKind::Picture:
        paintPicture(painter, r, item, prepared.picture);
        break;
    case ItemKind::CheckBox:
        paintCheckBox(painter, r, item, prepared.checked);
        return;
    case ItemKind::Chart:
        if (prepared.chart)
            ChartPainter::paint(painter, r, item, *prepared.chart);
        break;
    case ItemKind::Barcode:
        BarcodePainter::paint(painter, r, item, text);
        return;
    }
    // Only text, frame, picture and chart objects reach this line, so their frame is drawn over
    // the content.
    paintFrame(painter, r, item);
}

}

// Maps millimetres to target coordinates: a 210 by 297 mm page in a 420 by 594 target scales by 2
// per millimetre, then shifts to the target's corner.
QTransform pageToTarget(const QSizeF& pageMm, const QRectF& target)
{
    QTransform transform;
    transform.translate(target.left(), target.top());
    transform.scale(target.width() / pageMm.width(), target.height() / pageMm.height());
    return transform;
}

void paintPage(QPainter& painter, const PreparedReport& report, int page, const QRectF& target)
{
    painter.save();
    // The paper is filled in target coordinates, before the translation and scale below change the
    // painter's frame.
    painter.fillRect(target, Qt::white);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setClipRect(target, Qt::IntersectClip);
    const QSizeF size = report.pageSize();
    painter.translate(target.topLeft());
    painter.scale(target.width() / (size.width() * kUnitsPerMm), target.height() / (size.height() * kUnitsPerMm));
    // An out-of-range page number still yields the blank white paper.
    if (page >= 0 && page < report.pageCount()) {
        for (const PreparedItem& item : report.page(page).items)
            paintItem(painter, item, report.shownText(item));
    }
    painter.restore();
}

QImage pageImage(const PreparedReport& report, int page, double dpi)
{
    const QSizeF size = report.pageSize();
    // Converts millimetres to pixels at 25.4 mm per inch: 210 mm at 300 dpi is 2480.3, which
    // rounds to 2480.
    const QSize pixels(qRound(size.width() / 25.4 * dpi), qRound(size.height() / 25.4 * dpi));
    QImage image(pixels, QImage::Format_RGB32);
    // dpi / 0.0254 gives dots per metre, so 300 dpi becomes 11811 and saved images carry the
    // resolution.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter painter(&image);
    paintPage(painter, report, page, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QImage itemImage(const PreparedReport& report, const PreparedItem& item, double dpi)
{
    const QSize pixels(std::max(1, qRound(item.rect.width() / 25.4 * dpi)),
                       std::max(1, qRound(item.rect.height() / 25.4 * dpi)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixels.width() / (item.rect.width() * kUnitsPerMm), pixels.height() / (item.rect.height() * kUnitsPerMm));
    // The translation comes after the scale, so its offset is in layout units and moves the
    // object's top left corner to the image origin.
    painter.translate(-item.rect.left() * kUnitsPerMm, -item.rect.top() * kUnitsPerMm);
    paintItem(painter, item, report.shownText(item));
    return image;
}

void paintTemplateItem(QPainter& painter, const ReportItem& item, const QPointF& topLeft, double pixelsPerMm)
{
    // Built once and shared by every call through the shared pointer, giving chart objects sample
    // data in the designer.
    static const auto sample = std::make_shared<const QVector<ChartEntry>>(
        QVector<ChartEntry>{{QStringLiteral("甲"), 3}, {QStringLiteral("乙"), 2}, {QStringLiteral("丙"), 1}});
    PreparedItem prepared;
    prepared.item = &item;
    prepared.rect = item.rect;
    prepared.checked = true;
    prepared.chart = sample;
    QString text = item.text;
    if (item.kind == ItemKind::Barcode)
        text = QStringLiteral("DA-0001");
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(topLeft);
    // pixelsPerMm / kUnitsPerMm converts layout units to pixels at the designer's zoom; the last
    // translation puts the object's own top left corner at topLeft.
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    painter.translate(-item.rect.left() * kUnitsPerMm, -item.rect.top() * kUnitsPerMm);
    paintItem(painter, prepared, text);
    painter.restore();
}

}
