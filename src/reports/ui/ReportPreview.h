#pragma once

#include "reports/engine/ReportEngine.h"

#include <QDialog>

#include <memory>

class PageThumbnails;
class PageView;
class PreparedReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QSpinBox;
class QTimer;
class ReportPreparer;

// The report preview: the pages as they will print, page pictures at the
// left, zoom, going from page to page, a search for a text, printing with
// the printer dialog, page setup and the exports of the prepared report.
// The first pages show at once while the rest are prepared.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(const ReportEngine& engine, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport& report() const;
    bool isPrepared() const;
    // Prepares the remaining pages at once (before printing or exporting).
    void finishPreparing();

    // ---- commands (the toolbar's, callable from tests) ----
    void printReport();
    void pageSetup();
    void exportAs(const QString& kind); // "pdf", "png", "jpeg", "html", "csv", "text"
    // Finds the next object whose text contains the words; false when none.
    bool findNext(const QString& words);

private:
    void buildToolBar(class QToolBar* bar);
    void startPreparing();
    void prepareSome();
    void showProgress();
    void applyZoomChoice(int index);
    void applyPageLayout(const class QPageLayout& layout);

    ReportEngine m_engine;
    std::unique_ptr<ReportPreparer> m_preparer;
    std::shared_ptr<PreparedReport> m_report;
    PageView* m_view;
    PageThumbnails* m_thumbnails;
    QListView* m_thumbnailList;
    QComboBox* m_zoom;
    QSpinBox* m_pageBox;
    QLabel* m_pageCount;
    QLineEdit* m_search;
    QTimer* m_timer;
    int m_foundPage = 0;
    int m_foundItem = -1;
};
