#pragma once

#include "reports/engine/ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

struct ChartEntry {
    QString label;
    double value = 0;
};

// One object placed on a prepared page: where it goes (page millimetres), the
// object of the template it comes from (its look), and its evaluated content.
struct PreparedItem {
    const ReportItem* item = nullptr;
    QRectF rect;
    QString text;    // text, barcode data; the page count still as ReportEvaluation::kTotalPagesMark
    QImage picture;
    bool checked = false;
    std::shared_ptr<const QVector<ChartEntry>> chart;
};

struct PreparedPage {
    QVector<PreparedItem> items;
};

// The pages of a prepared report. It keeps the template its objects come
// from; pages are added while the report is being prepared.
class PreparedReport {
public:
    explicit PreparedReport(std::shared_ptr<const ReportTemplate> report = std::make_shared<ReportTemplate>());

    const ReportTemplate& report() const { return *m_report; }
    const ReportPage& pageSetup() const { return m_report->page; }
    QSizeF pageSize() const { return m_report->page.paperSize(); }

    int pageCount() const { return m_pages.size(); }
    const PreparedPage& page(int index) const { return m_pages[index]; }
    PreparedPage& addPage();
    PreparedPage& lastPage() { return m_pages.last(); }

    // The page count shown for [TotalPages]: final once preparing finished.
    bool isFinished() const { return m_finished; }
    void setFinished() { m_finished = true; }
    // An item's text with the page count put in.
    QString shownText(const PreparedItem& item) const;

private:
    std::shared_ptr<const ReportTemplate> m_report;
    QVector<PreparedPage> m_pages;
    bool m_finished = false;
};
