/*
 * Builds a ReportTemplate in code from columns, a RowSource of cell texts and footer texts, then
 * prepares it with the report engine. layoutFor lays out an optional page header, the title band,
 * column titles and a data band bound to kCellsSource. After those come an optional summary band
 * of footers and an optional page footer. prepare binds the cells under that source name and runs
 * ReportPreparer on the template.
 */
#include "reports/ui/GridPrintout.h"

#include "platform/Clock.h"
#include "reports/ReportTexts.h"
#include "reports/engine/ReportItems.h"
#include "reports/engine/ReportPreparer.h"

namespace {

constexpr double kLine = 5.5;     // mm, one line of 9 points with some air
constexpr double kTitleLine = 9;
const QString kCellsSource = QStringLiteral("frxGrid");

ReportBand band(BandKind kind, double height)
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    return b;
}

}

GridPrintout::GridPrintout(QVector<Column> columns, const RowSource& cells, QStringList footers)
    : m_columns(std::move(columns)), m_cells(cells), m_footers(std::move(footers))
{
}

QString GridPrintout::footerOf(const QString& text)
{
    // Only the exact word "date", ignoring surrounding spaces, is replaced.
    if (text.trimmed() == QLatin1String("date"))
        return ReportTexts::kPrintDate + clockToday().toString(QStringLiteral("yyyy年MM月dd日"));
    return text;
}

ReportTemplate GridPrintout::layoutFor(const ReportPage& page) const
{
    ReportTemplate report;
    report.title = title;
    report.page = page;
    const double width = page.printableRect().width();

    if (!headerText.trimmed().isEmpty()) {
        ReportBand header = band(BandKind::PageHeader, kLine + 1);
        header.items << ReportItems::text(QRectF(0, 0, width, kLine), headerText);
        report.bands << header;
    }
    // Blank line, title line, blank line: 5.5 + 9 + 5.5 = 20 mm.
    ReportBand titleBand = band(BandKind::ReportTitle, kLine + kTitleLine + kLine);
    ReportItem titleText = ReportItems::text(QRectF(0, kLine, width, kTitleLine), title, 14, Qt::AlignCenter);
    titleText.font.bold = true;
    titleBand.items << titleText;
    report.bands << titleBand;

    int total = 0;
    // A width below 1 counts as 1, so every column gets a share and the total is positive whenever
    // there are columns.
    for (const Column& column : m_columns)
        total += std::max(1, column.width);
    ReportBand titles = band(BandKind::ColumnHeader, kLine + 1);
    ReportBand rows = band(BandKind::MasterData, kLine);
    rows.source = kCellsSource;
    ReportBand sums = band(BandKind::Summary, kLine);
    bool anyFooter = false;
    double x = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        // For example, a 190 mm page with widths 100 and 300 gives 47.5 mm and 142.5 mm.
        const double w = width * std::max(1, m_columns[i].width) / total;
        ReportItem head = ReportItems::cell(QRectF(x, 0, w, kLine + 1), m_columns[i].title);
        head.fill = QColor(0xe8, 0xe8, 0xe8);
        head.wordWrap = true;
        titles.items << head;
        // The cell reads field i of the grid source, with the number in quotes, e.g.
        // [frxGrid."2"].
        ReportItem cell = ReportItems::cell(QRectF(x, 0, w, kLine), QStringLiteral("[%1.\"%2\"]").arg(kCellsSource).arg(i));
        cell.align = (m_columns[i].alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        // Layout 0 lets the cell grow to fit its text.
        cell.stretch = layout == 0;
        rows.items << cell;
        // The footer copies the cell's position, width and alignment.
        ReportItem footer = cell;
        footer.text = m_footers.value(i);
        // Every '[' in a footer text is doubled ("Sum [x]" → "Sum [[x]"), so it is not read like
        // the bracket expressions of the data cells.
        footer.text.replace(QLatin1Char('['), QLatin1String("[["));
        footer.fill = QColor(0xf4, 0xf4, 0xf4);
        sums.items << footer;
        anyFooter = anyFooter || !m_footers.value(i).isEmpty();
        x += w;
    }
    report.bands << titles << rows;
    // The summary band is added only when at least one footer text is non-empty.
    if (anyFooter)
        report.bands << sums;
    if (!footerText.trimmed().isEmpty()) {
        ReportBand footer = band(BandKind::PageFooter, kLine + 1);
        footer.items << ReportItems::text(QRectF(0, 1, width, kLine), footerOf(footerText), 9, Qt::AlignRight | Qt::AlignVCenter);
        report.bands << footer;
    }
    return report;
}

std::shared_ptr<PreparedReport> GridPrintout::prepare(const ReportPage& page) const
{
    ReportSources sources;
    // The source refers to m_cells, which must stay valid through prepareAll below.
    sources.bind(kCellsSource, &m_cells);
    ReportPreparer preparer(std::make_shared<ReportTemplate>(layoutFor(page)), sources);
    preparer.prepareAll();
    return preparer.sharedResult();
}
