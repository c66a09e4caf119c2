#pragma once

#include <QAbstractScrollArea>
#include <QRectF>

#include <memory>

class PreparedReport;

// The pages of a prepared report one under the other, as they will print,
// at a zoom factor; pages are painted when they come into view.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, Page };

    explicit PageView(QWidget* parent = nullptr);

    // Pages up to `pages` are shown (the report may still be growing).
    void setReport(std::shared_ptr<const PreparedReport> report, int pages);
    void setPageCount(int pages);
    int pageCount() const { return m_pages; }

    void setZoom(double zoom); // 1.0 = real size on a 96 dpi screen
    double zoom() const { return m_zoom; }
    void setFit(Fit fit);

    int currentPage() const;
    void showPage(int page);
    // Marks a place on a page (page millimetres) and brings it into view; an invalid rect clears the mark.
    void mark(int page, const QRectF& rectMm);

Q_SIGNALS:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSizeF pageSizePixels() const;
    QRectF pageRect(int page) const; // in content coordinates
    void applyFit();
    void updateScrollBars();

    std::shared_ptr<const PreparedReport> m_report;
    int m_pages = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Width;
    int m_markPage = -1;
    QRectF m_markRect;
    int m_lastCurrent = -1;
};
