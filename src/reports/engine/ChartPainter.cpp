/*
 * Draws a pie or bar chart of label/value entries inside a report item's rectangle, using the
 * item's font and a black cosmetic pen. paint picks the kind from item.chart. In both kinds entry
 * i is coloured with palette entry i modulo twelve, so colours repeat from the thirteenth entry
 * on. The painter's state is saved before drawing and restored afterwards.
 */
#include "reports/engine/ChartPainter.h"

#include "reports/engine/ReportFonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ChartPainter {

namespace {

QColor colorOf(int index)
{
    static const QColor palette[] = {QColor(0x41, 0x69, 0xe1), QColor(0xdc, 0x14, 0x3c), QColor(0x3c, 0xb3, 0x71),
                                     QColor(0xff, 0xa5, 0x00), QColor(0x8a, 0x2b, 0xe2), QColor(0x20, 0xb2, 0xaa),
                                     QColor(0xd2, 0x69, 0x1e), QColor(0xff, 0x69, 0xb4), QColor(0x80, 0x80, 0x00),
                                     QColor(0x46, 0x82, 0xb4), QColor(0xa0, 0x52, 0x2d), QColor(0x70, 0x80, 0x90)};
    return palette[index % std::size(palette)];
}

QString number(double value)
{
    // Whole values print without decimals and all others with two: 3.0 gives "3" and 2.5 gives
    // "2.50".
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value, 'f', 2);
}

void paintPie(QPainter& painter, const QRectF& rect, const QVector<ChartEntry>& entries, const QFontMetricsF& metrics)
{
    double total = 0;
    // Negative values count as zero, both in the total and in their own slice.
    for (const ChartEntry& entry : entries)
        total += std::max(0.0, entry.value);
    // The pie takes at most 55% of the width, which leaves the rest to its right for the legend.
    const double side = std::min(rect.height(), rect.width() * 0.55);
    const QRectF pie(rect.left(), rect.center().y() - side / 2, side, side);
    const double legendX = pie.right() + metrics.height();
    const double lineHeight = metrics.height() * 1.2;
    // QPainter angles are in sixteenths of a degree. 90*16 starts at twelve o'clock, and negative
    // spans go clockwise. For example, values 1 and 3 give spans of -1440 and -4320, which are 90°
    // and 270°.
    double angle = 90 * 16;
    for (int i = 0; i < entries.size(); ++i) {
        const double share = total > 0 ? std::max(0.0, entries[i].value) / total : 0;
        const int span = -qRound(share * 360 * 16);
        painter.setBrush(colorOf(i));
        painter.drawPie(pie, qRound(angle), span);
        angle += span;
        const double y = rect.top() + i * lineHeight;
        // Legend lines that would run past the bottom are skipped, but their slices have already
        // been drawn.
        if (y + lineHeight > rect.bottom())
            continue;
        painter.drawRect(QRectF(legendX, y + lineHeight * 0.2, lineHeight * 0.6, lineHeight * 0.6));
        painter.drawText(QRectF(legendX + lineHeight, y, rect.right() - legendX - lineHeight, lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1  %2").arg(entries[i].label, number(entries[i].value)));
    }
}

void paintBars(QPainter& painter, const QRectF& rect, const QVector<ChartEntry>& entries, const QFontMetricsF& metrics)
{
    double maximum = 0;
    for (const ChartEntry& entry : entries)
        maximum = std::max(maximum, entry.value);
    const double labelHeight = metrics.height() * 1.3;
    // Space is kept above the plot for the value labels and below it for the category labels.
    const QRectF plot = rect.adjusted(0, labelHeight, 0, -labelHeight);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    // The baseline is drawn even when no bar can be scaled, for example when every value is zero
    // or negative.
    if (entries.isEmpty() || maximum <= 0)
        return;
    const double slot = plot.width() / entries.size();
    for (int i = 0; i < entries.size(); ++i) {
        // Bars scale to the largest value. With a maximum of 200 and a plot 100 high, a value of
        // 50 gives a bar 25 high.
        const double height = plot.height() * std::max(0.0, entries[i].value) / maximum;
        // Each bar takes the middle 70% of its slot, leaving 15% on either side.
        const QRectF bar(plot.left() + i * slot + slot * 0.15, plot.bottom() - height, slot * 0.7, height);
        painter.setBrush(colorOf(i));
        painter.drawRect(bar);
        painter.drawText(QRectF(bar.left() - slot * 0.15, bar.top() - labelHeight, slot, labelHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, number(entries[i].value));
        painter.drawText(QRectF(plot.left() + i * slot, plot.bottom(), slot, labelHeight), Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(entries[i].label, Qt::ElideRight, slot));
    }
}

}

void paint(QPainter& painter, const QRectF& rect, const ReportItem& item, const QVector<ChartEntry>& entries)
{
    painter.save();
    const QFont font = ReportFonts::font(item.font);
    painter.setFont(font);
    // A pen width of 0 is cosmetic, so lines stay one device pixel wide at any scale.
    painter.setPen(QPen(Qt::black, 0));
    const QFontMetricsF metrics(font);
    if (item.chart == ChartKind::Pie)
        paintPie(painter, rect, entries, metrics);
    else
        paintBars(painter, rect, entries, metrics);
    painter.restore();
}

}
