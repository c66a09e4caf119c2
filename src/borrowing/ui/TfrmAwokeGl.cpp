/*
 * Three-tab overview dialog. Each tab pairs a StatementList with a DataGrid. On the first showing,
 * showEvent loads the saved days and grid layouts and calls refresh, which opens all three lists.
 * Each list's answer, opened or failed, counts down m_unanswered in listAnswered. Once all three
 * have answered, the start-up instance closes itself if every list is empty. done writes the
 * settings back on every close. The context menu chooses columns, saves the layout or locates the
 * row's archive through the caller's locator.
 */
#include "borrowing/ui/TfrmAwokeGl.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DataModule.h"
#include "db/GridLayoutStore.h"
#include "db/ui/GridLayout.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "reports/ui/DataReports.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* headerStrip(const QString& text, QWidget* parent)
{
    // The header is the trimmed text in bold red on white, three points larger than the default
    // font.
    auto* header = new QLabel(text.trimmed(), parent);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::red);
    header->setPalette(palette);
    QFont font = header->font();
    font.setPointSize(font.pointSize() + 3);
    font.setBold(true);
    header->setFont(font);
    header->setContentsMargins(8, 6, 8, 6);
    return header;
}

}

TfrmAwokeGl::TfrmAwokeGl(TdmData& data, ArchiveLocator locate, QWidget* parent)
    : QDialog(parent), m_data(data), m_locate(std::move(locate))
{
    setObjectName(QStringLiteral("frmAwokeGl"));
    setWindowTitle(BorrowingTexts::kOverviewCaption);
    setSizeGripEnabled(true);
    // There is one list per page, keyed by F_ID. A failure is reported and then counted as an
    // answer too, so the countdown still reaches zero when a query fails.
    for (auto& list : m_lists) {
        list = std::make_unique<StatementList>(data.connection(), QStringLiteral("F_ID"), QStringLiteral("F_ID"));
        connect(list.get(), &StatementList::opened, this, &TfrmAwokeGl::listAnswered);
        connect(list.get(), &StatementList::failed, this, [this](const DbError& error) {
            DataMessages::report(error, DataMessages::kOpenFailed);
            listAnswered();
        });
    }
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setTabPosition(QTabWidget::East);
    // Only the due and reminder pages get a days box. The overdue page passes nullptr and has
    // none.
    m_pages->addTab(buildPage(DuePage, BorrowingTexts::kDuePage, &m_dueDays), BorrowingTexts::kDuePage);
    m_pages->addTab(buildPage(ReminderPage, BorrowingTexts::kReminderHeader, &m_reminderDays), BorrowingTexts::kReminderPage);
    m_pages->addTab(buildPage(OverduePage, BorrowingTexts::kOverdueHeader, nullptr), BorrowingTexts::kOverduePage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buildButtons());

    // Due today: red on grey; overdue: red.
    m_grids[DuePage]->setRowColor([this](int row) {
        return list(DuePage).value(row, QStringLiteral("f_num")).toLongLong() == 0 ? QColor(Qt::red) : QColor();
    });
    m_grids[DuePage]->setRowBackground([this](int row) {
        return list(DuePage).value(row, QStringLiteral("f_num")).toLongLong() == 0 ? palette().color(QPalette::Button) : QColor();
    });
    m_grids[OverduePage]->setRowColor([](int) { return QColor(Qt::red); });
    resize(980, 520);
}

QWidget* TfrmAwokeGl::buildPage(Page page, const QString& header, QSpinBox** daysBox)
{
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(headerStrip(header, widget));
    if (daysBox) {
        auto* strip = new QHBoxLayout;
        strip->setContentsMargins(8, 2, 8, 2);
        *daysBox = new QSpinBox(widget);
        (*daysBox)->setObjectName(page == DuePage ? QStringLiteral("seDueDays") : QStringLiteral("seReminderDays"));
        (*daysBox)->setRange(DueOverview::kMinDays, DueOverview::kMaxDays);
        strip->addWidget(new QLabel(QStringLiteral("提前"), widget));
        strip->addWidget(*daysBox);
        strip->addWidget(new QLabel(QStringLiteral("天"), widget));
        strip->addStretch(1);
        layout->addLayout(strip);
    }
    auto* grid = new DataGrid(widget);
    // Grids are named from page + 1; for example, ReminderPage (1) gives "grid2".
    grid->setObjectName(QStringLiteral("grid%1").arg(page + 1));
    grid->setDataSet(m_lists[page].get());
    grid->setColumns(designOf(page).columns);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, &TfrmAwokeGl::showContextMenu);
    connect(grid, &DataGrid::titleClicked, this, [this, page, grid](int column) {
        // Title clicks act only on an active list, so clicking before any answer does nothing.
        if (m_lists[page]->isActive())
            GridLayout::titleClick(grid, column);
    });
    layout->addWidget(grid, 1);
    m_grids[page] = grid;
    return widget;
}

QWidget* TfrmAwokeGl::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_showAtStart = new QCheckBox(QStringLiteral("每次启动弹出提醒窗口"), bar);
    m_showAtStart->setObjectName(QStringLiteral("chkShowAtStart"));
    m_reportSetup = new QPushButton(QStringLiteral("报表设置"), bar);
    m_reportSetup->setObjectName(QStringLiteral("btnReportSetup"));
    m_refresh = new QPushButton(QStringLiteral("刷新(&R)"), bar);
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));
    auto* print = new QPushButton(QStringLiteral("打印(&P)"), bar);
    print->setObjectName(QStringLiteral("btnPrint"));
    auto* close = new QPushButton(QStringLiteral("关闭(&C)"), bar);
    close->setObjectName(QStringLiteral("btnClose"));
    row->addWidget(m_showAtStart);
    row->addStretch(1);
    for (QPushButton* button : {m_reportSetup, m_refresh, print, close}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    connect(m_reportSetup, &QPushButton::clicked, this, &TfrmAwokeGl::setUpReport);
    connect(m_refresh, &QPushButton::clicked, this, &TfrmAwokeGl::refresh);
    connect(print, &QPushButton::clicked, this, &TfrmAwokeGl::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    return bar;
}

const DueOverview::ListDesign& TfrmAwokeGl::designOf(Page page) const
{
    switch (page) {
    case DuePage: return DueOverview::dueList();
    case ReminderPage: return DueOverview::reminderList();
    // OverduePage falls out of the switch to the final return, which also catches any value
    // outside the enum.
    case OverduePage: break;
    }
    return DueOverview::overdueList();
}

TfrmAwokeGl::Page TfrmAwokeGl::currentPage() const
{
    // The tab index is clamped to 0..2; for example, -1 with no current tab becomes DuePage.
    return static_cast<Page>(qBound(0, m_pages->currentIndex(), kPages - 1));
}

// ---------------------------------------------------------------- opening

void TfrmAwokeGl::showOverview(TdmData& data, ArchiveLocator locate, QWidget* parent)
{
    // The modal instance lives on the stack and is destroyed when exec returns.
    TfrmAwokeGl window(data, std::move(locate), parent);
    window.exec();
}

TfrmAwokeGl* TfrmAwokeGl::showAtStart(TdmData& data, ArchiveLocator locate, QWidget* mainWindow)
{
    // The start-up instance is heap-owned and freed by WA_DeleteOnClose. It is non-modal and stays
    // on top, and it is the only instance marked to close when empty.
    auto* window = new TfrmAwokeGl(data, std::move(locate), mainWindow);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setModal(false);
    window->m_closeWhenEmpty = true;
    window->show();
    return window;
}

void TfrmAwokeGl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later showings, for example after a minimize, neither reload the settings nor query again.
    if (m_shown)
        return;
    m_shown = true;
    // The days must be in their boxes before refresh, because the statements read them from the
    // boxes.
    const DueOverview::Settings settings = DueOverview::Settings::read(m_data.settings());
    m_showAtStart->setChecked(settings.showAtStart);
    m_dueDays->setValue(settings.dueDays);
    m_reminderDays->setValue(settings.reminderDays);
    for (int page = 0; page < kPages; ++page) {
        GridLayout::load(m_grids[page], designOf(static_cast<Page>(page)).layoutName);
        GridLayout::applyCustomTitles(m_grids[page]);
    }
    // Report setup is shown to administrators only.
    m_reportSetup->setVisible(Session::current().isAdministrator());
    refresh();
    m_refresh->setFocus();
}

void TfrmAwokeGl::refresh()
{
    const Session& session = Session::current();
    const QString statements[kPages] = {DueOverview::dueStatement(m_dueDays->value(), session),
                                        DueOverview::reminderStatement(m_reminderDays->value(), session),
                                        DueOverview::overdueStatement(session)};
    // The counter is set before any open, so an answer that arrives during open() is still
    // counted.
    m_unanswered = kPages;
    for (int page = 0; page < kPages; ++page)
        m_lists[page]->open(statements[page]);
}

// Once every list has answered, the start-up instance closes when none has a row.
void TfrmAwokeGl::listAnswered()
{
    // A stray answer with the counter at zero is ignored. Three answers count 3→2→1→0, and only
    // the last one goes on. The flag is cleared so that later refreshes never close the window.
    if (m_unanswered == 0 || --m_unanswered > 0 || !m_closeWhenEmpty)
        return;
    m_closeWhenEmpty = false;
    for (const auto& list : m_lists) {
        if (list->recordCount() > 0)
            return;
    }
    close();
}

// QDialog's accept and reject both end here, so the checkbox and days are written however the
// dialog closes.
void TfrmAwokeGl::done(int result)
{
    DueOverview::Settings settings;
    settings.showAtStart = m_showAtStart->isChecked();
    settings.dueDays = m_dueDays->value();
    settings.reminderDays = m_reminderDays->value();
    settings.write(m_data.settings());
    QDialog::done(result);
}

// ---------------------------------------------------------------- commands

void TfrmAwokeGl::print()
{
    // Printing, and report setup below, act only on the current page's list and only while it is
    // active.
    StatementList& shown = list(currentPage());
    if (shown.isActive())
        DataReports::shared().printReport(designOf(currentPage()).templateName, &shown);
}

void TfrmAwokeGl::setUpReport()
{
    StatementList& shown = list(currentPage());
    if (shown.isActive())
        DataReports::shared().designReport(designOf(currentPage()).templateName, &shown);
}

void TfrmAwokeGl::showContextMenu(const QPoint& point)
{
    QMenu menu(this);
    // Every action targets the grid of the page current when it runs. The menu opens at the click
    // point mapped from the grid's viewport.
    menu.addAction(QStringLiteral("显示字段列表"), this, [this] { GridLayout::chooseColumns(m_grids[currentPage()]); });
    menu.addAction(QStringLiteral("保存当前设置"), this, &TfrmAwokeGl::saveLayout);
    menu.addAction(QStringLiteral("定位到此合同"), this, &TfrmAwokeGl::locateArchive);
    menu.exec(m_grids[currentPage()]->viewport()->mapToGlobal(point));
}

void TfrmAwokeGl::saveLayout()
{
    if (ShowMess(DataMessages::kSaveGridQuestion, MessQuestion) != MessYes)
        return;
    const DueOverview::ListDesign& design = designOf(currentPage());
    try {
        // The overdue list is newer than most databases.
        GridLayoutStore::addDesignedRows(m_data.connection(), design.layoutName, design.columns);
    } catch (const DbError& error) {
        DataMessages::report(error, DataMessages::kOperationFailed);
        return;
    }
    GridLayout::save(m_grids[currentPage()], design.layoutName);
}

void TfrmAwokeGl::locateArchive()
{
    StatementList& shown = list(currentPage());
    // Nothing happens without a current row. A null F_mainID or an empty locator skips locating.
    // Only the modal instance closes after the step; the start-up one stays open.
    if (shown.currentRow() < 0)
        return;
    const QVariant groupKey = shown.fieldValue(QStringLiteral("F_mainID"));
    if (!groupKey.isNull() && m_locate)
        m_locate(groupKey.toLongLong());
    if (isModal())
        accept();
}
