/*
 * Shows the data module's lists and code trees in Qt widgets. fillList refills a drop-down from a
 * statement. CodedListFiller is owned by its box and watches the box's focus, so it calls fillList
 * again each time the box is entered. showTree builds one QTreeWidgetItem per CodeTreeNode and
 * stores the node's record under kRecordRole, which record() and setRecord() read and write.
 * nodePath rebuilds a node's path by walking the item parents.
 */
#include "db/ui/DataWidgets.h"

#include "db/DataModule.h"
#include "db/SqlText.h"

#include <QComboBox>
#include <QEvent>
#include <QTreeWidget>

namespace DataWidgets {

namespace {

// The item-data role that holds each item's TreeNodeRecord; record() and setRecord() must both use
// this role.
constexpr int kRecordRole = Qt::UserRole + 1;

class CodedListFiller : public QObject {
public:
    // The box is the QObject parent, so the filler is deleted with the box. The statement is built
    // once here, with the type quoted by SqlText.
    CodedListFiller(TdmData& data, QComboBox* box, const QString& type)
        : QObject(box), m_data(data), m_box(box),
          m_statement(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ")
                      + SqlText::quoted(type) + QLatin1Char(' '))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn)
            fillList(m_data, m_statement, m_box);
        // Returning false lets the box still receive its own focus event after the list has been
        // refilled.
        return false;
    }

private:
    TdmData& m_data;
    QComboBox* m_box;
    QString m_statement;
};

// Depth-first: each child gets an item under its parent's item, in the order of node.children, and
// then its own children under it.
void addChildren(QTreeWidgetItem* item, const CodeTreeNode& node)
{
    for (const CodeTreeNode& child : node.children) {
        auto* childItem = new QTreeWidgetItem(item, QStringList{child.record.name});
        setRecord(childItem, child.record);
        addChildren(childItem, child);
    }
}

}

void fillList(TdmData& data, const QString& statement, QComboBox* box, const Params& params)
{
    // clear() also empties the current text, so the typed text is saved first and put back only
    // when the box is editable.
    const QString editText = box->currentText();
    box->clear();
    box->addItems(data.listEntries(statement, params));
    if (box->isEditable())
        box->setEditText(editText);
}

void fillCodedListOnFocus(TdmData& data, QComboBox* box, const QString& type)
{
    // No pointer is kept. Calling this twice installs two fillers, and each of them refills the
    // list on focus.
    new CodedListFiller(data, box, type);
}

void showTree(QTreeWidget* tree, const CodeTreeNode& root)
{
    tree->clear();
    auto* rootItem = new QTreeWidgetItem(tree, QStringList{root.record.name});
    setRecord(rootItem, root.record);
    addChildren(rootItem, root);
    // Only the root's direct children that have children of their own are expanded. Deeper items
    // and the root item itself are left as they are.
    for (int i = 0; i < rootItem->childCount(); ++i) {
        if (rootItem->child(i)->childCount() > 0)
            rootItem->child(i)->setExpanded(true);
    }
}

void loadTree(TdmData& data, QTreeWidget* tree, const QString& rootCaption, const QString& flag)
{
    // The root-only tree is shown first, so it stays in the widget when data.loadTree throws
    // before the second showTree.
    showTree(tree, CodeTree::build(rootCaption, {}));
    showTree(tree, data.loadTree(rootCaption, flag));
}

TreeNodeRecord record(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kRecordRole).value<TreeNodeRecord>() : TreeNodeRecord{};
}

void setRecord(QTreeWidgetItem* node, const TreeNodeRecord& record)
{
    node->setData(0, kRecordRole, QVariant::fromValue(record));
}

QString nodePath(const QTreeWidgetItem* node, int mode)
{
    // Mode 1 starts at the node itself. Any other mode starts at its parent, and a null node or a
    // top-level node gives the empty path.
    const QTreeWidgetItem* at = mode == 1 ? node : (node ? node->parent() : nullptr);
    if (!at)
        return CodeTree::pathOf({});
    QStringList names{at->text(0)};
    // The walk stops before the top-level item. Example: for root R > A > B, mode 1 on B gives
    // {A,B}, and mode 2 on B gives {A}. Mode 2 on A gives {R}, because the starting item is always
    // kept.
    for (at = at->parent(); at && at->parent(); at = at->parent())
        names.prepend(at->text(0));
    return CodeTree::pathOf(names);
}

}
