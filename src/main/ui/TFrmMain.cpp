/*
 * The main window lays out the search bar, the navigation panel, the archive grid with its count
 * bar and the detail area. It wires the menu and toolbar actions, looked up by name in m_actions,
 * to handlers. Browsing flows one way: the search bar and the navigation panel raise signals,
 * queryArchiveList builds a filter from both and opens m_archives, and the count label follows the
 * list's opened signal. The detail panes follow the current archive through currentArchiveChanged,
 * which is connected only from sessionStarted until closing. Data is first loaded at the first
 * show, not in the constructor.
 */
#include "main/ui/TFrmMain.h"

#include "admin/Session.h"
#include "admin/ui/WindowRights.h"
#include "admin/ui/TFrmCodeMan.h"
#include "admin/ui/TFrmTreeCodeMan.h"
#include "admin/ui/TFrmUserInfo.h"
#include "admin/ui/TfrmAboutInfo.h"
#include "admin/ui/TfrmAuditLog.h"
#include "admin/ui/TfrmModPass.h"
#include "admin/ui/TfrmOperGl.h"
#include "admin/ui/TfrmOperLogin.h"
#include "admin/ui/TfrmZDYset.h"
#include "app/AppTexts.h"
#include "archive/ui/TfrmDAFJman.h"
#include "borrowing/DueOverview.h"
#include "borrowing/ui/TfrmAwokeGl.h"
#include "borrowing/ui/TfrmJYJLman.h"
#include "app/Closing.h"
#include "app/ui/DatabaseOpener.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/ui/GridLayout.h"
#include "main/ui/AdvancedQuery.h"
#include "main/ArchiveColumns.h"
#include "main/ui/ArchiveSummaryBox.h"
#include "main/DesktopTools.h"
#include "main/ui/DetailArea.h"
#include "main/ui/DetailPanes.h"
#include "main/ui/MainKeys.h"
#include "main/ui/MainMenus.h"
#include "main/ui/MainStatusBar.h"
#include "main/ui/NavigationPanel.h"
#include "main/ui/SearchBar.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "platform/ui/DataGrid.h"
#include "platform/Messages.h"
#include "platform/ui/ProgramLook.h"
#include "stats/ui/DetailQueryWindow.h"
#include "stats/ui/TfrmDAstatCx.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kInitialSize(1024, 738);
constexpr int kNavigationWidth = 204;
constexpr int kDetailHeight = 193;
constexpr int kCountBarHeight = 24;
constexpr QSize kToolButtonSize(63, 51);

constexpr int kFontPixels = 14;

// For 25 archives the text is "档案总数： 25 个".
QString countText(int count)
{
    return QStringLiteral("档案总数： ") + QString::number(count) + QStringLiteral(" 个");
}

// A failing tree or item list is reported as the data routines report theirs.
void reportFailure(const DbError& error)
{
    DataMessages::report(error, DataMessages::kOperationFailed);
}

}

// Members are built in declaration order, so m_archives, m_grid and m_actions must be declared
// before m_commands and m_detail, which take them here. m_commands reruns the list through
// queryArchiveList and writes its texts to status panel 2.
TFrmMain::TFrmMain(TdmData& data, QWidget* parent)
    : QMainWindow(parent),
      m_data(data),
      m_actions(this),
      m_archives(data.connection()),
      m_toolBar(new QToolBar(QStringLiteral("工具栏"), this)),
      m_search(new SearchBar(this)),
      m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_navigation(new NavigationPanel(data, this)),
      m_grid(new DataGrid(this)),
      m_count(new QLabel(countText(0), this)),
      m_detail(new DetailArea(m_actions, this)),
      m_status(new MainStatusBar(this)),
      m_commands(data,
                 ArchiveListView{m_archives, m_grid, [this](const ListLanding& landing) { queryArchiveList(landing); },
                                 [this](const QString& text) { setStatusPanelText(2, text); }},
                 this),
      m_reports(*this)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(AppTexts::kProductName + AppTexts::kVersion);
    setFont(ProgramLook::font(kFontPixels));
    // The layout comes first because the loop below looks for the menus it creates.
    buildLayout();
    // The menus are windows of their own, which do not inherit the font.
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setFont(font());
    connectBrowsing();
    connectCommands();
    connectArchiveCommands();
    connectViewAndHelp();
    connectAdministration();
    // connectDetails creates m_details, so detailRows, detailGrid and openAllDetails can be used
    // only after this point.
    connectDetails();
    connectMaintenance();
    connectRecords();
    new MainKeys(this, m_actions);
    m_detail->fillKinds();
    placeOnScreen();
}

TFrmMain::~TFrmMain() = default;

// ---- layout ----

void TFrmMain::buildLayout()
{
    MainMenus::fillMenuBar(menuBar(), m_actions);
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(32, 32));
    MainMenus::fillToolBar(m_toolBar, m_actions);
    for (QAction* action : m_toolBar->actions()) {
        // widgetForAction gives null for an action that has no widget, and separators are skipped
        // too.
        if (QWidget* button = m_toolBar->widgetForAction(action); button && !action->isSeparator()) {
            button->setMinimumSize(kToolButtonSize); // larger where the caption needs it
            // The cast relies on the toolbar making a QToolButton for each action that is not a
            // separator.
            static_cast<QToolButton*>(button)->setAutoRaise(true);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    setStatusBar(m_status);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_search);
    layout->addWidget(buildWorkingArea(), 1);
    setCentralWidget(central);
}

QWidget* TFrmMain::buildWorkingArea()
{
    auto* right = new QSplitter(Qt::Vertical, m_splitter);
    right->setObjectName(QStringLiteral("splList"));
    right->addWidget(buildListArea());
    right->addWidget(m_detail);
    right->setStretchFactor(0, 1);
    right->setStretchFactor(1, 0);
    // The list side starts at 738 − 193 = 545 pixels and the detail area at 193. With stretch
    // factor 0, the detail area keeps its height while the window grows.
    right->setSizes({kInitialSize.height() - kDetailHeight, kDetailHeight});
    right->setChildrenCollapsible(false);

    m_splitter->setObjectName(QStringLiteral("splNavigation"));
    m_splitter->addWidget(m_navigation);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // In the same way, the navigation panel starts 204 pixels wide and the list side gets the
    // other 820.
    m_splitter->setSizes({kNavigationWidth, kInitialSize.width() - kNavigationWidth});
    m_splitter->setChildrenCollapsible(false);
    return m_splitter;
}

QWidget* TFrmMain::buildListArea()
{
    auto* area = new QWidget(this);
    // The grid and the count label were created with the window as parent and are moved into this
    // area here.
    m_grid->setParent(area);
    m_grid->setObjectName(QStringLiteral("gridArchives"));
    m_grid->setDataSet(&m_archives);
    m_grid->setColumns(ArchiveColumns::designed());
    m_grid->setFooterVisible(true);
    m_grid->setMultiSelect(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* listMenu = MainMenus::listMenu(m_grid, m_actions);
    connect(m_grid, &QWidget::customContextMenuRequested, listMenu,
            [this, listMenu](const QPoint& at) { listMenu->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto* countBar = new QWidget(area);
    countBar->setFixedHeight(kCountBarHeight);
    m_count->setParent(countBar);
    m_count->setObjectName(QStringLiteral("lblArchiveCount"));
    m_count->setStyleSheet(QStringLiteral("color: blue;"));
    auto* barLayout = new QHBoxLayout(countBar);
    barLayout->setContentsMargins(4, 0, 12, 0);
    barLayout->addStretch(1);
    barLayout->addWidget(m_count);

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(countBar);
    return area;
}

void TFrmMain::placeOnScreen()
{
    resize(kInitialSize);
    // Without a primary screen the window keeps its size but is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A 1024 × 738 rectangle is centred on the screen's available area, which leaves out areas
        // the desktop reserves, such as panels.
        QRect frame(QPoint(), kInitialSize);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- wiring ----

void TFrmMain::connectBrowsing()
{
    // The count label shows the record count each time the list is opened.
    connect(&m_archives, &ArchiveList::opened, this, [this] { m_count->setText(countText(m_archives.recordCount())); });
    connect(&m_archives, &ArchiveList::failed, this, [](const DbError& error) { DataMessages::report(error, DataMessages::kOpenFailed); });
    // The search bar and the navigation panel both rerun the same query, which reads the current
    // state of both.
    const auto query = [this] { queryArchiveList(); };
    connect(m_search, &SearchBar::searchRequested, this, query);
    // The switch goes through the ViewNavigation action. Its handler, toggleNavigation, shows or
    // hides the panel according to the action's checked state.
    connect(m_search, &SearchBar::navigationSwitchClicked, m_actions[QStringLiteral("ViewNavigation")], &QAction::trigger);
    connect(m_search, &SearchBar::advancedClicked, this, &TFrmMain::advancedSearchClicked);
    connect(m_navigation, &NavigationPanel::classActivated, this, query);
    connect(m_navigation, &NavigationPanel::itemChosen, this, query);
    // A new item type, or "刷新列表", refills the item list, which then queries the archives itself.
    connect(m_navigation, &NavigationPanel::itemListRequested, this, &TFrmMain::fillItemList);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &TFrmMain::archiveDoubleClicked);
    connect(m_grid, &DataGrid::titleClicked, this, &TFrmMain::archiveTitleClicked);
}

// Connects the named action's triggered signal to a handler that takes no arguments.
void TFrmMain::on(const char* actionName, void (TFrmMain::*handler)())
{
    connect(m_actions[QString::fromLatin1(actionName)], &QAction::triggered, this, handler);
}

void TFrmMain::connectCommands()
{
    on("Action102", &TFrmMain::changePassword);
    on("Action105", &TFrmMain::editClassification);
    on("Action204", &TFrmMain::sortArchiveList);
    on("Action205", &TFrmMain::chooseArchiveColumns);
    on("Action206", &TFrmMain::saveArchiveLayout);
    on("Action505", &TFrmMain::connectNetworkData);
    // The menu command ignores whether the login went through; tbRelogin, below, also requeries
    // the list when it did not.
    connect(m_actions[QStringLiteral("MenuRelogin")], &QAction::triggered, this, [this] { changeOperator(); });
    on("tbRelogin", &TFrmMain::changeOperatorAndRequery);
    connectOutput();
    // Both actions close the window, which goes through closeEvent and its confirmation.
    for (const char* closing : {"MenuExit", "tbClose"})
        connect(m_actions[QString::fromLatin1(closing)], &QAction::triggered, this, &QWidget::close);
}

void TFrmMain::connectOutput()
{
    connect(m_actions[QStringLiteral("Action301")], &QAction::triggered, this, [this] { m_reports.exportArchiveList(); });
    connect(m_actions[QStringLiteral("Action302")], &QAction::triggered, this, [this] { m_reports.openReportManager(); });
    const std::pair<const char*, MainReports::Entry> reports[] = {
        {"Action303", MainReports::DetailSheet}, {"Action304", MainReports::Borrowings},
        {"Action305", MainReports::Attachments}, {"Action306", MainReports::ArchiveList},
        {"ActionLabels", MainReports::Labels},
    };
    for (const auto& [name, entry] : reports)
        connect(m_actions[QString::fromLatin1(name)], &QAction::triggered, this, [this, entry = entry] { m_reports.showReport(entry); });
}

QVector<int> TFrmMain::selectedArchives()
{
    return m_grid->selectedRows();
}

// ---- the detail panes ----

void TFrmMain::connectDetails()
{
    // Host gives the panes the current archive, the summary filler, the archive grid and the
    // window.
    m_details = std::make_unique<DetailPanes>(
        m_data, *m_detail, m_actions,
        DetailPanes::Host{[this] { return currentArchive(); }, [this](QPlainTextEdit* box) { showArchiveSummary(box); },
                          m_grid, this});
    connect(this, &TFrmMain::currentArchiveChanged, m_details.get(), &DetailPanes::followArchiveLater);
    connect(m_actions[QStringLiteral("Action31")], &QAction::triggered, this, [this] { m_reports.exportShownDetail(); });
}

DataSet* TFrmMain::detailRows(int kind)
{
    return m_details->rows(kind);
}

void TFrmMain::openAllDetails()
{
    m_details->openAll();
}

int TFrmMain::shownDetailPage()
{
    // The tab index counts from 0 and the returned page number counts from 1, so the first tab
    // gives 1.
    return m_detail->pages()->currentIndex() + 1;
}

DataGrid* TFrmMain::detailGrid(int kind)
{
    return m_details->grid(kind);
}

void TFrmMain::connectArchiveCommands()
{
    const std::pair<const char*, void (ArchiveCommands::*)()> commands[] = {
        {"Action201", &ArchiveCommands::newArchive},
        {"Action202", &ArchiveCommands::modifyArchive},
        {"Action207", &ArchiveCommands::copyArchive},
        {"Action203", &ArchiveCommands::deleteArchive},
        {"Action210", &ArchiveCommands::changeClassification},
        {"Action211", &ArchiveCommands::changeDepartment},
    };
    for (const auto& [name, command] : commands)
        connect(m_actions[QString::fromLatin1(name)], &QAction::triggered, this, [this, command = command] { (m_commands.*command)(); });
    on("tbSH", &TFrmMain::approveArchive);
}

void TFrmMain::connectMaintenance()
{
    MaintenanceCommands::wire(m_actions, *this, m_data);
}

void TFrmMain::approveArchive()
{
    // The toolbar caption changes only when approve returns an outcome.
    if (const std::optional<ApprovalOutcome> outcome = m_commands.approve())
        m_actions[QStringLiteral("tbSH")]->setText(outcome->caption);
}

void TFrmMain::connectViewAndHelp()
{
    on("ViewToolbar", &TFrmMain::toggleToolBar);
    on("ViewNavigation", &TFrmMain::toggleNavigation);
    on("ViewStatusBar", &TFrmMain::toggleStatusBar);
    connect(m_actions[QStringLiteral("ToolCalculator")], &QAction::triggered, this, &DesktopTools::startCalculator);
    connect(m_actions[QStringLiteral("ToolNotepad")], &QAction::triggered, this, &DesktopTools::startTextEditor);
    connect(m_actions[QStringLiteral("HelpFile")], &QAction::triggered, this, [] { DesktopTools::openProgramFile(DesktopTools::kHelpFile); });
    connect(m_actions[QStringLiteral("HelpReadme")], &QAction::triggered, this, [] { DesktopTools::openProgramFile(DesktopTools::kReadmeFile); });
    connect(m_actions[QStringLiteral("HelpWhatsNew")], &QAction::triggered, this, [] { DesktopTools::openProgramFile(DesktopTools::kWhatsNewFile); });
    connect(m_actions[QStringLiteral("HelpWebsite")], &QAction::triggered, this, &DesktopTools::openVendorHomePage);
}

// The administration windows: company, operators and rights, coded lists,
// settings, the audit trail and the about box.
void TFrmMain::connectAdministration()
{
    // open connects the named action to a function that opens a window.
    const auto open = [this](const char* actionName, std::function<void()> window) {
        connect(m_actions[QString::fromLatin1(actionName)], &QAction::triggered, this, std::move(window));
    };
    open("Action101", [this] { TFrmUserInfo::showCompany(m_data, this); });
    open("Action103", [this] { TfrmOperGl::manage(m_data, this); });
    open("Action104", [this] { TFrmCodeMan::manage(m_data, this); });
    open("Action106", [this] { TfrmZDYset::showSettings(m_data, this); });
    open("ToolAuditLog", [this] { TfrmAuditLog::showLog(m_data, this); });
    open("Action401", [this] { TfrmDAstatCx::showStatistics(m_data, this); });
    open("Action403", [this] { TfrmDAJYdetailTJ::showWindow(m_data, this); });
    open("Action404", [this] { TfrmDAFJdetailTJ::showWindow(m_data, this); });
    open("Action405", [this] { TfrmDATXdetailTJ::showWindow(m_data, this); });
    open("HelpAbout", [this] { TfrmAboutInfo::showAbout(this); });
}

// The records windows of all archives and the overview of what falls due.
void TFrmMain::connectRecords()
{
    connect(m_actions[QStringLiteral("Action208")], &QAction::triggered, this, [this] { TfrmJYJLman::manage(m_data, this); });
    connect(m_actions[QStringLiteral("Action209")], &QAction::triggered, this, [this] { TfrmDAFJman::manage(m_data, this); });
    connect(m_actions[QStringLiteral("Action402")], &QAction::triggered, this,
            [this] { TfrmAwokeGl::showOverview(m_data, archiveLocator(), this); });
}

TfrmAwokeGl::ArchiveLocator TFrmMain::archiveLocator()
{
    // The locator moves the archive list to the row whose F_mainID equals the given key.
    return [this](qint64 groupKey) { m_archives.locate(QStringLiteral("F_mainID"), groupKey); };
}

// ---- showing and closing ----

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent runs on every show; m_shown makes firstShow run only on the first.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

void TFrmMain::firstShow()
{
    setWindowTitle(AppTexts::kProductName + AppTexts::kVersion);
    m_status->showOperator(Session::current().operatorName);
    m_status->showTime();
    // The backup frequency is read once here, with 0 when it is unset, and is used when the window
    // closes.
    m_backupFrequency = m_data.settings().readInteger(QStringLiteral("config"), QStringLiteral("ibak"), 0);
    loadClassTree();
    // The item list is filled without its own query: the one below serves both.
    try {
        m_navigation->fillItems(ItemType::StoragePlace);
    } catch (const DbError& error) {
        reportFailure(error);
    }
    m_detail->fillKinds();
    // The query comes after the tree and the item list because currentFilter reads the selected
    // class and item from them.
    queryArchiveList();
    // The saved column layout and the custom titles are applied to the grid after the list has
    // been queried.
    GridLayout::load(m_grid, ArchiveColumns::kLayoutName);
    GridLayout::applyCustomTitles(m_grid);
    m_detail->selectFirstKind();
    m_detail->pages()->setCurrentIndex(0);
    m_search->focusValue();
    // The due overview opens at start only when its settings ask for it.
    if (DueOverview::Settings::read(m_data.settings()).showAtStart)
        TfrmAwokeGl::showAtStart(m_data, archiveLocator(), this);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A refused quit leaves the window open with nothing closed.
    if (!Closing::confirmQuit()) {
        event->ignore();
        return;
    }
    // The row handler is removed before the list closes, so closing does not send
    // currentArchiveChanged to the detail panes.
    detachRowHandlers();
    m_archives.close();
    // Backup is offered with the frequency read at first show.
    Closing::offerBackup(m_data, m_backupFrequency);
    event->accept();
}

void TFrmMain::applyRights()
{
    Rights::apply(this);
}

void TFrmMain::sessionStarted()
{
    attachRowHandlers();
    m_status->showOperator(Session::current().operatorName);
    m_status->showTime();
}

void TFrmMain::attachRowHandlers()
{
    disconnect(m_rowHandler); // attached once, however often an operator logs in
    // Each change of current row is turned into the ArchiveKey of that row and announced through
    // currentArchiveChanged.
    m_rowHandler = connect(&m_archives, &RowSet::currentRowChanged, this,
                           [this](int row) { Q_EMIT currentArchiveChanged(ArchiveKey::ofRow(m_archives, row)); });
}

void TFrmMain::detachRowHandlers()
{
    disconnect(m_rowHandler);
}

// ---- browsing ----

ArchiveListFilter TFrmMain::currentFilter() const
{
    ArchiveListFilter filter;
    filter.searchField = m_search->field();
    filter.searchValue = m_search->value();
    filter.classPath = m_navigation->selectedClassPath();
    filter.hasItem = m_navigation->hasItem();
    filter.itemType = m_navigation->itemType();
    filter.itemText = m_navigation->itemText();
    return filter;
}

void TFrmMain::queryArchiveList(const ListLanding& landing)
{
    // Every ordinary query releases the advanced-search toggle, since the list then no longer
    // shows an advanced result.
    m_search->setAdvancedDown(false);
    // Along with the filter, the query takes the current session.
    m_archives.open(ArchiveListQuery{currentFilter(), Session::current()}, landing);
}

void TFrmMain::openArchiveList(const QString& statement, const ListLanding& landing)
{
    m_archives.open(statement, landing);
}

void TFrmMain::fillItemList()
{
    try {
        // The item list is refilled for the type already chosen. If that fails, the archives are
        // not queried.
        m_navigation->fillItems(m_navigation->itemType());
    } catch (const DbError& error) {
        reportFailure(error);
        return;
    }
    queryArchiveList();
}

void TFrmMain::loadClassTree()
{
    try {
        m_navigation->loadClasses();
    } catch (const DbError& error) {
        reportFailure(error);
    }
}

void TFrmMain::reloadClassification()
{
    loadClassTree();
    queryArchiveList();
}

void TFrmMain::advancedSearchClicked(bool down)
{
    // Releasing the toggle goes back to the ordinary filtered list.
    if (!down) {
        queryArchiveList();
        return;
    }
    const QString statement = AdvancedQuerySeam::get().ask(m_data, this);
    // A cancelled or empty advanced query leaves the toggle up and the list as it was.
    m_search->setAdvancedDown(!statement.isEmpty());
    if (!statement.isEmpty())
        openArchiveList(statement);
}

void TFrmMain::archiveDoubleClicked()
{
    QAction* modify = m_actions[QStringLiteral("Action202")];
    // A double-click on a row modifies the archive only while Action202 is visible.
    if (modify->isVisible())
        modify->trigger();
}

void TFrmMain::archiveTitleClicked(int column)
{
    // Clicking a column title does nothing while the list is not active.
    if (m_archives.isActive())
        GridLayout::titleClick(m_grid, column);
}

void TFrmMain::showArchiveSummary(QPlainTextEdit* box) const
{
    ArchiveSummary::fill(box, m_archives);
}

QString TFrmMain::statusPanelText(int index) const
{
    return m_status->panelText(index);
}

void TFrmMain::setStatusPanelText(int index, const QString& text)
{
    m_status->setPanelText(index, text);
}

// ---- commands ----

bool TFrmMain::changeOperator()
{
    // A cancelled login returns false and leaves the lists as they are.
    if (!TfrmOperLogin::run(LoginMode::ChangeOfOperator, *this, this))
        return false;
    showListsOfNewOperator();
    return true;
}

void TFrmMain::changeOperatorAndRequery()
{
    // When the login is cancelled, the list is queried again here. On success,
    // showListsOfNewOperator has already queried it through fillItemList.
    if (!changeOperator())
        queryArchiveList();
}

// Nothing the previous operator was shown stays on screen: the lists are
// queried again under the new operator's rights and departments.
void TFrmMain::showListsOfNewOperator()
{
    // fillItemList also queries the archive list, unless filling the item list fails.
    fillItemList();
    m_detail->fillKinds();
    m_detail->selectFirstKind();
}

void TFrmMain::changePassword()
{
    TfrmModPass window(this);
    window.exec();
}

void TFrmMain::editClassification()
{
    // The tree and the list are reloaded only when manage returns true.
    if (TFrmTreeCodeMan::manage(this))
        reloadClassification();
}

void TFrmMain::sortArchiveList()
{
    // The result of the grid's sort dialog is applied to the same grid.
    GridLayout::applySortKeys(m_grid, GridLayout::sortDialog(m_grid));
}

void TFrmMain::chooseArchiveColumns()
{
    GridLayout::chooseColumns(m_grid);
}

void TFrmMain::saveArchiveLayout()
{
    // The layout is saved only when the operator answers yes.
    if (ShowMess(DataMessages::kSaveGridQuestion, MessQuestion) == MessYes)
        GridLayout::save(m_grid, ArchiveColumns::kLayoutName);
}

void TFrmMain::connectNetworkData()
{
    chooseNetworkDataFolder(m_data);
}

// ---- view ----

void TFrmMain::toggleToolBar()
{
    // The toolbar follows the action's checked state rather than flipping its own visibility, so
    // the menu check and the bar stay in step.
    m_toolBar->setVisible(m_actions[QStringLiteral("ViewToolbar")]->isChecked());
}

void TFrmMain::toggleNavigation()
{
    m_navigation->setVisible(m_actions[QStringLiteral("ViewNavigation")]->isChecked());
}

void TFrmMain::toggleStatusBar()
{
    m_status->setVisible(m_actions[QStringLiteral("ViewStatusBar")]->isChecked());
}
