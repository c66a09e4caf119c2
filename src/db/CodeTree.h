#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

// What a node of a loaded code tree carries.
struct TreeNodeRecord {
    int depth = 0;      // length of the code; 0 for the root
    QString code;       // "000" for the root
    QString name;
    QString path;       // F_likecode; two backslashes for the root
};
Q_DECLARE_METATYPE(TreeNodeRecord)

// A loaded code tree: the root and the nodes under it, in code order.
struct CodeTreeNode {
    TreeNodeRecord record;
    std::vector<CodeTreeNode> children;
};

namespace CodeTree {
// The tree of the rows (in code order; three digits more per level) under a
// root of the given caption. A code that is not longer than its predecessor
// climbs back to the level of its own length.
CodeTreeNode build(const QString& rootCaption, const QVector<TreeNodeRecord>& rows);
// The path text of a node from the names on the way down to it, the root
// left out: {"合同", "采购"} gives "\\合同\采购"; no names give "\".
QString pathOf(const QStringList& namesBelowRoot);
// The next code after the highest one of a level: "005" -> "006", "099" -> "100".
// Empty when the level is full ("999").
QString nextLevelCode(const QString& last);
}
