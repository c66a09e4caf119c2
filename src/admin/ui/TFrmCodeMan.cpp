/*
 * Maintains the coded lists. Exclusive page buttons built from CodeListService::pages choose the
 * list. openPage loads it into m_rows, which the one-column grid shows, and keeps each row's name
 * as read under its F_ID in m_stored. setEditing switches the toolbar, the pages and the grid
 * between browsing and editing. saveChanges hands every held row, with its stored name, to
 * CodeListService::save and reloads only when that succeeds. An event filter, installed over the
 * window on its first show, maps keys to the commands.
 */
#include "admin/ui/TFrmCodeMan.h"

#include "admin/AdminTexts.h"
#include "db/DataModule.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ProgramIcons.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/ui/DataReports.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One toolbar entry; run is a member function that the action's lambda calls on this window.
struct Command {
    const char* name;
    const char16_t* caption;
    const char* icon;
    void (TFrmCodeMan::*run)();
};

// Enabled while browsing; the others ("保存", "取消") while editing.
const char* const kBrowsingCommands[] = {"tbNew", "tbModify", "tbDelete", "tbPrint", "tbRefresh", "tbExit"};

// The name column is not read-only, but cells can be edited only while setEditing has made the
// grid editable.
GridColumn nameColumn()
{
    GridColumn column;
    column.fieldName = QStringLiteral("F_name");
    column.title = CodeListService::kFirstTitle;
    column.width = 300;
    column.readOnly = false;
    return column;
}

}

TFrmCodeMan::TFrmCodeMan(TdmData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_service(data), m_rows(data.connection())
{
    setObjectName(QStringLiteral("FrmCodeMan"));
    setWindowTitle(AdminTexts::kCodeListsCaption);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDataSet(&m_rows);
    m_grid->setColumns({nameColumn()});
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildPages());
    layout->addWidget(m_grid, 1);
    layout->setStretch(2, 1);
    resize(620, 460);
    // openPage and setEditing come last, because they use the grid, the toolbar actions and the
    // page buttons built above.
    openPage();
    setEditing(false);
}

void TFrmCodeMan::manage(TdmData& data, QWidget* parent)
{
    TFrmCodeMan window(data, parent);
    DispFormPos(&window, 1);
    window.exec();
}

// ---------------------------------------------------------------- layout

QWidget* TFrmCodeMan::buildToolBar()
{
    // Each name here is a key of m_commands. command() looks names up there, and setEditing and
    // run call through its result, so every name they use must appear in this table.
    const Command commands[] = {
        {"tbNew", u"新增", "document-new", &TFrmCodeMan::newEntry},
        {"tbModify", u"修改", "document-edit", &TFrmCodeMan::modifyEntries},
        {"tbDelete", u"删除", "edit-delete", &TFrmCodeMan::deleteEntry},
        {"tbSave", u"保存", "document-save", &TFrmCodeMan::saveChanges},
        {"tbCancel", u"取消", "edit-clear", &TFrmCodeMan::cancelChanges},
        {"tbPrint", u"打印", "document-print-preview", &TFrmCodeMan::printList},
        {"tbRefresh", u"刷新", "view-refresh", &TFrmCodeMan::openPage},
        {"tbExit", u"退出", "application-exit", &TFrmCodeMan::reject},
    };
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbCodes"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    for (const Command& command : commands) {
        QAction* action = bar->addAction(programIcon(QLatin1String(command.icon)), QString::fromUtf16(command.caption));
        action->setObjectName(QLatin1String(command.name));
        // The member pointer is copied into the lambda, so each action calls its own command.
        connect(action, &QAction::triggered, this, [this, run = command.run] { (this->*run)(); });
        m_commands.insert(action->objectName(), action);
    }
    return bar;
}

QWidget* TFrmCodeMan::buildPages()
{
    auto* row = new QWidget(this);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->setSpacing(2);
    m_pages = new QButtonGroup(this);
    m_pages->setExclusive(true);
    const QVector<CodeListPage>& pages = CodeListService::pages();
    for (int index = 0; index < pages.size(); ++index) {
        auto* button = new QToolButton(row);
        button->setObjectName(pages[index].pageName());
        button->setText(pages[index].caption);
        button->setCheckable(true);
        // The first page starts checked, to match m_page starting at 0.
        button->setChecked(index == 0);
        button->setMinimumWidth(86);
        m_pages->addButton(button, index);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    // The id of each button is its index in pages(), so showPage receives an index that page() can
    // use.
    connect(m_pages, &QButtonGroup::idClicked, this, &TFrmCodeMan::showPage);
    return row;
}

QAction* TFrmCodeMan::command(const char* name) const
{
    return m_commands.value(QLatin1String(name));
}

QToolButton* TFrmCodeMan::pageButton(const QString& type) const
{
    return findChild<QToolButton*>(QStringLiteral("t") + type);
}

const CodeListPage& TFrmCodeMan::page() const
{
    // m_page only ever takes page-button ids, which are valid indices into pages().
    return CodeListService::pages()[m_page];
}

// ---------------------------------------------------------------- pages and states

void TFrmCodeMan::showPage(int index)
{
    m_page = index;
    // The column title follows the page, and printList uses it as the report title.
    m_grid->setColumnTitle(0, page().caption);
    openPage();
}

void TFrmCodeMan::openPage()
{
    // Every reload rebuilds m_stored, so the stored names always match the rows just read. Without
    // an F_ID column it stays empty.
    m_data.open(CodeListService::pageStatement(page().type), m_rows);
    m_stored.clear();
    const int id = m_rows.fieldIndex(QStringLiteral("F_ID"));
    const int name = m_rows.fieldIndex(QStringLiteral("F_name"));
    for (int row = 0; id >= 0 && row < m_rows.recordCount(); ++row)
        m_stored.insert(m_rows.intValue(row, id), m_rows.text(row, name));
}

void TFrmCodeMan::setEditing(bool editing)
{
    m_editing = editing;
    for (const char* name : kBrowsingCommands)
        command(name)->setEnabled(!editing);
    command("tbSave")->setEnabled(editing);
    command("tbCancel")->setEnabled(editing);
    // The page buttons are off while editing, so the list cannot change under rows that are not
    // yet saved.
    for (QAbstractButton* button : m_pages->buttons())
        button->setEnabled(!editing);
    m_grid->setEditable(editing);
    m_grid->setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// ---------------------------------------------------------------- commands

void TFrmCodeMan::newEntry()
{
    setEditing(true);
    appendEntry();
}

// While editing, a further row comes with the down key on the last one.
void TFrmCodeMan::appendEntry()
{
    // Ends the edit of the current cell first, so its text reaches its row before the new row
    // becomes current.
    m_grid->finishEditing();
    const int row = m_rows.appendRow();
    m_rows.setCurrentRow(row);
    m_grid->setFocus();
    m_grid->edit(m_grid->model()->index(row, 0));
}

void TFrmCodeMan::modifyEntries()
{
    if (m_rows.isEmpty()) {
        ShowMess(AdminTexts::kNothingToModify, MessFailure);
        return;
    }
    setEditing(true);
    m_grid->setFocus();
    m_grid->edit(m_grid->currentIndex());
}

void TFrmCodeMan::deleteEntry()
{
    if (m_rows.isEmpty()) {
        ShowMess(AdminTexts::kNothingToDelete, MessNotice);
        return;
    }
    const QString name = m_rows.fieldText(QStringLiteral("F_name"));
    // Nothing is removed unless the operator agrees.
    if (ShowMess(AdminTexts::deleteCodeQuestion(page().caption, name), MessQuestion) == MessNo)
        return;
    // The row is remembered so the cursor stays near it after the reload. Deleting the last of
    // five rows (index 4) leaves four rows, and qMin(4, 3) puts the cursor on the new last row.
    const int row = m_rows.currentRow();
    const SaveOutcome outcome = m_service.remove(page(), m_rows.fieldValue(QStringLiteral("F_ID")).toLongLong(), name);
    if (!DataMessages::saved(outcome))
        return;
    openPage();
    m_rows.setCurrentRow(qMin(row, m_rows.recordCount() - 1));
}

QVector<CodeListRow> TFrmCodeMan::heldRows() const
{
    const int id = m_rows.fieldIndex(QStringLiteral("F_ID"));
    const int name = m_rows.fieldIndex(QStringLiteral("F_name"));
    QVector<CodeListRow> rows;
    for (int row = 0; row < m_rows.recordCount(); ++row) {
        // A row added in this window has no F_ID yet, so it goes with key 0. Unless a stored row
        // has F_ID 0, its stored name is then empty.
        const qint64 key = m_rows.isNull(row, id) ? 0 : m_rows.intValue(row, id);
        rows.push_back({key, m_rows.text(row, name), m_stored.value(key)});
    }
    return rows;
}

void TFrmCodeMan::saveChanges()
{
    // The text of the open cell editor is stored into its row first, so heldRows includes it.
    m_grid->finishEditing();
    const SaveOutcome outcome = m_service.save(page(), heldRows());
    if (!DataMessages::saved(outcome))
        return; // the changes stay, still being edited, to be saved again or dropped
    setEditing(false);
    openPage();
}

void TFrmCodeMan::cancelChanges()
{
    m_grid->finishEditing();
    // Leaving edit mode before the reload drops the rows that were added or changed.
    setEditing(false);
    openPage();
}

void TFrmCodeMan::printList()
{
    // The report title is the page caption followed by "设置".
    DataReports::shared().printGrid(m_grid, m_grid->gridColumn(0).title + QStringLiteral("设置"), 1, QStringLiteral("date"));
}

// ---------------------------------------------------------------- keys

void TFrmCodeMan::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The filter is installed once, on the first show, over every widget existing then; widgets
    // made later are reached through ChildAdded in eventFilter.
    if (m_filtering)
        return;
    m_filtering = true;
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TFrmCodeMan::eventFilter(QObject* watched, QEvent* event)
{
    // A cell's editor appears while the window is open; its keys are watched
    // too, and before the grid's own handling of them, which is installed on
    // the editor after it is made: when it takes the focus, the window's
    // filter goes first again.
    if (event->type() == QEvent::ChildAdded && watched == m_grid->viewport())
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    // FocusIn re-installs the filter on a cell editor, so the window sees that editor's keys
    // before the grid's own handling.
    if (event->type() == QEvent::FocusIn && watched->parent() == m_grid->viewport())
        watched->installEventFilter(this);
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TFrmCodeMan::run(const char* name)
{
    // Shortcuts go through the actions and respect their enabled state, so they follow the same
    // browsing and editing rules as the buttons. A disabled command gives false, and the key goes
    // on as usual.
    QAction* action = command(name);
    if (!action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool TFrmCodeMan::handleKey(QObject* watched, const QKeyEvent* key)
{
    QWidget* focus = QApplication::focusWidget();
    // A key press can reach this filter through several watched objects. Acting only for the
    // focused widget, or for the window when nothing has focus, makes each press act once.
    if (watched != (focus ? static_cast<QObject*>(focus) : this))
        return false;
    // The keypad flag is dropped, so the keypad's Enter and arrow keys count as plain keys.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_A: return run("tbNew");
        case Qt::Key_E: return run("tbModify");
        case Qt::Key_S: return run("tbSave");
        default: return false;
        }
    }
    if (modifiers != Qt::NoModifier)
        return false;
    const bool inGrid = watched == m_grid || watched->parent() == m_grid->viewport();
    switch (key->key()) {
    case Qt::Key_Down:
        // Down adds a row only while editing, in the grid, on its last row; otherwise it moves as
        // usual.
        if (!m_editing || !inGrid || m_rows.currentRow() < m_rows.recordCount() - 1)
            return false;
        appendEntry();
        return true;
    case Qt::Key_Escape:
        // Escape drops the unsaved changes while editing and closes the window while browsing.
        if (m_editing)
            cancelChanges();
        else
            reject();
        return true;
    case Qt::Key_Delete:
        return run("tbDelete");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched->parent() == m_grid->viewport())
            return false; // the cell's editor stores its text
        if (watched == m_grid) {
            const QModelIndex current = m_grid->currentIndex();
            const int columns = m_grid->model()->columnCount();
            if (current.isValid() && columns > 0)
                m_grid->setCurrentIndex(m_grid->model()->index(current.row(), (current.column() + 1) % columns));
        } else {
            // Outside the grid, Enter moves the focus like Tab.
            focusNextChild();
        }
        return true;
    default:
        return false;
    }
}
