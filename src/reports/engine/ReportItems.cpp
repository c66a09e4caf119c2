/*
 * Builds report objects with their starting look for the designer and the default templates. Each
 * factory starts from a default-constructed ReportItem and sets only its kind, rectangle and the
 * fields that kind uses. cell is built on text, and ofKind picks a factory and a starting size in
 * millimetres for a kind placed at a point.
 */
#include "reports/engine/ReportItems.h"

namespace ReportItems {

ReportItem text(const QRectF& rect, const QString& text, double size, Qt::Alignment align)
{
    ReportItem item;
    item.kind = ItemKind::Text;
    item.rect = rect;
    item.text = text;
    item.font.size = size;
    item.align = align;
    return item;
}

ReportItem cell(const QRectF& rect, const QString& content, double size)
{
    // Reuses text with centred alignment, then frames all four sides (FrameAll is 15, which is
    // Left|Top|Right|Bottom).
    ReportItem item = text(rect, content, size, Qt::AlignCenter);
    item.frame = FrameAll;
    return item;
}

ReportItem line(const QPointF& from, const QPointF& to, double width)
{
    ReportItem item;
    item.kind = ItemKind::Line;
    // The two points become the rectangle's corners. For example, ofKind at (10,20) gives (10,20)
    // to (50,20), a rectangle of height 0.
    item.rect = QRectF(from, to);
    item.lineWidth = width;
    return item;
}

ReportItem frame(const QRectF& rect)
{
    ReportItem item;
    item.kind = ItemKind::Frame;
    item.rect = rect;
    item.frame = FrameAll;
    return item;
}

ReportItem picture(const QRectF& rect, const QString& field)
{
    ReportItem item;
    item.kind = ItemKind::Picture;
    item.rect = rect;
    // Picture, check box and barcode keep their value expression in the same text member that a
    // Text object uses for its text.
    item.text = field;
    return item;
}

ReportItem checkBox(const QRectF& rect, const QString& field)
{
    ReportItem item;
    item.kind = ItemKind::CheckBox;
    item.rect = rect;
    item.text = field;
    return item;
}

ReportItem barcode(const QRectF& rect, const QString& field, BarcodeKind kind)
{
    ReportItem item;
    item.kind = ItemKind::Barcode;
    item.rect = rect;
    item.text = field;
    item.barcode = kind;
    return item;
}

ReportItem chart(const QRectF& rect, ChartKind kind, const QString& source, const QString& labelField,
                 const QString& valueField)
{
    ReportItem item;
    item.kind = ItemKind::Chart;
    item.rect = rect;
    item.chart = kind;
    item.chartSource = source;
    item.labelField = labelField;
    item.valueField = valueField;
    return item;
}

ReportItem ofKind(ItemKind kind, const QPointF& at)
{
    switch (kind) {
    // The sizes are millimetres from the point `at`. A new text reads 文本 in the default 9-point
    // font.
    case ItemKind::Text: return text(QRectF(at, QSizeF(30, 6)), QStringLiteral("文本"));
    case ItemKind::Picture: return picture(QRectF(at, QSizeF(30, 30)), QString());
    case ItemKind::Line: return line(at, at + QPointF(40, 0));
    case ItemKind::Frame: return frame(QRectF(at, QSizeF(40, 20)));
    case ItemKind::CheckBox: return checkBox(QRectF(at, QSizeF(5, 5)), QString());
    // A pie chart over the source "frxDM", with its label and value fields left empty.
    case ItemKind::Chart: return chart(QRectF(at, QSizeF(90, 60)), ChartKind::Pie, QStringLiteral("frxDM"), QString(), QString());
    case ItemKind::Barcode: return barcode(QRectF(at, QSizeF(50, 15)), QString(), BarcodeKind::Code128);
    }
    // Reached only when kind holds a value outside the enumerators. It returns an empty text of
    // the default size.
    return text(QRectF(at, QSizeF(30, 6)), QString());
}

}
