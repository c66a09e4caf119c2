/*
 * Builds the detail area: a fixed-width list of kinds next to a toolbar and one tab page per row
 * of kKinds. The list rows and the tabs are kept in step in both directions. Picking a list entry
 * shows its page and emits kindChosen with page + 1, and clicking a tab selects the matching list
 * entry. fillKinds must run before the list is used, and it is run again whenever the governing
 * actions' visibility may have changed.
 */
#include "main/ui/DetailArea.h"

#include "main/ui/MainActions.h"
#include "main/ui/MainIcons.h"
#include "main/ui/MainMenus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <iterator>

namespace {

constexpr int kKindsWidth = 108;
// Each list entry stores its page index in this role, because hidden kinds are skipped and a row
// number need not equal a page index.
constexpr int kPageRole = Qt::UserRole;

struct KindRow {
    const char16_t* entry;
    const char16_t* pageCaption;
    const char* icon;
    // An empty governingAction text means the kind is always listed.
    const char* governingAction; // the entry is listed while this action is visible; empty: always
};

// Row order is page order, and the Kind enum is the page index plus 1: Borrowing = 1 for page 0,
// Reminders = 4 for page 3.
constexpr KindRow kKinds[] = {
    {u"借阅记录", u" 借阅记录 ", "view-pim-journal", "Action208"},
    {u"档案扫描", u" 档案扫描 ", "image-x-generic", ""},
    {u"档案附件", u" 档案附件 ", "mail-attachment", "Action209"},
    {u"档案提醒", u" 档案提醒 ", "appointment-reminder", ""},
};

}

DetailArea::DetailArea(const MainActions& actions, QWidget* parent)
    : QWidget(parent),
      m_actions(actions),
      m_kinds(new QListWidget(this)),
      m_toolBar(new QToolBar(this)),
      m_pages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("DetailArea"));
    m_kinds->setObjectName(QStringLiteral("lvDetailKinds"));
    m_kinds->setFixedWidth(kKindsWidth);
    m_kinds->setIconSize(QSize(22, 22));
    m_kinds->setSpacing(2);
    m_kinds->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_kinds);
    layout->addWidget(buildRightSide(), 1);

    connect(m_kinds, &QListWidget::currentRowChanged, this, &DetailArea::chooseSelectedKind);
    connect(m_pages, &QTabWidget::currentChanged, this, &DetailArea::choosePage);
}

QWidget* DetailArea::buildRightSide()
{
    auto* side = new QWidget(this);
    m_toolBar->setParent(side);
    m_toolBar->setObjectName(QStringLiteral("tbDetail"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    MainMenus::fillDetailToolBar(m_toolBar, m_actions);
    m_pages->setParent(side);
    m_pages->setObjectName(QStringLiteral("pgDetail"));
    m_pages->setTabPosition(QTabWidget::South);
    // Each page is an empty frame with a margin-less vertical layout, which later receives the
    // kind's content.
    for (const KindRow& kind : kKinds) {
        auto* frame = new QWidget(m_pages);
        new QVBoxLayout(frame);
        frame->layout()->setContentsMargins(0, 0, 0, 0);
        m_pages->addTab(frame, QString::fromUtf16(kind.pageCaption));
    }
    m_pages->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = MainMenus::detailMenu(m_pages, m_actions);
    // The menu's position arrives in tab-widget coordinates and is mapped to the screen before the
    // popup.
    connect(m_pages, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_pages->mapToGlobal(at)); });

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pages, 1);
    return side;
}

void DetailArea::fillKinds()
{
    // The blocker keeps clear() and the new entries from firing currentRowChanged, so no kind is
    // chosen while the list is being rebuilt.
    const QSignalBlocker quiet(m_kinds);
    m_kinds->clear();
    for (int page = 0; page < int(std::size(kKinds)); ++page) {
        const KindRow& kind = kKinds[page];
        // A hidden kind also loses its tab. For example, with Action208 hidden, row 0 is 档案扫描 and
        // holds page 1.
        const bool listed = !*kind.governingAction || m_actions[QString::fromLatin1(kind.governingAction)]->isVisible();
        m_pages->setTabVisible(page, listed);
        if (!listed)
            continue;
        auto* entry = new QListWidgetItem(MainIcons::icon(QString::fromLatin1(kind.icon)), QString::fromUtf16(kind.entry), m_kinds);
        // The page index is stored on each entry so that chooseSelectedKind and choosePage can map
        // between rows and pages.
        entry->setData(kPageRole, page);
    }
}

void DetailArea::selectFirstKind()
{
    {
        // The row is set quietly and the choice is then made explicitly, so kindChosen is emitted
        // even when row 0 was already current.
        const QSignalBlocker quiet(m_kinds);
        m_kinds->setCurrentRow(0);
    }
    chooseSelectedKind();
}

void DetailArea::chooseSelectedKind()
{
    const QListWidgetItem* entry = m_kinds->currentItem();
    // With no current entry, page 0 is used.
    const int page = entry ? entry->data(kPageRole).toInt() : 0;
    m_pages->setCurrentIndex(page);
    // The stored page index becomes the Kind value (page + 1), which is emitted to the listeners.
    m_kind = page + 1;
    Q_EMIT kindChosen(m_kind);
}

void DetailArea::choosePage(int page)
{
    // The entry whose stored page matches the clicked tab is made current, and that selection then
    // chooses the kind through currentRowChanged.
    for (int row = 0; row < m_kinds->count(); ++row) {
        if (m_kinds->item(row)->data(kPageRole).toInt() == page) {
            m_kinds->setCurrentRow(row);
            return;
        }
    }
    // A page whose kind is not listed is not shown: the chosen kind's page stays.
    if (m_kind != NoKind)
        m_pages->setCurrentIndex(m_kind - 1);
}

QWidget* DetailArea::page(int kind) const
{
    // Kinds are numbered from 1, so kind 1 is tab 0.
    return m_pages->widget(kind - 1);
}
