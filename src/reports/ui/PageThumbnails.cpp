/*
 * Serves one row per page of a prepared report, with the page number as text and a thumbnail
 * kWidth pixels wide, painted on first request and cached by row. setReport resets everything,
 * setPageCount only appends rows as the report grows, and refresh drops the cache so every picture
 * is painted again.
 */
#include "reports/ui/PageThumbnails.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QPainter>

PageThumbnails::PageThumbnails(QObject* parent) : QAbstractListModel(parent) {}

void PageThumbnails::setReport(std::shared_ptr<const PreparedReport> report, int pages)
{
    beginResetModel();
    m_report = std::move(report);
    m_pages = pages;
    m_cache.clear();
    endResetModel();
}

void PageThumbnails::setPageCount(int pages)
{
    // The count only grows; a smaller or equal count is ignored.
    if (pages <= m_pages)
        return;
    beginInsertRows(QModelIndex(), m_pages, pages - 1);
    m_pages = pages;
    endInsertRows();
}

void PageThumbnails::refresh()
{
    m_cache.clear();
    if (m_pages > 0)
        Q_EMIT dataChanged(index(0), index(m_pages - 1), {Qt::DecorationRole});
}

int PageThumbnails::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pages;
}

QVariant PageThumbnails::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_report)
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    if (role != Qt::DecorationRole)
        return {};
    auto found = m_cache.find(index.row());
    if (found == m_cache.end()) {
        const QSizeF mm = m_report->pageSize();
        // The height keeps the page's proportions: a 210 × 297 page gives 110 × int(155.57) = 155
        // pixels.
        QImage image(kWidth, int(kWidth * mm.height() / mm.width()), QImage::Format_RGB32);
        QPainter painter(&image);
        ReportRenderer::paintPage(painter, *m_report, index.row(), QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.setPen(Qt::gray);
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        painter.end();
        found = m_cache.insert(index.row(), image);
    }
    return *found;
}
