/*
 * Shows a modal, landscape, high-resolution print preview. Its pages are painted from the live
 * chart widget each time the dialog asks for them.
 */
#include "stats/ui/ChartPreview.h"

#include <QApplication>
#include <QChartView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

void DialogChartPreview::preview(QChartView* chart, const QString& title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("打印预览 - ") + title);
    // Fits the chart's rectangle into the page while keeping its shape, at the page's top left.
    // For example, 800x400 on a 1000x700 viewport becomes 1000x500. The raw chart pointer is used
    // only while exec() below is running.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [chart](QPrinter* target) {
        QPainter painter(target);
        const QRect page = painter.viewport();
        QSize size = chart->size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        painter.setViewport(page.x(), page.y(), size.width(), size.height());
        painter.setWindow(chart->rect());
        chart->render(&painter);
    });
    dialog.resize(1000, 760);
    dialog.exec();
}
