/*
 * Builds the navigation tabs: a classification tree loaded from the data module, and an items page
 * that lists the values of a chosen item type. The tree gets pictures by depth after each load and
 * reports a class only on double-click. The items page shows an "all" row first, then numbered
 * entries. A type change or the refresh button only emits itemListRequested; the list is filled by
 * a fillItems call. Callers read the choice back through selectedClassPath, itemType, hasItem and
 * itemText.
 */
#include "main/ui/NavigationPanel.h"
#include "db/ui/DataWidgets.h"

#include "db/CodeTree.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "main/ui/MainIcons.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Index of the items tab, which is shown first.
constexpr int kItemsTab = 1;
// Width of the item list's number column, in pixels.
constexpr int kNumberColumnWidth = 36;

// The pictures of the classification: 0 the root, 1 a first-level class
// with classes below it, 2 any other class and 3 that class while selected.
QIcon classPicture(const QTreeWidgetItem* node)
{
    // A node without a parent is a top-level item, taken as the root.
    if (!node->parent())
        return MainIcons::icon(QStringLiteral("document-multiple"));
    // A first-level class with no children falls through to the plain folder, like any deeper
    // class.
    if (!node->parent()->parent() && node->childCount() > 0)
        return MainIcons::icon(QStringLiteral("folder-documents"));
    QIcon picture = MainIcons::icon(QStringLiteral("folder"));
    // Only the 16 × 16 size gets a separate picture for the selected state.
    picture.addFile(QStringLiteral(":/icons/folder-open-16.png"), QSize(16, 16), QIcon::Selected);
    return picture;
}

void paintSubtree(QTreeWidgetItem* node)
{
    // The recursion goes as deep as the tree.
    node->setIcon(0, classPicture(node));
    for (int i = 0; i < node->childCount(); ++i)
        paintSubtree(node->child(i));
}

}

NavigationPanel::NavigationPanel(TdmData& data, QWidget* parent)
    : QTabWidget(parent),
      m_data(data),
      m_tree(new QTreeWidget(this)),
      m_items(new QTreeWidget(this)),
      m_itemType(new QComboBox(this)),
      m_refresh(new QPushButton(MainIcons::icon(QStringLiteral("view-refresh")), QStringLiteral("刷新列表"), this))
{
    setObjectName(QStringLiteral("pgNavigation"));
    setTabPosition(QTabWidget::South);
    m_tree->setObjectName(QStringLiteral("tvClass"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-click is kept for classActivated instead of toggling expansion.
    m_tree->setExpandsOnDoubleClick(false);
    addTab(m_tree, QStringLiteral(" 档案分类 "));
    addTab(buildItemsPage(), QStringLiteral(" 项    目 "));
    setCurrentIndex(kItemsTab);

    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &NavigationPanel::classActivated);
    connect(m_items, &QTreeWidget::currentItemChanged, this, &NavigationPanel::itemChosen);
    // Both a new type and the refresh button only emit the request; nothing here refills the list.
    connect(m_itemType, &QComboBox::currentIndexChanged, this, &NavigationPanel::itemListRequested);
    connect(m_refresh, &QPushButton::clicked, this, &NavigationPanel::itemListRequested);
}

QWidget* NavigationPanel::buildItemsPage()
{
    auto* page = new QWidget(this);
    // Created with the panel as parent in the initialiser list, then moved onto the page.
    m_items->setParent(page);
    m_items->setObjectName(QStringLiteral("lvItems"));
    m_items->setColumnCount(2);
    m_items->setRootIsDecorated(false);
    m_items->setUniformRowHeights(true);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->header()->setStretchLastSection(true);
    m_items->header()->setDefaultAlignment(Qt::AlignCenter);
    m_items->setColumnWidth(0, kNumberColumnWidth);
    m_itemType->setParent(page);
    m_itemType->setObjectName(QStringLiteral("cbItemType"));
    // One combo entry per ItemType in enum order, so the combo index equals the type value, which
    // itemType relies on.
    for (int type = 0; type < ItemTypes::kCount; ++type)
        m_itemType->addItem(ItemTypes::caption(static_cast<ItemType>(type)));
    m_refresh->setParent(page);
    m_refresh->setObjectName(QStringLiteral("btnRefreshItems"));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(m_items, 1);
    layout->addWidget(m_itemType);
    layout->addWidget(m_refresh);
    return page;
}

void NavigationPanel::loadClasses()
{
    DataWidgets::loadTree(m_data, m_tree, QStringLiteral("档案分类"), QStringLiteral("type"));
    // Pictures depend on parent and child counts, so they are painted after the tree is loaded.
    paintClassPictures();
    // Expects the load to produce at least one top-level item; the first one is treated as the
    // root.
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
}

void NavigationPanel::paintClassPictures()
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        paintSubtree(m_tree->topLevelItem(i));
}

QString NavigationPanel::selectedClassPath() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    // An empty path is returned when nothing is current or when the root is current.
    if (!node || !node->parent())
        return {};
    return DataWidgets::record(node).path;
}

ItemType NavigationPanel::itemType() const
{
    // currentIndex is -1 on an empty combo; qMax turns that into type 0.
    return static_cast<ItemType>(qMax(0, m_itemType->currentIndex()));
}

void NavigationPanel::fillItems(ItemType type)
{
    // Blocking the list's signals keeps clear and setCurrentItem from emitting itemChosen while
    // the list is rebuilt.
    const QSignalBlocker quiet(m_items);
    m_items->clear();
    DataSet entries;
    m_data.connection().load(ItemTypes::listStatement(type), entries);
    // The "all" row always comes first with number 0 and is made current, so hasItem is false
    // right after a fill.
    auto* all = new QTreeWidgetItem(m_items, {QStringLiteral("0"), QStringLiteral("全部")});
    m_items->setCurrentItem(all);
    m_items->setHeaderLabels({QString(), ItemTypes::caption(type)});
    QList<QTreeWidgetItem*> rows;
    rows.reserve(entries.recordCount());
    // Entries are numbered from 1, show the first column of each loaded row and are added in one
    // batch.
    for (int row = 0; row < entries.recordCount(); ++row)
        rows << new QTreeWidgetItem({QString::number(row + 1), entries.text(row, 0)});
    m_items->addTopLevelItems(rows);
}

bool NavigationPanel::hasItem() const
{
    QTreeWidgetItem* current = m_items->currentItem();
    // Position 0 is the "all" row, so only a real entry counts.
    return current && m_items->indexOfTopLevelItem(current) > 0;
}

QString NavigationPanel::itemText() const
{
    const QTreeWidgetItem* current = m_items->currentItem();
    // Reads the second column, which is the "all" row's caption when that row is current, and
    // empty when no row is current.
    return current ? current->text(1) : QString();
}
