/*
 * Converts between the report's page settings and Qt page layouts, and prints a prepared report
 * page by page through ReportRenderer. The print and page setup dialogs each use a temporary
 * printer that is seeded with layoutOf.
 */
#include "reports/ui/ReportPrinting.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace ReportPrinting {

QPageLayout layoutOf(const ReportPage& page)
{
    QSizeF size = page.paperSize();
    // The paper's width and height are swapped when the page is in landscape.
    if (page.landscape)
        size.transpose();
    return QPageLayout(QPageSize(size, QPageSize::Millimeter), page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(page.marginLeft, page.marginTop, page.marginRight, page.marginBottom),
                       QPageLayout::Millimeter);
}

ReportPage pageOf(const QPageLayout& layout)
{
    ReportPage page;
    const QPageSize size = layout.pageSize();
    // A custom paper size can't be stored as a paper key, so it becomes A4.
    page.paper = size.id() == QPageSize::Custom ? QStringLiteral("A4") : QPageSize::key(size.id());
    page.landscape = layout.orientation() == QPageLayout::Landscape;
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    page.marginLeft = margins.left();
    page.marginTop = margins.top();
    page.marginRight = margins.right();
    page.marginBottom = margins.bottom();
    return page;
}

void printPages(const PreparedReport& report, QPrinter& printer)
{
    // With a full-page printer, the target rectangle covers the whole sheet starting at its
    // corner, so the renderer places the margins itself.
    printer.setFullPage(true);
    // The printer's page numbers count from 1 and use 0 for "no range". For example, from 2 to 5
    // on a 3-page report prints indexes 1 to 2.
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), report.pageCount()) - 1 : report.pageCount() - 1;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRectF target(0, 0, printer.width(), printer.height());
    for (int page = first; page <= last; ++page) {
        // A new sheet starts before each page except the first, so no blank page is added.
        if (page > first)
            printer.newPage();
        ReportRenderer::paintPage(painter, report, page, target);
    }
    painter.end();
}

void printWithDialog(const PreparedReport& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layoutOf(report.pageSetup()));
    QPrintDialog dialog(&printer, parent);
    // The upper limit is kept at 1 or more, so the dialog's range is valid even for a report with
    // no pages.
    dialog.setMinMax(1, std::max(1, report.pageCount()));
    if (dialog.exec() == QDialog::Accepted)
        printPages(report, printer);
}

bool pageSetupDialog(const ReportPage& page, QWidget* parent, QPageLayout* chosen)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layoutOf(page));
    QPageSetupDialog dialog(&printer, parent);
    // chosen is written only when the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *chosen = printer.pageLayout();
    return true;
}

}
