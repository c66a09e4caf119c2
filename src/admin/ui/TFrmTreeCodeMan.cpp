/*
 * Shows the categories stored under the flag "type" as a tree under one root and edits them
 * through TreeCodeService. Each command first asks the service to change the table, and only then
 * changes the matching tree items, so a refused insert or rename leaves the tree as it was. Every
 * item carries a TreeNodeRecord (code, name, path) read and written through DataWidgets, and the
 * paths of a renamed subtree are rewritten in place rather than reloaded. Any change sets
 * m_changed, which done() turns into an accepted end; in picking mode the current item then gives
 * the returned path.
 */
#include "admin/ui/TFrmTreeCodeMan.h"

#include "admin/AdminTexts.h"
#include "db/ui/DataWidgets.h"
#include "platform/ui/DialogButtons.h"

#include "admin/ui/TDLGenterCaption.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "platform/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kCaption = QStringLiteral("档案分类");
// The same flag is handed to the service and to the tree loader, so both work on the same set of
// rows.
const QString kFlag = QStringLiteral("type");
// Two backslashes, used instead of the root item's record as the parent path of categories
// directly under the root.
const QString kRootPath = QStringLiteral("\\\\");
const QString& kLoadFailed = DataMessages::kOperationFailed;

// The pictures of the classification tree: the root; a first-level category
// with children; any other category; any other category while selected.
bool isRoot(const QTreeWidgetItem* node)
{
    // Any item without a parent counts as root; a null item does not.
    return node && !node->parent();
}

// The order must match the rows of the pictures table in nodeIcon, which is indexed by this value.
enum NodeImage { RootImage, BranchImage, LeafImage, SelectedLeafImage };

NodeImage nodeImage(const QTreeWidgetItem* node, bool selected)
{
    if (!node->parent())
        return RootImage;
    // A first-level category gets the branch picture only while it has children; an empty one, or
    // any deeper category, falls to the leaf pictures, the open one while it is current.
    if (!node->parent()->parent() && node->childCount() > 0)
        return BranchImage;
    return selected ? SelectedLeafImage : LeafImage;
}

// The program's own pictures, the ones the main window's tree shows; the
// style's when the program carries none.
QIcon nodeIcon(NodeImage image)
{
    // Each entry pairs a resource file with a style icon, and the style icon is used whenever the
    // file is absent, so every kind of node still gets a picture.
    static const struct {
        const char* file;
        QStyle::StandardPixmap fallback;
    } pictures[] = {{":/icons/document-multiple-16.png", QStyle::SP_DriveHDIcon},
                    {":/icons/folder-documents-16.png", QStyle::SP_DirIcon},
                    {":/icons/folder-16.png", QStyle::SP_FileIcon},
                    {":/icons/folder-open-16.png", QStyle::SP_DirOpenIcon}};
    const QString file = QString::fromLatin1(pictures[image].file);
    return QFile::exists(file) ? QIcon(file) : QApplication::style()->standardIcon(pictures[image].fallback);
}

// Pre-order walk that visits the given node itself before its descendants.
void forEachInSubtree(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit)
{
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        forEachInSubtree(node->child(i), visit);
}

QString deleteQuestion(const QTreeWidgetItem* node)
{
    // A category with children gets the general warning text instead of the per-category question;
    // confirming either one deletes the whole subtree.
    if (node->childCount() > 0)
        return AdminTexts::kHasChildren;
    const TreeNodeRecord category = DataWidgets::record(node);
    return AdminTexts::deleteNodeQuestion(category.code, category.name);
}

QPushButton* commandButton(QAction* command, QWidget* parent)
{
    auto* button = new QPushButton(command->text(), parent);
    // With auto-default off, Return never presses a command button; the click triggers the action,
    // so the button, the context menu and the shortcut all run the same handler.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, command, &QAction::trigger);
    return button;
}

}

bool TFrmTreeCodeMan::manage(QWidget* parent)
{
    // The result is Accepted whenever the tree changed, because done() forces it, not only when OK
    // was pressed; in managing mode OK is hidden anyway.
    TFrmTreeCodeMan window(*dmData, Mode::Manage, QString(), parent);
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

QString TFrmTreeCodeMan::pick(QWidget* parent, const QString& currentPath)
{
    // pickedPath() is read after exec() returns, while the window still exists, because it needs
    // both result() and the current item.
    TFrmTreeCodeMan window(*dmData, Mode::Pick, currentPath, parent);
    DispFormPos(&window, 1);
    window.exec();
    return window.pickedPath();
}

TFrmTreeCodeMan::TFrmTreeCodeMan(TdmData& data, Mode mode, const QString& givenPath, QWidget* parent)
    : QDialog(parent), m_data(data), m_service(data, kFlag), m_mode(mode), m_givenPath(givenPath), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("TFrmTreeCodeMan"));
    setWindowTitle(kCaption);
    resize(560, 440);

    m_tree->setObjectName(QStringLiteral("tvTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TFrmTreeCodeMan::paintNodeImages);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &TFrmTreeCodeMan::nodeDoubleClicked);

    auto* banner = new QLabel(AdminTexts::kTreeBanner, this);
    banner->setObjectName(QStringLiteral("lblBanner"));
    banner->setWordWrap(true);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree, 1);
    body->addWidget(buildCommandPanel());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(body, 1);
    layout->addWidget(buildPickPanel());

    // Loading must come before selectPath, which searches the loaded items; in managing mode the
    // root stays current.
    loadTree();
    if (m_mode == Mode::Pick)
        selectPath(m_givenPath);
}

QAction* TFrmTreeCodeMan::addCommand(const QString& text, void (TFrmTreeCodeMan::*handler)())
{
    auto* command = new QAction(text, this);
    connect(command, &QAction::triggered, this, handler);
    // Adding the action to the tree puts it in the tree's context menu, which uses
    // ActionsContextMenu, and binds its shortcut there.
    m_tree->addAction(command);
    return command;
}

QWidget* TFrmTreeCodeMan::buildCommandPanel()
{
    QAction* addSibling = addCommand(QStringLiteral("添加同类(&A)"), &TFrmTreeCodeMan::addSibling);
    QAction* addChild = addCommand(QStringLiteral("添加子类(&C)"), &TFrmTreeCodeMan::addChild);
    QAction* modify = addCommand(QStringLiteral("修    改(&E)"), &TFrmTreeCodeMan::modify);
    QAction* remove = addCommand(QStringLiteral("删除(包含子类)"), &TFrmTreeCodeMan::removeCategory);
    modify->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    const struct {
        QAction* command;
        const char* name;
    } buttons[] = {{addSibling, "btnAddSibling"}, {addChild, "btnAddChild"}, {modify, "btnModify"}, {remove, "btnDelete"}};
    for (const auto& entry : buttons) {
        QPushButton* button = commandButton(entry.command, panel);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setMinimumWidth(120);
        column->addWidget(button);
    }
    column->addStretch();
    return panel;
}

QWidget* TFrmTreeCodeMan::buildPickPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlPick"));
    const DialogButtons buttons = makeDialogButtons(panel, false);
    buttons.row->setContentsMargins(0, 0, 0, 0);
    panel->setLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &TFrmTreeCodeMan::acceptChoice);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The OK and Cancel row exists in both modes, but is visible only while picking.
    panel->setVisible(m_mode == Mode::Pick);
    return panel;
}

void TFrmTreeCodeMan::loadTree()
{
    try {
        DataWidgets::loadTree(m_data, m_tree, kCaption, kFlag);
    } catch (const DbError& error) {
        DataMessages::report(error, kLoadFailed);
    }
    // The first top-level item is taken as the root; it starts expanded and current, and the icons
    // are painted once the whole tree exists.
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    root->setExpanded(true);
    m_tree->setCurrentItem(root);
    paintNodeImages();
}

void TFrmTreeCodeMan::selectPath(const QString& path)
{
    QTreeWidgetItem* first = nullptr;
    // Every item whose record path equals the given path has all its ancestors expanded, so
    // duplicates all become visible, but only the first match in pre-order becomes current; with
    // no match the root stays current.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (DataWidgets::record(*it).path != path)
            continue;
        for (QTreeWidgetItem* at = *it; at; at = at->parent())
            at->setExpanded(true);
        if (!first)
            first = *it;
    }
    if (first) {
        m_tree->setCurrentItem(first);
        m_tree->scrollToItem(first);
    }
}

void TFrmTreeCodeMan::addSibling()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    if (isRoot(node)) {
        ShowMess(AdminTexts::kNoRootSibling, MessNotice);
        return;
    }
    const TreeNodeRecord selected = DataWidgets::record(node);
    QTreeWidgetItem* parent = node->parent();
    // A sibling shares the selected node's parent: directly under the root its parent path is the
    // two-backslash root path, deeper it comes from DataWidgets::nodePath on the selected node.
    const QString parentPath = isRoot(parent) ? kRootPath : DataWidgets::nodePath(node, 2);
    // An empty code from the service is reported by addCategory as a full level, before any name
    // is asked for.
    addCategory(parent, m_service.siblingCode(selected),
                QStringLiteral("添加 ") + selected.code + QLatin1Char(' ') + selected.name + QStringLiteral(" 同类"), parentPath);
}

void TFrmTreeCodeMan::addChild()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    const TreeNodeRecord selected = DataWidgets::record(node);
    addCategory(node, m_service.childCode(selected),
                QStringLiteral("添加 ") + selected.code + QLatin1Char(' ') + selected.name + QStringLiteral(" 子类"), selected.path);
}

void TFrmTreeCodeMan::addCategory(QTreeWidgetItem* parent, const QString& code, const QString& title, const QString& parentPath)
{
    if (code.isEmpty()) {
        ShowMess(AdminTexts::kLevelFull, MessRefusal);
        return;
    }
    // A name that is empty or only whitespace cancels without touching the table; a name that is
    // kept is not trimmed.
    const QString name = TDLGenterCaption::enterCaption(this, title);
    if (name.trimmed().isEmpty())
        return;
    // The stored level is the code's length, e.g. a code "0102" gives level 4; the path joins the
    // new name to the parent path through childPath.
    const TreeNodeRecord category{static_cast<int>(code.size()), code, name, TreeCodeService::childPath(parentPath, name)};
    // The item is created only after the insert succeeded, so a refused insert leaves the tree
    // unchanged.
    if (!m_service.insert(category))
        return;
    auto* node = new QTreeWidgetItem(parent, QStringList{name});
    DataWidgets::setRecord(node, category);
    parent->setExpanded(true);
    m_tree->scrollToItem(node);
    markChanged();
}

void TFrmTreeCodeMan::modify()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node || isRoot(node))
        return;
    const TreeNodeRecord category = DataWidgets::record(node);
    // The old path comes from the tree through nodePath, while the new one is built from the
    // parent's record path or the root path; if samePath finds them equal, the command ends
    // without writing.
    const QString oldPath = DataWidgets::nodePath(node, 1);
    const QString name = TDLGenterCaption::enterCaption(
        this, QStringLiteral("修改类别 ") + category.code + QLatin1Char(' ') + category.name + QStringLiteral(" 子类"), category.name);
    if (name.trimmed().isEmpty())
        return;
    const QString parentPath = isRoot(node->parent()) ? kRootPath : DataWidgets::record(node->parent()).path;
    const QString newPath = TreeCodeService::childPath(parentPath, name);
    if (TreeCodeService::samePath(oldPath, newPath))
        return;
    // If the service refuses the rename, nothing in the tree changes.
    if (!m_service.rename(category.code, name, oldPath, newPath))
        return;
    renameCategory(node, name, oldPath, newPath);
    markChanged();
}

void TFrmTreeCodeMan::renameCategory(QTreeWidgetItem* node, const QString& name, const QString& oldPath, const QString& newPath)
{
    // Every item of the subtree, the renamed node included, has its path passed through movedPath;
    // the node's own name and path are then set directly, so its path is exactly newPath.
    forEachInSubtree(node, [&](QTreeWidgetItem* below) {
        TreeNodeRecord record = DataWidgets::record(below);
        record.path = TreeCodeService::movedPath(record.path, oldPath, newPath);
        DataWidgets::setRecord(below, record);
    });
    TreeNodeRecord record = DataWidgets::record(node);
    record.name = name;
    record.path = newPath;
    DataWidgets::setRecord(node, record);
    node->setText(0, name);
}

void TFrmTreeCodeMan::removeCategory()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    if (isRoot(node)) {
        ShowMess(AdminTexts::kRootNotDeleted, MessNotice);
        return;
    }
    if (ShowMess(deleteQuestion(node), MessQuestion) != MessYes)
        return;
    // The table is read again by whoever shows the tree next, so the node
    // leaves even when the statement failed (the data module reported it).
    m_service.removeSubtree(DataWidgets::record(node).code);
    // Deleting the item also deletes its child items and removes it from the tree, which moves the
    // current item.
    delete node;
    markChanged();
}

void TFrmTreeCodeMan::nodeDoubleClicked(QTreeWidgetItem* node)
{
    // While picking, a double click chooses, and acceptChoice refuses the root; while managing, it
    // only explains, on the root, that the root cannot be chosen.
    if (m_mode == Mode::Pick)
        acceptChoice();
    else if (isRoot(node))
        ShowMess(AdminTexts::kRootNotChosen, MessNotice);
}

void TFrmTreeCodeMan::acceptChoice()
{
    QTreeWidgetItem* node = selectedNode();
    if (!node || isRoot(node)) {
        ShowMess(AdminTexts::kRootNotChosen, MessNotice);
        return;
    }
    accept();
}

QString TFrmTreeCodeMan::pickedPath() const
{
    QTreeWidgetItem* node = selectedNode();
    // Any other end, including Cancel, returns the given text unchanged; after a changed visit
    // done() has made the result Accepted, so the current category's path is returned.
    if (result() == QDialog::Accepted && node && !isRoot(node))
        return DataWidgets::record(node).path;
    return m_givenPath;
}

void TFrmTreeCodeMan::done(int result)
{
    // Reject, Esc and closing the window all pass through here, so a visit that changed the tree
    // always ends as Accepted for manage() and pick().
    QDialog::done(m_changed ? QDialog::Accepted : result);
}

bool TFrmTreeCodeMan::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter on the tree are consumed in both modes, so the dialog never handles them;
    // only while picking do they choose the current category.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_mode == Mode::Pick)
                acceptChoice();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QTreeWidgetItem* TFrmTreeCodeMan::selectedNode() const
{
    return m_tree->currentItem();
}

void TFrmTreeCodeMan::markChanged()
{
    m_changed = true;
    paintNodeImages();
}

void TFrmTreeCodeMan::paintNodeImages()
{
    // Every item is repainted, not just the old and new current ones, because the branch picture
    // depends on child counts that adding and deleting change.
    const QTreeWidgetItem* selected = m_tree->currentItem();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        (*it)->setIcon(0, nodeIcon(nodeImage(*it, *it == selected)));
}
