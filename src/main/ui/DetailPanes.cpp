/*
 * Places the detail grids and picture tiles into the detail area's pages and connects the detail
 * commands to the chosen kind. It keeps the detail queries following the host's current archive.
 * Before each query change, command or page switch, it writes the text typed into the two remarks
 * boxes, and it writes it again when the window closes. The approval button is updated from the
 * current borrowing row and the current page. Picture commands are handed to ImageCommands, which
 * shares the queries and the tiles.
 */
#include "main/ui/DetailPanes.h"

#include "admin/Rights.h"
#include "admin/Session.h"
#include "admin/ui/WindowRights.h"
#include "archive/ui/TfrmDAFJedit.h"
#include "borrowing/BorrowingApproval.h"
#include "borrowing/ui/TfrmAwokeEdit.h"
#include "borrowing/ui/TfrmJYJLedit.h"
#include "db/DataModule.h"
#include "db/QueryEditedList.h"
#include "main/DetailTexts.h"
#include "main/ui/DetailArea.h"
#include "main/ui/DetailGridPage.h"
#include "main/ui/ImageTiles.h"
#include "main/ui/MainActions.h"
#include "main/ui/MainIcons.h"
#include "main/ui/RemarksBox.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QTabWidget>
#include <QTimer>

namespace {

// The page control shows the borrowing page first (page 0).
constexpr int kBorrowingPage = 0;

// The page must already have a layout, as each frame DetailArea builds does. The content is
// reparented into the page.
void addToPage(QWidget* page, QWidget* content)
{
    content->setParent(page);
    page->layout()->addWidget(content);
}

}

DetailPanes::DetailPanes(TdmData& data, DetailArea& area, const MainActions& actions, Host host)
    : m_data(data), m_area(area), m_actions(actions), m_host(std::move(host)), m_queries(data)
{
    // The pages must exist before connectCommands, which connects their signals.
    buildPages();
    connectCommands();
    connect(&m_area, &DetailArea::kindChosen, this, &DetailPanes::kindChosen);
    // A tab switch writes pending remarks and shows or hides the approval button for the new page.
    connect(m_area.pages(), &QTabWidget::currentChanged, this, [this] {
        writeRemarks();
        updateApproval();
    });
    // The approval button's caption and icon follow the current borrowing row.
    connect(&m_queries.rows(DetailKind::Borrowings), &DataSet::currentRowChanged, this, &DetailPanes::updateApproval);
    // The remarks boxes can be edited only while the modify command (Action902) is visible.
    connect(action("Action902"), &QAction::visibleChanged, this, [this] {
        for (DetailGridPage* page : {m_borrowings, m_reminders})
            page->remarks()->setModifiable(action("Action902")->isVisible());
    });
    // Watching the window lets the panes write pending remarks when it closes.
    m_host.window->installEventFilter(this);
}

// The grids let go of the rows before the rows go.
DetailPanes::~DetailPanes()
{
    for (DetailGridPage* page : {m_borrowings, m_attachments, m_reminders})
        page->grid()->setDataSet(nullptr);
}

void DetailPanes::buildPages()
{
    // The pages are made without a parent; addToPage gives them the area's frames as parents.
    m_borrowings = new DetailGridPage(DetailKind::Borrowings, m_queries, true);
    m_attachments = new DetailGridPage(DetailKind::Attachments, m_queries, false);
    m_reminders = new DetailGridPage(DetailKind::Reminders, m_queries, true);
    m_tiles = new ImageTiles;
    addToPage(m_area.page(DetailKind::Borrowings), m_borrowings);
    addToPage(m_area.page(DetailKind::Images), m_tiles);
    addToPage(m_area.page(DetailKind::Attachments), m_attachments);
    addToPage(m_area.page(DetailKind::Reminders), m_reminders);
    // The picture commands need the tiles, so they are created after them.
    m_images = std::make_unique<ImageCommands>(m_data, m_queries, *m_tiles, m_host.currentArchive, m_host.window);
}

QAction* DetailPanes::action(const char* name) const
{
    return m_actions[QString::fromLatin1(name)];
}

void DetailPanes::connectCommands()
{
    // Each action name is paired with the member it triggers.
    const std::pair<const char*, void (DetailPanes::*)()> commands[] = {
        {"Action901", &DetailPanes::newRecord},   {"Action902", &DetailPanes::modifyRecord},
        {"Action903", &DetailPanes::deleteRecord}, {"Action904", &DetailPanes::sortRows},
        {"Action905", &DetailPanes::chooseColumns}, {"Action906", &DetailPanes::saveLayout},
        {"Action907", &DetailPanes::renamePicture}, {"tbPZ", &DetailPanes::approve},
    };
    for (const auto& [name, command] : commands)
        connect(action(name), &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    for (DetailGridPage* page : {m_borrowings, m_attachments, m_reminders})
        connect(page, &DetailGridPage::rowDoubleClicked, this, &DetailPanes::modifyOnDoubleClick);
    // A double-click on a tile goes through the same modify path as a double-click on a grid row.
    connect(m_tiles, &QListWidget::itemDoubleClicked, this, &DetailPanes::modifyOnDoubleClick);
}

// ---------------------------------------------------------------- the host's view

DataSet* DetailPanes::rows(int kind)
{
    return &m_queries.rows(kind);
}

DetailGridPage* DetailPanes::gridPage(int kind) const
{
    switch (kind) {
    case DetailKind::Borrowings: return m_borrowings;
    case DetailKind::Attachments: return m_attachments;
    case DetailKind::Reminders: return m_reminders;
    default: return nullptr;
    }
}

DataGrid* DetailPanes::grid(int kind) const
{
    DetailGridPage* page = gridPage(kind);
    return page ? page->grid() : nullptr;
}

void DetailPanes::openAll()
{
    // Pending remarks are written before the queries open.
    writeRemarks();
    m_queries.openAll();
}

void DetailPanes::followArchive(const ArchiveKey& archive)
{
    writeRemarks();
    m_queries.follow(archive);
    // The tiles are rebuilt only while the images kind is chosen and its query is open; otherwise
    // they are built when that kind is chosen.
    if (m_area.currentKind() == DetailKind::Images && m_queries.isOpen(DetailKind::Images))
        m_images->buildTiles();
}

void DetailPanes::followArchiveLater(const ArchiveKey& archive)
{
    // Only one timer is posted at a time, and later calls just replace the archive. Three calls
    // before the event loop runs lead to one followArchive with the third archive.
    const bool posted = m_archiveToFollow.has_value();
    m_archiveToFollow = archive;
    if (posted)
        return;
    QTimer::singleShot(0, this, [this] {
        const ArchiveKey archive = *m_archiveToFollow;
        // The request is cleared before the follow, so a call made during the follow posts a new
        // timer.
        m_archiveToFollow.reset();
        followArchive(archive);
    });
}

void DetailPanes::writeRemarks()
{
    m_borrowings->remarks()->writePending();
    m_reminders->remarks()->writePending();
}

bool DetailPanes::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes on to the base filter, so the close itself is not held back.
    if (watched == m_host.window && event->type() == QEvent::Close)
        writeRemarks();
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- choosing a kind

void DetailPanes::kindChosen(int kind)
{
    // Pending remarks are written before the queries change. The layouts are loaded the first time
    // any kind is chosen.
    writeRemarks();
    loadLayoutsOnce();
    // Following another archive is needed only when the queries lag behind the host's current
    // archive.
    if (const ArchiveKey current = m_host.currentArchive(); current != m_queries.archive())
        m_queries.follow(current);
    m_queries.open(kind);
    showCommandsOfKind(kind);
    if (kind == DetailKind::Images)
        m_images->buildTiles();
    updateApproval();
}

void DetailPanes::loadLayoutsOnce()
{
    if (m_layoutsLoaded)
        return;
    m_layoutsLoaded = true;
    for (DetailGridPage* page : {m_borrowings, m_attachments, m_reminders})
        page->loadLayout();
}

void DetailPanes::showCommandsOfKind(int kind)
{
    // The rights are applied first, and then the rename command and the images page's hidden
    // commands override the result for this kind.
    Rights::applyToDetailPane(m_host.window);
    // The rename of pictures keeps to its own right as every other command does.
    action("Action907")->setVisible(kind == DetailKind::Images && Rights::holds(QStringLiteral("907")));
    if (kind == DetailKind::Images) {
        // Sorting, column choice and layout saving act on grids, so they are hidden for the
        // pictures; Action31 is hidden with them.
        for (const char* name : {"Action904", "Action905", "Action906", "Action31"})
            action(name)->setVisible(false);
    }
}

// The approval button stands for the current borrowing: "撤消" for an
// approved one, "批准" otherwise; it is seen only on the borrowing page,
// with rows, while the login's approval flag is set.
void DetailPanes::updateApproval()
{
    QAction* button = action("tbPZ");
    const Query& borrowings = m_queries.rows(DetailKind::Borrowings);
    // With no borrowing rows there is nothing to approve, and the button is hidden.
    if (borrowings.isEmpty()) {
        button->setVisible(false);
        return;
    }
    const bool approved = BorrowingApproval::isApproved(borrowings.fieldText(QStringLiteral("F_PZemp")));
    button->setText(BorrowingApproval::captionFor(approved));
    button->setIcon(MainIcons::icon(approved ? QStringLiteral("edit-undo") : QStringLiteral("task-accepted")));
    // Caption and icon are set even when the button stays hidden, so they are correct once it is
    // shown.
    button->setVisible(m_area.pages()->currentIndex() == kBorrowingPage && Session::current().approvalFlag);
}

// ---------------------------------------------------------------- commands

template <typename Editor>
void DetailPanes::edit(int kind, int mode)
{
    // The editor gets the kind's rows, the current archive and the window. Its summary box is
    // filled before it opens.
    Editor editor(m_data, m_queries.rows(kind), m_host.currentArchive(), m_host.window);
    m_host.showArchiveSummary(editor.summaryBox());
    editor.open(static_cast<RecordEditor::Mode>(mode));
}

void DetailPanes::newRecord()
{
    writeRemarks();
    const int kind = m_area.currentKind();
    // With no kind chosen, nothing happens and no message is shown.
    if (!DetailKind::isValid(kind))
        return;
    // A record needs an archive to belong to. The notice moves focus to the archive list.
    if (!m_host.currentArchive().isValid()) {
        ShowMess(DetailTexts::noArchiveToAddTo(kind), MessNotice);
        m_host.archiveList->setFocus();
        return;
    }
    switch (kind) {
    case DetailKind::Borrowings: edit<TfrmJYJLedit>(kind, RecordEditor::Add); break;
    case DetailKind::Images: m_images->add(); break;
    case DetailKind::Attachments: edit<TfrmDAFJedit>(kind, RecordEditor::Add); break;
    case DetailKind::Reminders: edit<TfrmAwokeEdit>(kind, RecordEditor::Add); break;
    }
}

void DetailPanes::modifyRecord()
{
    writeRemarks();
    const int kind = m_area.currentKind();
    // For the pictures, modify means viewing the selected tile, and that is checked before the
    // kind's validity.
    if (kind == DetailKind::Images) {
        m_images->view();
        return;
    }
    if (!DetailKind::isValid(kind))
        return;
    if (m_queries.rows(kind).isEmpty()) {
        ShowMess(DetailTexts::nothingToModify(kind), MessFailure);
        return;
    }
    switch (kind) {
    case DetailKind::Borrowings: edit<TfrmJYJLedit>(kind, RecordEditor::Modify); break;
    case DetailKind::Attachments: edit<TfrmDAFJedit>(kind, RecordEditor::Modify); break;
    case DetailKind::Reminders: edit<TfrmAwokeEdit>(kind, RecordEditor::Modify); break;
    }
}

void DetailPanes::deleteRecord()
{
    writeRemarks();
    const int kind = m_area.currentKind();
    // Unlike new and modify, a missing kind is reported here.
    if (!DetailKind::isValid(kind)) {
        ShowMess(DetailTexts::kNoKindChosen, MessNotice);
        return;
    }
    if (kind == DetailKind::Images) {
        m_images->remove();
        return;
    }
    const Query& rows = m_queries.rows(kind);
    if (rows.isEmpty())
        return;
    // The question names the record by its date: the borrowing date for borrowings, the edit date
    // otherwise.
    const QString date = rows.fieldText(kind == DetailKind::Borrowings ? QStringLiteral("F_JYdate") : QStringLiteral("F_editDate"));
    if (ShowMess(DetailTexts::deleteQuestion(kind, date), MessQuestion) == MessNo)
        return;
    // The record is removed by its F_ID in the kind's table, and the query is opened again only
    // when that succeeded.
    if (m_data.deleteByKey(DetailQueries::table(kind), rows.fieldValue(QStringLiteral("F_ID")).toLongLong()))
        m_queries.open(kind);
}

void DetailPanes::sortRows()
{
    if (DetailGridPage* page = gridPage(m_area.currentKind()))
        page->sortRows();
}

void DetailPanes::chooseColumns()
{
    if (DetailGridPage* page = gridPage(m_area.currentKind()))
        page->chooseColumns();
}

void DetailPanes::saveLayout()
{
    if (DetailGridPage* page = gridPage(m_area.currentKind()))
        page->saveLayout();
}

void DetailPanes::renamePicture()
{
    if (m_area.currentKind() == DetailKind::Images)
        m_images->rename();
}

void DetailPanes::approve()
{
    Query& borrowings = m_queries.rows(DetailKind::Borrowings);
    // Approval acts only on the borrowing page with a current borrowing row.
    if (m_area.currentKind() != DetailKind::Borrowings || borrowings.isEmpty())
        return;
    writeRemarks();
    const qint64 id = borrowings.fieldValue(QStringLiteral("F_ID")).toLongLong();
    // No outcome means nothing was written, so the rows and the button stay as they are.
    const auto outcome = BorrowingApproval::toggle(m_data, id, borrowings.fieldText(QStringLiteral("F_PZemp")));
    if (!outcome)
        return;
    // Reopening at the same F_ID keeps the approved borrowing current; the empty callback adds
    // nothing.
    QueryEditedList(m_data, borrowings).reopenAt(QStringLiteral("F_ID"), id, [] {});
    // The button is refreshed after the reopen, so it reflects the new F_PZemp value.
    updateApproval();
    ShowMess(outcome->message, MessNotice);
}

void DetailPanes::modifyOnDoubleClick()
{
    // A double-click edits only while the modify command is visible, so it follows the same rights
    // as the command.
    if (action("Action902")->isVisible())
        action("Action902")->trigger();
}
