/*
 * Builds the shared list window as a dialog stacked from top to bottom: toolbar, query strip, an
 * optional value list beside the grid, and the status bar. Toolbar actions are stored by Button in
 * m_buttons. The Ctrl, Delete and navigation keys and the grid's double click all go through
 * trigger, so each acts only when its action exists and is enabled. m_list runs the concrete
 * window's statement, and its signals refresh the navigation buttons and the count panel. The
 * first show loads the stored grid layout, installs the key filter on every child and starts the
 * first query, either directly or once the value list has filled.
 */
#include "platform/ui/ListWindow.h"

#include "app/AppTexts.h"
#include "db/DataModule.h"
#include "db/ui/GridLayout.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ProgramIcons.h"
#include "reports/ui/DataReports.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The status bar's panels in order: the count panel is the third, and the vendor panel is the
// last, the one that stretches.
constexpr int kStatusPanels = 4;
constexpr int kCountPanel = 2;
constexpr int kVendorPanel = 3;

// The main Return key and the keypad Enter key both count.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Multi-line editors, where Enter must stay a line break instead of moving the focus.
bool isMemo(const QObject* control)
{
    return qobject_cast<const QPlainTextEdit*>(control) || qobject_cast<const QTextEdit*>(control);
}

}

// m_list can use m_design's key names because m_design is declared, and so initialized, before
// m_list; the moved-from design parameter must not be used there.
ListWindow::ListWindow(TdmData& data, Design design, QWidget* parent)
    : QDialog(parent), m_data(data), m_design(std::move(design)),
      m_list(data.connection(), m_design.keyName, m_design.keyExpression)
{
    setObjectName(m_design.objectName);
    setWindowTitle(m_design.caption);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildQueryStrip());
    // Stretch 1 gives all extra height to the list area; the other rows keep their natural height.
    layout->addWidget(buildListArea(), 1);
    layout->addWidget(buildStatusBar());

    connect(&m_list, &RowSet::currentRowChanged, this, &ListWindow::updateNavigation);
    connect(&m_list, &RowSet::reset, this, &ListWindow::updateNavigation);
    connect(&m_list, &StatementList::opened, this, &ListWindow::showCount);
    // The count is refreshed on failure too, before the error is reported.
    connect(&m_list, &StatementList::failed, this, [this](const DbError& error) {
        showCount();
        DataMessages::report(error, DataMessages::kOpenFailed);
    });
    connect(m_grid, &DataGrid::titleClicked, this, [this](int column) {
        // A title click does not sort while the list is not open.
        if (m_list.isActive())
            GridLayout::titleClick(m_grid, column);
    });
    // The double click goes through trigger, so it does nothing when the window has no enabled
    // Modify button.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] { trigger(Modify); });
    // Sets the navigation buttons from the row the list reports before any query has run.
    updateNavigation();
}

// ---------------------------------------------------------------- layout

QToolBar* ListWindow::buildToolBar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbList"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    // addButton leaves out any button the design does not include, so that action is also missing
    // from m_buttons.
    addButton(bar, New, "tbNew", QStringLiteral("新增"), programIcon(QStringLiteral("document-new")), &ListWindow::newRecord);
    addButton(bar, Modify, "tbModify", QStringLiteral("修改"), programIcon(QStringLiteral("document-edit")), &ListWindow::modifyRecord);
    addButton(bar, Delete, "tbDelete", QStringLiteral("删除"), programIcon(QStringLiteral("edit-delete")), &ListWindow::deleteRecord);
    bar->addSeparator();
    // Navigation buttons use style icons and call a RowSet move instead of a ListWindow command.
    struct Step {
        Button button;
        const char* name;
        const char16_t* caption;
        QStyle::StandardPixmap icon;
        bool (RowSet::*move)();
    };
    const Step steps[] = {
        {First, "tbFirst", u"首项", QStyle::SP_MediaSkipBackward, &RowSet::first},
        {Prior, "tbPrior", u"前项", QStyle::SP_MediaSeekBackward, &RowSet::prior},
        {Next, "tbNext", u"后项", QStyle::SP_MediaSeekForward, &RowSet::next},
        {Last, "tbLast", u"末项", QStyle::SP_MediaSkipForward, &RowSet::last},
    };
    for (const Step& step : steps) {
        if (!(m_design.buttons & step.button))
            continue;
        auto* action = bar->addAction(style()->standardIcon(step.icon), QString::fromUtf16(step.caption));
        action->setObjectName(QLatin1String(step.name));
        // The member pointer is captured by value, so each action keeps its own move after the
        // loop ends.
        connect(action, &QAction::triggered, this, [this, move = step.move] { moveTo(move); });
        m_buttons.insert(step.button, action);
    }
    bar->addSeparator();
    addButton(bar, Print, "tbPrint", QStringLiteral("打印"), programIcon(QStringLiteral("document-print-preview")), &ListWindow::printList);
    addButton(bar, ReportSetup, "tbSet", QStringLiteral("设置"), programIcon(QStringLiteral("document-print-frame")), &ListWindow::setUpReport);
    addButton(bar, Export, "tbExpert", QStringLiteral("导出"), programIcon(QStringLiteral("document-export-table")), &ListWindow::exportList);
    addButton(bar, FieldList, "tbFields", QStringLiteral("字段列表"), programIcon(QStringLiteral("view-file-columns")), &ListWindow::chooseColumns);
    addButton(bar, SaveGrid, "tbSaveGrid", QStringLiteral("保存网格"), programIcon(QStringLiteral("document-save")), &ListWindow::saveLayout);
    bar->addSeparator();
    // Exit closes the dialog through reject, under the caption the design gives.
    addButton(bar, Exit, "tbExit", m_design.exitCaption, programIcon(QStringLiteral("application-exit")), &ListWindow::reject);
    return bar;
}

void ListWindow::addButton(QToolBar* bar, Button which, const char* name, const QString& caption, const QIcon& icon,
                           void (ListWindow::*command)())
{
    if (!(m_design.buttons & which))
        return;
    auto* action = bar->addAction(icon, caption);
    action->setObjectName(QLatin1String(name));
    // The command is called through a member pointer, so a virtual command reaches the concrete
    // window's override.
    connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    m_buttons.insert(which, action);
}

QWidget* ListWindow::buildQueryStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("queryStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    m_strip = new QHBoxLayout(strip);
    m_strip->setContentsMargins(6, 4, 6, 4);
    m_strip->setSpacing(6);
    // The switch exists only with a value list; it starts checked because the list starts visible.
    if (!m_design.valueTypes.isEmpty()) {
        m_valueListSwitch = new QToolButton(strip);
        m_valueListSwitch->setObjectName(QStringLiteral("btnValueList"));
        m_valueListSwitch->setIcon(programIcon(QStringLiteral("view-sidetree")));
        m_valueListSwitch->setToolTip(QStringLiteral("显示或隐藏左边的列表"));
        m_valueListSwitch->setAutoRaise(true);
        m_valueListSwitch->setCheckable(true);
        m_valueListSwitch->setChecked(true);
        m_strip->addWidget(m_valueListSwitch);
    }
    return strip;
}

QWidget* ListWindow::buildListArea()
{
    m_listArea = new QSplitter(Qt::Horizontal, this);
    m_listArea->setObjectName(QStringLiteral("listArea"));
    m_listArea->setChildrenCollapsible(false);
    if (!m_design.valueTypes.isEmpty()) {
        m_valueList = new ValueList(m_data, m_design.valueTypes, m_listArea);
        m_valueList->setMinimumWidth(150);
        m_listArea->addWidget(m_valueList);
        // Unchecking the switch hides the value list, and checking it shows the list again.
        connect(m_valueListSwitch, &QToolButton::toggled, m_valueList, &QWidget::setVisible);
        // A finished fill and a chosen value both rerun the query, so the grid follows the value
        // list's selection.
        connect(m_valueList, &ValueList::filled, this, &ListWindow::runQuery);
        connect(m_valueList, &ValueList::valueChosen, this, &ListWindow::runQuery);
    }
    // The grid's column is named gridArea so that addBelowGrid can find it later.
    auto* column = new QSplitter(Qt::Vertical, m_listArea);
    column->setObjectName(QStringLiteral("gridArea"));
    column->setChildrenCollapsible(false);
    m_grid = new DataGrid(column);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setFooterVisible(m_design.footer);
    m_grid->setDataSet(&m_list);
    m_grid->setColumns(m_design.columns);
    column->addWidget(m_grid);
    m_listArea->addWidget(column);
    // Extra width goes to the grid column, not to the value list.
    m_listArea->setStretchFactor(m_listArea->indexOf(column), 1);
    // With no stored layout name, the menu's save would have no layout to write to, so the grid
    // gets no context menu.
    if (!m_design.layoutName.isEmpty()) {
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this, &ListWindow::showContextMenu);
    }
    return m_listArea;
}

void ListWindow::addBelowGrid(QWidget* widget)
{
    // Found by name inside the list area that the base constructor built, so a concrete window can
    // call this from its own constructor.
    auto* column = m_listArea->findChild<QSplitter*>(QStringLiteral("gridArea"));
    column->addWidget(widget);
    // Index 0 is the grid, so the grid keeps taking the extra height above the added widget.
    column->setStretchFactor(0, 1);
}

QWidget* ListWindow::buildStatusBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // Widths are in pixels; 0 marks the one panel that is not fixed and gets stretch 1, here the
    // vendor panel.
    const int widths[kStatusPanels] = {100, 100, 160, 0};
    for (int i = 0; i < kStatusPanels; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        row->addWidget(panel, widths[i] > 0 ? 0 : 1);
        m_panels << panel;
    }
    m_panels[kVendorPanel]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The vendor panel is set once here; showCount fills the count panel.
    m_panels[kVendorPanel]->setText(AppTexts::kVendorLine);
    return bar;
}

QAction* ListWindow::button(Button which) const
{
    return m_buttons.value(which);
}

// value returns nullptr for an index outside the panels, so statusText(7) gives an empty string.
QString ListWindow::statusText(int panel) const
{
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

// ---------------------------------------------------------------- the list

void ListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the setup below runs only on the first show.
    if (m_shown)
        return;
    m_shown = true;
    // The filters go in at first show so they also cover the controls the concrete window added
    // after construction; controls created later get no filter.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    firstShow();
}

void ListWindow::firstShow()
{
    // The stored layout is loaded before firstShown and before the first query fills the grid.
    if (!m_design.layoutName.isEmpty())
        GridLayout::load(m_grid, m_design.layoutName);
    firstShown();
    if (m_valueList)
        m_valueList->fill(); // which queries the list
    else
        runQuery();
}

void ListWindow::runQuery()
{
    m_list.open(listStatement());
    // The buttons are updated at once, before the list signals its new rows.
    updateNavigation();
}

void ListWindow::showCount()
{
    // For example, 42 rows show as 记录数：42.
    m_panels[kCountPanel]->setText(QStringLiteral("记录数：") + QString::number(m_list.recordCount()));
}

void ListWindow::updateNavigation()
{
    const int row = m_list.currentRow();
    const bool atStart = row <= 0;
    // Example with 5 rows: row 0 disables First and Prior; row 4 disables Next and Last, since 4
    // >= 5 - 1; row -1 disables all four, and so does an empty list.
    const bool atEnd = row < 0 || row >= m_list.recordCount() - 1;
    for (const auto& [which, enabled] : {std::pair{First, !atStart}, {Prior, !atStart}, {Next, !atEnd}, {Last, !atEnd}}) {
        // Buttons the window does not offer are skipped.
        if (QAction* action = button(which))
            action->setEnabled(enabled);
    }
}

// The step's result is ignored, and the buttons are left to the list's row signals.
void ListWindow::moveTo(bool (RowSet::*step)())
{
    (m_list.*step)();
}

// ---------------------------------------------------------------- commands

void ListWindow::printList()
{
    DataReports::shared().printGrid(m_grid, m_design.printTitle, 1, QStringLiteral("date"));
}

void ListWindow::exportList()
{
    DataReports::exportGrid(m_grid, m_design.exportSheet);
}

void ListWindow::chooseColumns()
{
    GridLayout::chooseColumns(m_grid);
}

void ListWindow::saveLayout()
{
    // The stored layout is overwritten only after the user answers yes.
    if (ShowMess(DataMessages::kSaveGridQuestion, MessQuestion) == MessYes)
        GridLayout::save(m_grid, m_design.layoutName);
}

void ListWindow::showContextMenu(const QPoint& point)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("显示字段列表"), this, &ListWindow::chooseColumns);
    menu.addAction(QStringLiteral("保存当前设置"), this, &ListWindow::saveLayout);
    // The point is mapped from the grid's viewport to the screen; exec blocks until an item is
    // chosen or the menu is dismissed.
    menu.exec(m_grid->viewport()->mapToGlobal(point));
}

// ---------------------------------------------------------------- keys

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key press; any other event goes on to the dialog's normal
    // filtering.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool ListWindow::handleKey(QObject* watched, const QKeyEvent* key)
{
    // A key that the focused control passed on to its parents was seen already.
    QWidget* focus = QApplication::focusWidget();
    // When nothing has the focus, the dialog itself takes the focus widget's place, so Esc still
    // closes it.
    if (watched != (focus ? static_cast<QObject*>(focus) : this))
        return false;
    // Keypad keys carry KeypadModifier; removing it lets keypad Enter and the keypad navigation
    // keys count as unmodified.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        if (key->key() == Qt::Key_A)
            return trigger(New);
        if (key->key() == Qt::Key_E)
            return trigger(Modify);
        // Other Ctrl keys stay with the control.
        return false;
    }
    // Shift, Alt and combined modifiers are not handled here.
    if (modifiers != Qt::NoModifier)
        return false;
    const bool onGrid = watched == m_grid;
    switch (key->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Delete:
        // The key is consumed only on the grid. In a text box, Delete fires the button and still
        // deletes a character there. A missing or disabled button leaves the key alone.
        return trigger(Delete) && onGrid;
    case Qt::Key_Home:
        return trigger(First) && onGrid;
    case Qt::Key_PageUp:
        return trigger(Prior) && onGrid;
    case Qt::Key_PageDown:
        return trigger(Next) && onGrid;
    case Qt::Key_End:
        return trigger(Last) && onGrid;
    default:
        break;
    }
    // Buttons are excluded so that Enter still presses them.
    if (isEnter(key) && !isMemo(watched) && !qobject_cast<QAbstractButton*>(watched)) {
        focusNextChild();
        return true;
    }
    return false;
}

bool ListWindow::trigger(Button which)
{
    QAction* action = button(which);
    // false tells handleKey that the key was not used, so the key goes on to the control.
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}
