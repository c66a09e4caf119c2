/*
 * Shows a prepared report page by page while the rest of it is still being prepared. The
 * constructor builds the toolbar and layout, then calls startPreparing, which prepares the first
 * pages at once and starts a zero-interval timer; prepareSome then adds a few pages on each timer
 * turn until the preparer is finished. The view, the thumbnail model and the page box all read one
 * shared PreparedReport, and showProgress updates their page counts as it grows. Printing,
 * exporting, searching and jumping to the last page call finishPreparing first, so they always
 * work on the whole report.
 */
#include "reports/ui/ReportPreview.h"

#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "reports/ReportTexts.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportPreparer.h"
#include "reports/ui/PageThumbnails.h"
#include "reports/ui/PageView.h"
#include "reports/ui/ReportPrinting.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPageLayout>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFirstPages = 2;     // prepared before the window shows
constexpr int kPagesPerTick = 4;   // then in steps while the window is live

struct ExportKind {
    const char* key;
    const char16_t* caption;
    const char16_t* filter;
    const char* extension;
};
// Each row supplies the command key, the menu caption, the file chooser's filter and the extension
// of the proposed file name; the menu lists the rows in this order.
constexpr ExportKind kExports[] = {
    {"pdf", u"PDF 文件(*.pdf)...", u"PDF 文件|*.pdf", "pdf"},
    {"png", u"PNG 图片(*.png)...", u"PNG 图片|*.png", "png"},
    {"jpeg", u"JPEG 图片(*.jpg)...", u"JPEG 图片|*.jpg", "jpg"},
    {"html", u"HTML 网页(*.html)...", u"HTML 网页|*.html", "html"},
    {"csv", u"CSV 文件(以;分隔)(*.csv)...", u"CSV 文件|*.csv", "csv"},
    {"text", u"纯文本(*.txt)...", u"文本文件|*.txt", "txt"},
};

// These are indexed by the zoom combo's row minus 2, so they must stay in the order of that
// combo's percentage items.
const double kZooms[] = {0.5, 0.75, 1.0, 1.5, 2.0};

}

ReportPreview::ReportPreview(const ReportEngine& engine, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_view(new PageView), m_thumbnails(new PageThumbnails(this)),
      m_thumbnailList(new QListView), m_zoom(new QComboBox), m_pageBox(new QSpinBox), m_pageCount(new QLabel),
      m_search(new QLineEdit), m_timer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("报表预览"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 760);

    auto* bar = new QToolBar;
    buildToolBar(bar);
    m_thumbnailList->setObjectName(QStringLiteral("thumbnails"));
    m_thumbnailList->setModel(m_thumbnails);
    m_thumbnailList->setViewMode(QListView::IconMode);
    m_thumbnailList->setFlow(QListView::TopToBottom);
    m_thumbnailList->setWrapping(false);
    m_thumbnailList->setUniformItemSizes(true);
    m_thumbnailList->setIconSize(QSize(PageThumbnails::kWidth, int(PageThumbnails::kWidth * 1.42)));
    m_thumbnailList->setSpacing(6);
    m_thumbnailList->setMovement(QListView::Static);
    m_thumbnailList->setFixedWidth(PageThumbnails::kWidth + 40);
    // A thumbnail's row is taken as its 0-based page index.
    connect(m_thumbnailList, &QListView::clicked, this, [this](const QModelIndex& index) { m_view->showPage(index.row()); });

    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    pages->addWidget(m_thumbnailList);
    pages->addWidget(m_view, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addLayout(pages, 1);

    // The blocker stops the page box's valueChanged from calling showPage again for a page the
    // view has just shown. The box counts from 1 and the view from 0.
    connect(m_view, &PageView::currentPageChanged, this, [this](int page) {
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(page + 1);
    });
    // A zero-interval timer fires whenever the event loop is idle, so preparation runs in slices
    // between user events instead of blocking the window.
    connect(m_timer, &QTimer::timeout, this, &ReportPreview::prepareSome);
    startPreparing();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar(QToolBar* bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto add = [&](const char* name, const QString& text, const char* icon, auto slot) {
        QAction* action = bar->addAction(QIcon::fromTheme(QLatin1String(icon)), text, this, slot);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    add("actionPrint", QStringLiteral("打印"), "document-print", [this] { printReport(); })->setShortcut(QKeySequence::Print);
    add("actionPageSetup", QStringLiteral("页面设置"), "document-page-setup", [this] { pageSetup(); });
    auto* exportButton = new QToolButton;
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setIcon(QIcon::fromTheme(QStringLiteral("document-export")));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exportButton);
    for (const ExportKind& kind : kExports) {
        const QString key = QLatin1String(kind.key);
        // The object name is "export_" plus the key (for example "export_pdf"), so tests can find
        // and trigger each entry.
        menu->addAction(QString::fromUtf16(kind.caption), this, [this, key] { exportAs(key); })->setObjectName(QStringLiteral("export_") + key);
    }
    exportButton->setMenu(menu);
    bar->addWidget(exportButton);
    bar->addSeparator();

    m_zoom->setObjectName(QStringLiteral("zoom"));
    m_zoom->addItems({QStringLiteral("页宽"), QStringLiteral("整页"), QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    // activated fires only on user choice, not on programmatic changes to the combo.
    connect(m_zoom, &QComboBox::activated, this, &ReportPreview::applyZoomChoice);
    bar->addWidget(m_zoom);
    // Each step multiplies or divides the current zoom by 1.25, for example 1.0 to 1.25 to 1.5625.
    add("actionZoomIn", QStringLiteral("放大"), "zoom-in", [this] { m_view->setZoom(m_view->zoom() * 1.25); });
    add("actionZoomOut", QStringLiteral("缩小"), "zoom-out", [this] { m_view->setZoom(m_view->zoom() / 1.25); });
    bar->addSeparator();

    add("actionFirst", QStringLiteral("首页"), "go-first", [this] { m_view->showPage(0); });
    add("actionPrior", QStringLiteral("上页"), "go-previous", [this] { m_view->showPage(m_view->currentPage() - 1); });
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    m_pageBox->setRange(1, 1);
    // The box's range grows in showProgress as pages are prepared, so only prepared pages can be
    // reached from here.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { m_view->showPage(page - 1); });
    bar->addWidget(m_pageBox);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(m_pageCount);
    add("actionNext", QStringLiteral("下页"), "go-next", [this] { m_view->showPage(m_view->currentPage() + 1); });
    // The report is finished first so that the last page shown is the real last page, not just the
    // last one prepared so far.
    add("actionLast", QStringLiteral("末页"), "go-last", [this] {
        finishPreparing();
        m_view->showPage(m_view->pageCount() - 1);
    });
    bar->addSeparator();

    m_search->setObjectName(QStringLiteral("searchText"));
    m_search->setPlaceholderText(QStringLiteral("查找内容"));
    m_search->setMaximumWidth(160);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { findNext(m_search->text()); });
    // Editing the search text restarts the search from the first object of the first page.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_foundPage = 0;
        m_foundItem = -1;
    });
    bar->addWidget(m_search);
    add("actionFind", QStringLiteral("查找"), "edit-find", [this] { findNext(m_search->text()); })->setShortcut(QKeySequence::FindNext);
    bar->addSeparator();
    add("actionClose", QStringLiteral("关闭"), "window-close", [this] { accept(); });
}

// This is called again after a page setup change. It replaces the preparer and the shared report,
// hands both to the view and thumbnails with the pages done so far, and resets the search
// position, because the old page and item numbers no longer apply.
void ReportPreview::startPreparing()
{
    m_timer->stop();
    m_preparer = m_engine.preparer();
    m_preparer->prepareMore(kFirstPages);
    m_report = m_preparer->sharedResult();
    m_view->setReport(m_report, m_preparer->completedPages());
    m_thumbnails->setReport(m_report, m_preparer->completedPages());
    m_foundPage = 0;
    m_foundItem = -1;
    showProgress();
    // The timer is started only when the first pages did not already finish the report.
    if (!m_preparer->isFinished())
        m_timer->start(0);
}

void ReportPreview::prepareSome()
{
    // Each timer turn prepares kPagesPerTick more pages and stops the timer once the preparer
    // reports it is finished.
    m_preparer->prepareMore(kPagesPerTick);
    showProgress();
    if (m_preparer->isFinished())
        m_timer->stop();
}

void ReportPreview::finishPreparing()
{
    // This returns at once when the report is already complete, so callers can call it freely
    // before every print, export or search.
    if (m_preparer->isFinished())
        return;
    m_preparer->prepareAll();
    m_timer->stop();
    showProgress();
}

void ReportPreview::showProgress()
{
    const int pages = m_preparer->completedPages();
    m_view->setPageCount(pages);
    m_thumbnails->setPageCount(pages);
    // The range's upper bound is at least 1, so the box stays valid while no page is prepared yet.
    m_pageBox->setRange(1, std::max(1, pages));
    if (m_preparer->isFinished()) {
        m_pageCount->setText(QStringLiteral(" / %1 页 ").arg(pages));
        // The thumbnails are refreshed in full only once, when preparation ends.
        m_thumbnails->refresh();
    } else {
        m_pageCount->setText(QStringLiteral(" / %1 页 (正在准备…) ").arg(pages));
    }
}

const PreparedReport& ReportPreview::report() const
{
    return *m_report;
}

bool ReportPreview::isPrepared() const
{
    return m_preparer->isFinished();
}

void ReportPreview::applyZoomChoice(int index)
{
    // Row 0 fits the page width and row 1 fits the whole page. Later rows map onto kZooms, for
    // example row 4 gives kZooms[2], which is 1.0.
    if (index == 0)
        m_view->setFit(PageView::Fit::Width);
    else if (index == 1)
        m_view->setFit(PageView::Fit::Page);
    else
        m_view->setZoom(kZooms[index - 2]);
}

void ReportPreview::printReport()
{
    // The printer dialog's page range needs the full page count, so the remaining pages are
    // prepared first.
    finishPreparing();
    ReportPrinting::printWithDialog(*m_report, this);
}

void ReportPreview::pageSetup()
{
    QPageLayout layout;
    if (ReportPrinting::pageSetupDialog(m_engine.report().page, this, &layout))
        applyPageLayout(layout);
}

void ReportPreview::applyPageLayout(const QPageLayout& layout)
{
    // The template's page settings are replaced in this dialog's own engine, and the whole report
    // is prepared again from the start with the new paper and margins.
    ReportTemplate changed = m_engine.report();
    changed.page = ReportPrinting::pageOf(layout);
    m_engine.setReport(changed);
    startPreparing();
}

void ReportPreview::exportAs(const QString& key)
{
    const ExportKind* kind = nullptr;
    // An unknown key leaves kind null, and the method then returns without asking for a file.
    for (const ExportKind& candidate : kExports) {
        if (key == QLatin1String(candidate.key))
            kind = &candidate;
    }
    if (!kind)
        return;
    // The proposed file name is the template name, or a fixed fallback when it is empty, plus the
    // kind's extension, for example "name.jpg" for the "jpeg" key.
    const QString name = m_engine.templateName().isEmpty() ? QStringLiteral("报表") : m_engine.templateName();
    const QString path = FileChooserSeam::get().saveFile(QStringLiteral("导出"), QString::fromUtf16(kind->filter),
                                                         name + QLatin1Char('.') + QLatin1String(kind->extension));
    if (path.isEmpty())
        return;
    // Preparation is finished only after a path is chosen, so a cancelled chooser does no extra
    // work.
    finishPreparing();
    QString reason;
    QStringList written;
    bool done = false;
    // Any key that is not matched here falls through to plain text export, which in practice is
    // only "text" because unknown keys returned above.
    if (key == QLatin1String("pdf"))
        done = ReportExport::toPdf(*m_report, path, &reason);
    else if (key == QLatin1String("png"))
        done = ReportExport::toImages(*m_report, path, "PNG", 150, &written, &reason);
    else if (key == QLatin1String("jpeg"))
        done = ReportExport::toImages(*m_report, path, "JPEG", 150, &written, &reason);
    else if (key == QLatin1String("html"))
        done = ReportExport::toHtml(*m_report, path, &reason);
    else if (key == QLatin1String("csv"))
        done = ReportExport::toCsv(*m_report, path, &reason);
    else
        done = ReportExport::toText(*m_report, path, &reason);
    // Only failures are reported; the message includes the reason the exporter gave.
    if (!done)
        ShowMess(ReportTexts::exportFailed(reason), MessFailure);
}

bool ReportPreview::findNext(const QString& words)
{
    // Empty or whitespace-only words return false without preparing the report or showing any
    // message.
    if (words.trimmed().isEmpty())
        return false;
    finishPreparing();
    // The first pass continues from the last match to the end. The second pass starts again from
    // the first page, so the search wraps around and can find the same single match again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int page = m_foundPage; page < m_report->pageCount(); ++page) {
            const auto& items = m_report->page(page).items;
            // On the page of the previous match, the search resumes at the object after that
            // match; on every other page it starts at the first object.
            for (int i = page == m_foundPage ? m_foundItem + 1 : 0; i < items.size(); ++i) {
                if (m_report->shownText(items[i]).contains(words, Qt::CaseInsensitive)) {
                    m_foundPage = page;
                    m_foundItem = i;
                    m_view->mark(page, items[i].rect);
                    return true;
                }
            }
        }
        m_foundPage = 0; // from the start once more
        m_foundItem = -1;
    }
    // With no match anywhere, page -1 is marked, which removes any earlier highlight, and the
    // position stays at the start.
    m_view->mark(-1, QRectF());
    ShowMess(QStringLiteral("没有找到“%1”。").arg(words), MessNotice);
    return false;
}
