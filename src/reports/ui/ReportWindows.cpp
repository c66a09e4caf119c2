/*
 * Opens the report windows as modal dialogs parented to the application's active window, each
 * running its own event loop until closed.
 */
#include "reports/ui/ReportWindows.h"

#include "reports/ui/GridPrintout.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinting.h"
#include "reports/engine/PreparedReport.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

void DialogReportWindows::preview(const ReportEngine& engine)
{
    ReportPreview preview(engine, QApplication::activeWindow());
    preview.exec();
}

void DialogReportWindows::design(const ReportEngine& engine, const QString& path)
{
    ReportDesigner designer(engine, path, QApplication::activeWindow());
    designer.exec();
}

void DialogReportWindows::printPreview(const GridPrintout& printout)
{
    QPrinter printer(QPrinter::HighResolution);
    ReportPage page;
    printer.setPageLayout(ReportPrinting::layoutOf(page));
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("打印预览 - ") + printout.title);
    // The dialog asks for pages each time its printer settings change, so the printout is prepared
    // again for the current layout on every request. The capture by reference stays valid because
    // exec returns before printout goes out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&printout](QPrinter* target) {
        const auto report = printout.prepare(ReportPrinting::pageOf(target->pageLayout()));
        ReportPrinting::printPages(*report, *target);
    });
    dialog.resize(1000, 760);
    dialog.exec();
}
