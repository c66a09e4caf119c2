/*
 * Exports a prepared report as a PDF, or as one raster image per page; ReportRenderer draws the
 * pages in both cases. toPdf paints every page into a sibling .part file sized to the paper with
 * zero margins, then moves it onto the target. toImages gets its file names from imagePaths and
 * deletes the images already written if one of them fails.
 */
#include "reports/engine/ReportExport.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace ReportExport {

bool toPdf(const PreparedReport& report, const QString& path, QString* reason)
{
    const QString partial = path + QStringLiteral(".part");
    {
        QPdfWriter writer(partial);
        writer.setTitle(report.report().title);
        writer.setCreator(QStringLiteral("Dossara"));
        writer.setPageLayout(QPageLayout(QPageSize(report.pageSize(), QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *reason = QStringLiteral("无法写入文件 %1").arg(path);
            QFile::remove(partial);
            return false;
        }
        // Because the margins are zero, the target covers the writer's whole page in device units.
        const QRectF target(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        for (int page = 0; page < report.pageCount(); ++page) {
            if (page > 0)
                writer.newPage();
            ReportRenderer::paintPage(painter, report, page, target);
        }
        painter.end();
    }
    // QFile::rename does not overwrite an existing destination, so any old file at path is removed
    // first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        *reason = QStringLiteral("无法写入文件 %1").arg(path);
        return false;
    }
    return true;
}

QStringList imagePaths(const QString& path, int pages)
{
    // A report of one page, or none, is written to path as given. Otherwise pages are numbered
    // from 1 before the suffix: report.png with 3 pages gives report_1.png, report_2.png and
    // report_3.png.
    if (pages <= 1)
        return {path};
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QStringList paths;
    for (int page = 1; page <= pages; ++page)
        paths << stem + QLatin1Char('_') + QString::number(page) + suffix;
    return paths;
}

bool toImages(const PreparedReport& report, const QString& path, const char* format, double dpi,
              QStringList* written, QString* reason)
{
    const QStringList paths = imagePaths(path, report.pageCount());
    written->clear();
    for (int page = 0; page < report.pageCount(); ++page) {
        QImageWriter writer(paths[page], format);
        if (!writer.write(ReportRenderer::pageImage(report, page, dpi))) {
            *reason = QStringLiteral("无法写入文件 %1：%2").arg(paths[page], writer.errorString());
            // When a page fails, the images already written are deleted and written ends empty.
            for (const QString& done : *written)
                QFile::remove(done);
            written->clear();
            return false;
        }
        *written << paths[page];
    }
    return true;
}

}
