/*
 * Lays out report bands and items in a ReportDocument in one fixed style. The constructor calls
 * newReport, sets the title and orientation, and records the printable width against which every
 * later item is sized. band adds a band and optionally binds it to a source, and text adds one
 * text item. pageHeader, pageFooter, table and fieldBlock build standard pieces from these two.
 */
#include "reports/templates/TemplateBuilder.h"

#include "reports/engine/ReportItems.h"
#include "reports/engine/ReportProperties.h"

namespace {
// Height of one data row; header and total rows use kRow + 1.
constexpr double kRow = 6;
const QColor kTitleFill(0xe6, 0xe6, 0xe6);
const QColor kTotalFill(0xf3, 0xf3, 0xf3);
}

TemplateBuilder::TemplateBuilder(ReportDocument& document, const QString& title, bool landscape)
    : m_document(document)
{
    m_document.newReport();
    m_document.setTitle(title);
    if (landscape)
        m_document.setPageProperty(QStringLiteral("orientation"), QStringLiteral("landscape"));
    // Read once, after the orientation is set; every width below derives from it.
    m_width = m_document.report().page.printableRect().width();
}

int TemplateBuilder::band(BandKind kind, double height, const QString& source)
{
    const int index = m_document.addBand(kind, height);
    // An empty source leaves the band unbound, as for headers, footers and summaries.
    if (!source.isEmpty())
        m_document.setBandProperty(index, QStringLiteral("source"), source);
    return index;
}

void TemplateBuilder::text(int band, const QRectF& rect, const QString& content, double size, Qt::Alignment align, bool bold)
{
    ReportItem item = ReportItems::text(rect, content, size, align);
    item.font.bold = bold;
    m_document.addItem(band, item);
}

void TemplateBuilder::pageHeader(bool withPeriod)
{
    // Company name sits at 0–9 and the title at 9–17; the period line at 18–23 needs the taller
    // 24.
    const int header = band(BandKind::PageHeader, withPeriod ? 24 : 19);
    text(header, QRectF(0, 0, m_width, 9), QStringLiteral("[sCurKHname]"), 16, Qt::AlignCenter, true);
    // The title goes in as literal text, the one set in the constructor.
    text(header, QRectF(0, 9, m_width, 8), m_document.report().title, 13, Qt::AlignCenter, true);
    if (withPeriod)
        text(header, QRectF(0, 18, m_width, 5), QStringLiteral("[memoDate]"), 9, Qt::AlignCenter);
}

void TemplateBuilder::pageFooter()
{
    const int footer = band(BandKind::PageFooter, 8);
    m_document.addItem(footer, ReportItems::line(QPointF(0, 1), QPointF(m_width, 1), 0.2));
    text(footer, QRectF(0, 2, m_width / 2, 5), QStringLiteral("打印日期：[Date|yyyy年mm月dd日]"));
    text(footer, QRectF(m_width / 2, 2, m_width / 2, 5), QStringLiteral("第 [Page] 页 / 共 [TotalPages] 页"), 9,
         Qt::AlignRight | Qt::AlignVCenter);
}

void TemplateBuilder::table(const QString& source, const QVector<Column>& columns, const QString& caption, bool withTotals)
{
    // Column widths are shares of the weight sum: weights 4, 10 and 6 on a width of 200 give 40,
    // 100 and 60.
    double total = 0;
    for (const Column& column : columns)
        total += column.weight;
    const double captionHeight = caption.isEmpty() ? 0 : 8;
    // A caption adds 8 above the title row, so the header band is 7 or 15 high.
    const int head = band(BandKind::ColumnHeader, captionHeight + kRow + 1);
    if (!caption.isEmpty())
        text(head, QRectF(0, 1, m_width, 6), caption, 10.5, Qt::AlignLeft | Qt::AlignVCenter, true);
    const int rows = band(BandKind::MasterData, kRow, source);
    bool anySum = false;
    for (const Column& column : columns)
        anySum = anySum || column.summed;
    // Without totals no summary band exists, and both the sum cells and the count label are
    // skipped, so -1 is never used as a band.
    const int summary = withTotals ? band(BandKind::Summary, kRow + 2) : -1;

    double x = 0;
    // firstSum ends at the left edge of the leftmost summed column. With weights 4, 10 and 6 where
    // only the last is summed, the count label is 140 of 200 wide.
    double firstSum = m_width;
    for (const Column& column : columns) {
        const double w = m_width * column.weight / total;
        ReportItem title = ReportItems::cell(QRectF(x, captionHeight, w, kRow + 1), column.title);
        title.font.bold = true;
        title.fill = kTitleFill;
        m_document.addItem(head, title);
        // "#" gives [Line]; other fields give [source.field], or [source.field|format] when a
        // format is set.
        const QString value = column.field == QLatin1String("#")
            ? QStringLiteral("[Line]")
            : QStringLiteral("[%1.%2%3]").arg(source, column.field,
                                              column.format.isEmpty() ? QString() : QLatin1Char('|') + column.format);
        ReportItem cell = ReportItems::cell(QRectF(x, 0, w, kRow), value);
        cell.align = column.align | Qt::AlignVCenter;
        m_document.addItem(rows, cell);
        if (column.summed && withTotals) {
            firstSum = std::min(firstSum, x);
            ReportItem sum = ReportItems::cell(QRectF(x, 0, w, kRow + 1), QStringLiteral("[SUM(%1.%2)]").arg(source, column.field));
            sum.align = column.align | Qt::AlignVCenter;
            sum.fill = kTotalFill;
            m_document.addItem(summary, sum);
        }
        x += w;
    }
    if (!withTotals)
        return;
    // With no summed column, the label spans the full width.
    ReportItem label = ReportItems::cell(QRectF(0, 0, anySum ? firstSum : m_width, kRow + 1),
                                         QStringLiteral("合计：共 [COUNT(%1)] 条").arg(source));
    label.align = Qt::AlignLeft | Qt::AlignVCenter;
    label.fill = kTotalFill;
    label.font.bold = true;
    m_document.addItem(summary, label);
}

void TemplateBuilder::fieldBlock(const QString& source, const QVector<std::pair<QString, QString>>& fields,
                                 const QString& memoField)
{
    const double labelWidth = 24;
    const double half = m_width / 2;
    // Rounded up: 14 fields make 7 lines, and 13 also make 7, with the right half of the last line
    // empty.
    const int lines = (fields.size() + 1) / 2;
    // One kRow per line, plus one for the memo row and 2 spare: 7 lines give 50.
    const int block = band(BandKind::ReportTitle, lines * kRow + kRow + 2);
    for (int i = 0; i < fields.size(); ++i) {
        // Even indices go in the left half and odd ones in the right; the label is 24 wide and the
        // value takes the rest of the half.
        const double x = (i % 2) * half;
        const double y = (i / 2) * kRow;
        ReportItem label = ReportItems::cell(QRectF(x, y, labelWidth, kRow), fields[i].first);
        label.fill = kTitleFill;
        m_document.addItem(block, label);
        ReportItem value = ReportItems::cell(QRectF(x + labelWidth, y, half - labelWidth, kRow),
                                             QStringLiteral("[%1.%2]").arg(source, fields[i].second));
        value.align = Qt::AlignLeft | Qt::AlignVCenter;
        m_document.addItem(block, value);
    }
    const double y = lines * kRow;
    ReportItem label = ReportItems::cell(QRectF(0, y, labelWidth, kRow), QStringLiteral("备    注"));
    label.fill = kTitleFill;
    // Only the memo row and its label are marked stretch.
    label.stretch = true;
    m_document.addItem(block, label);
    ReportItem memo = ReportItems::cell(QRectF(labelWidth, y, m_width - labelWidth, kRow),
                                        QStringLiteral("[%1.%2]").arg(source, memoField));
    memo.align = Qt::AlignLeft | Qt::AlignVCenter;
    memo.stretch = true;
    m_document.addItem(block, memo);
}
