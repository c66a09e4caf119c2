/*
 * Lays the report's pages out in one column of content coordinates, kGap pixels apart and centred,
 * and scrolls over them with the area's scroll bars. The page size in pixels is the page's
 * millimetres at 96 dpi times the zoom; pageRect, updateScrollBars and currentPage all derive from
 * it, so a zoom change must update the scroll bars before scrolling to a page. While a Fit mode is
 * set, each resize recomputes the zoom; setZoom sets the mode to None.
 */
#include "reports/ui/PageView.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportRenderer.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kGap = 12;
constexpr double kPixelsPerMm = 96.0 / 25.4;
}

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setReport(std::shared_ptr<const PreparedReport> report, int pages)
{
    m_report = std::move(report);
    m_markPage = -1;
    setPageCount(pages);
    applyFit();
}

void PageView::setPageCount(int pages)
{
    m_pages = pages;
    updateScrollBars();
    viewport()->update();
}

void PageView::setZoom(double zoom)
{
    m_fit = Fit::None;
    // The page under the view is read before the zoom changes and shown again after, so zooming
    // stays on the same page.
    const int page = currentPage();
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    updateScrollBars();
    showPage(page);
    viewport()->update();
}

void PageView::setFit(Fit fit)
{
    const int page = currentPage();
    m_fit = fit;
    applyFit();
    showPage(page);
}

void PageView::applyFit()
{
    if (!m_report || m_fit == Fit::None)
        return;
    const QSizeF mm = m_report->pageSize();
    // The zoom at which a page fills the view less one gap on each side, e.g. a 210 wide page in
    // an 818 pixel viewport: (818 − 24) / (210 × 3.78) ≈ 1.0.
    const double byWidth = (viewport()->width() - 2 * kGap) / (mm.width() * kPixelsPerMm);
    const double byHeight = (viewport()->height() - 2 * kGap) / (mm.height() * kPixelsPerMm);
    // Page fit takes the smaller factor so the whole page shows; the zoom never drops below 0.1.
    m_zoom = std::max(0.1, m_fit == Fit::Width ? byWidth : std::min(byWidth, byHeight));
    updateScrollBars();
    viewport()->update();
}

QSizeF PageView::pageSizePixels() const
{
    if (!m_report)
        return {};
    return m_report->pageSize() * kPixelsPerMm * m_zoom;
}

QRectF PageView::pageRect(int page) const
{
    const QSizeF size = pageSizePixels();
    // A page narrower than the viewport is centred in it; a wider one starts kGap from the left.
    const double contentWidth = std::max<double>(viewport()->width(), size.width() + 2 * kGap);
    return QRectF((contentWidth - size.width()) / 2, kGap + page * (size.height() + kGap), size.width(), size.height());
}

void PageView::updateScrollBars()
{
    const QSizeF size = pageSizePixels();
    const int contentHeight = int(kGap + m_pages * (size.height() + kGap));
    const int contentWidth = int(size.width() + 2 * kGap);
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

int PageView::currentPage() const
{
    if (m_pages == 0)
        return 0;
    const double step = pageSizePixels().height() + kGap;
    const double middle = verticalScrollBar()->value() + viewport()->height() / 3.0;
    // The current page is the one a third of the way down the view; taking off half a gap puts the
    // boundary between two pages in the middle of the gap between them.
    return std::clamp(int((middle - kGap / 2.0) / step), 0, m_pages - 1);
}

void PageView::showPage(int page)
{
    if (m_pages == 0)
        return;
    page = std::clamp(page, 0, m_pages - 1);
    verticalScrollBar()->setValue(int(pageRect(page).top() - kGap));
}

void PageView::mark(int page, const QRectF& rectMm)
{
    m_markPage = rectMm.isValid() ? page : -1;
    m_markRect = rectMm;
    if (m_markPage >= 0 && m_report) {
        const QRectF r = ReportRenderer::pageToTarget(m_report->pageSize(), pageRect(page)).mapRect(rectMm);
        // Scrolls only when the marked rect is not fully in view, and then centres it.
        if (r.top() < verticalScrollBar()->value() || r.bottom() > verticalScrollBar()->value() + viewport()->height())
            verticalScrollBar()->setValue(int(r.center().y() - viewport()->height() / 2));
        if (r.left() < horizontalScrollBar()->value() || r.right() > horizontalScrollBar()->value() + viewport()->width())
            horizontalScrollBar()->setValue(int(r.center().x() - viewport()->width() / 2));
    }
    viewport()->update();
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!m_report)
        return;
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                         viewport()->height());
    for (int page = 0; page < m_pages; ++page) {
        const QRectF r = pageRect(page);
        // Pages lie in order down the content, so those above the view are skipped and the loop
        // stops at the first page below it.
        if (r.bottom() < visible.top())
            continue;
        if (r.top() > visible.bottom())
            break;
        painter.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        ReportRenderer::paintPage(painter, *m_report, page, r);
        if (page == m_markPage) {
            const QRectF mark = ReportRenderer::pageToTarget(m_report->pageSize(), r).mapRect(m_markRect);
            painter.fillRect(mark, QColor(255, 200, 0, 110));
            painter.setPen(QPen(QColor(230, 120, 0), 2));
            painter.drawRect(mark);
        }
    }
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fit zoom follows the viewport size; the scroll bars are recomputed even with no fit, as
    // their ranges and page steps depend on the viewport.
    applyFit();
    updateScrollBars();
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int page = currentPage();
    // The signal is sent only when the page changes, not on every scroll step.
    if (page != m_lastCurrent) {
        m_lastCurrent = page;
        Q_EMIT currentPageChanged(page);
    }
}

void PageView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl+wheel zooms by a factor of 1.1 per event around the current page; the wheel's
        // direction picks in or out.
        setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}
