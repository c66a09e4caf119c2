/*
 * Turns a flat, pre-ordered list of depth-tagged records into a tree under a made-up root, builds
 * backslash paths, and computes the next three-digit level code.
 */
#include "db/CodeTree.h"

namespace CodeTree {

CodeTreeNode build(const QString& rootCaption, const QVector<TreeNodeRecord>& rows)
{
    CodeTreeNode root{{0, QStringLiteral("000"), rootCaption, QStringLiteral("\\\\")}, {}};
    // The open chain from the root down to the node added last.
    std::vector<CodeTreeNode*> chain{&root};
    for (const TreeNodeRecord& row : rows) {
        // Pops nodes at the same depth or deeper, so each row hangs under the nearest earlier row
        // that is shallower. For example, depths 1, 2, 2, 1 give the root two children, the first
        // of which has two. The root is never popped.
        while (chain.size() > 1 && row.depth <= chain.back()->record.depth)
            chain.pop_back();
        CodeTreeNode* parent = chain.back();
        parent->children.push_back({row, {}});
        chain.push_back(&parent->children.back());
    }
    return root;
}

QString pathOf(const QStringList& namesBelowRoot)
{
    if (namesBelowRoot.isEmpty())
        return QStringLiteral("\\");
    return QStringLiteral("\\\\") + namesBelowRoot.join(QLatin1Char('\\'));
}

QString nextLevelCode(const QString& last)
{
    bool ok = false;
    const int n = last.toInt(&ok);
    if (!ok || n >= 999)
        return {};
    // For example, "041" gives "042"; a non-number or 999 gives an empty string.
    return QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
}

}
