#pragma once

#include "db/CodeTree.h"
#include "db/Params.h"

#include <QString>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TdmData;

// The data module's lists and trees shown in widgets.
namespace DataWidgets {

// Fills a drop-down with the entries of a statement (rows of blanks left
// out); an editable box keeps the text typed into it.
void fillList(TdmData& data, const QString& statement, QComboBox* box, const Params& params = {});
// Fills an editable drop-down afresh from a coded list (t_code.F_type) each
// time it receives the focus, by "select distinct F_name from t_code where
// (F_name <> '') and F_type = 'type' ".
void fillCodedListOnFocus(TdmData& data, QComboBox* box, const QString& type);

// Shows a code tree: one item per node carrying its record, the first-level
// nodes that have children expanded.
void showTree(QTreeWidget* tree, const CodeTreeNode& root);
// Loads the tree of a flag into the widget. Throws DbError on a failing
// statement; the widget then holds only the root.
void loadTree(TdmData& data, QTreeWidget* tree, const QString& rootCaption, const QString& flag);

TreeNodeRecord record(const QTreeWidgetItem* node);
void setRecord(QTreeWidgetItem* node, const TreeNodeRecord& record);
// The path of names down to the node (mode 1) or to its parent (mode 2).
QString nodePath(const QTreeWidgetItem* node, int mode);

}
