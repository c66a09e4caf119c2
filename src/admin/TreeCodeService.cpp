/*
 * Works out codes and backslash paths for the category tree in t_treecode, limited to the rows
 * whose F_flag equals m_flag. siblingCode and childCode ask the data module for the next free
 * code. childPath, movedPath and samePath are plain string helpers. insert adds one node. rename
 * moves every stored path under a node, in t_Files and in t_treecode, and renames the node itself,
 * all in one transaction. removeSubtree deletes every code that begins with the given one.
 */
#include "admin/TreeCodeService.h"

#include "admin/AdminTexts.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/SqlText.h"

namespace {

// The root path is two backslash characters; every other path continues it, one backslash per
// level.
const QString kRootPath = QStringLiteral("\\\\");
using DataMessages::kOperationFailed;

// The modes passed to nextCode, which says whether the new code follows the given one or goes
// under it.
enum NextCodeMode { NextSibling = 1, NextChild = 2 };

}

TreeCodeService::TreeCodeService(TdmData& data, QString flag) : m_data(data), m_flag(std::move(flag)) {}

QString TreeCodeService::siblingCode(const TreeNodeRecord& category)
{
    return m_data.nextCode(category.code, m_flag, NextSibling);
}

QString TreeCodeService::childCode(const TreeNodeRecord& category)
{
    // The root's code is not stored: its children are the first level.
    const QString code = category.depth == 0 ? QString() : category.code;
    return m_data.nextCode(code, m_flag, NextChild);
}

QString TreeCodeService::childPath(const QString& parentPath, const QString& name)
{
    // Under the root the name follows the two backslashes directly. Elsewhere one backslash joins
    // the parent and the name, so "A" under the root gives two backslashes then "A", and "B" under
    // that adds one backslash and "B". A run of three backslashes that the joining produces is cut
    // to two.
    QString path = parentPath == kRootPath ? kRootPath + name : parentPath + QLatin1Char('\\') + name;
    return path.replace(QStringLiteral("\\\\\\"), kRootPath);
}

QString TreeCodeService::movedPath(const QString& path, const QString& oldPath, const QString& newPath)
{
    // The node itself takes the new path, compared without case. Its descendants keep their tail:
    // with old root+"A" and new root+"B", root+"A\C" becomes root+"B\C", while root+"AB" stays,
    // because it does not continue with a backslash.
    if (path.compare(oldPath, Qt::CaseInsensitive) == 0)
        return newPath;
    if (path.startsWith(oldPath + QLatin1Char('\\'), Qt::CaseInsensitive))
        return newPath + path.mid(oldPath.size());
    return path;
}

bool TreeCodeService::samePath(const QString& a, const QString& b)
{
    // Blanks at either end and case are ignored when two paths are compared.
    return a.trimmed().toLower() == b.trimmed().toLower();
}

bool TreeCodeService::insert(const TreeNodeRecord& category)
{
    try {
        // The values are bound as parameters, and the row takes this service's flag. A DbError is
        // reported and gives false.
        m_data.connection().execute(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag)values(:code,:name,:path,:flag)"),
                                    {{QStringLiteral("code"), category.code},
                                     {QStringLiteral("name"), category.name},
                                     {QStringLiteral("path"), category.path},
                                     {QStringLiteral("flag"), m_flag}});
        return true;
    } catch (const DbError& error) {
        DataMessages::report(error, AdminTexts::kTreeConnectionFailed);
        return false;
    }
}

bool TreeCodeService::rename(const QString& code, const QString& newName, const QString& oldPath, const QString& newPath)
{
    Connection& connection = m_data.connection();
    // Which message a failure shows depends on the step that failed: the connection message when
    // starting the transaction or updating the node, the general failure message while moving
    // paths.
    const QString* failureMessage = &AdminTexts::kTreeConnectionFailed;
    try {
        Transaction transaction(connection);
        failureMessage = &kOperationFailed;
        // t_Files gets no flag condition, so the category path of every file at or below the old
        // path moves.
        movePaths(QStringLiteral("t_Files"), QStringLiteral("F_DAtype"), oldPath, newPath, QString());
        // In t_treecode only the rows of this tree's flag move.
        movePaths(QStringLiteral("t_treecode"), QStringLiteral("F_likeCode"), oldPath, newPath,
                  QStringLiteral(" and F_flag = ") + SqlText::quoted(m_flag));
        failureMessage = &AdminTexts::kTreeConnectionFailed;
        // The node's own row, found by code, takes the new name. Its path is set again here even
        // if movePaths already moved it.
        connection.execute(QStringLiteral("update t_treecode set F_name = :name,F_likeCode = :path where (F_code = :code and F_flag = :flag) "),
                           {{QStringLiteral("name"), newName},
                            {QStringLiteral("path"), newPath},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("flag"), m_flag}});
        // Until this commit none of the three updates is kept together; any DbError before it
        // lands in the catch below.
        transaction.commit();
        return true;
    } catch (const DbError& error) {
        DataMessages::report(error, *failureMessage);
        return false;
    }
}

bool TreeCodeService::removeSubtree(const QString& code)
{
    // The LIKE pattern matches the code itself and every code that begins with it, within this
    // flag. The data module's execute gives the result as a bool.
    return m_data.execute(QStringLiteral("delete from t_treecode where F_code like ") + SqlText::startsWithPattern(code)
                          + SqlText::likeEscape() + QStringLiteral(" and F_flag = ") + SqlText::quoted(m_flag) + QLatin1Char(' '));
}

void TreeCodeService::movePaths(const QString& table, const QString& column, const QString& oldPath, const QString& newPath,
                                const QString& extraCondition)
{
    // The category's own path, and the paths that continue it with a
    // backslash: a sibling named like the start of the old name stays. The
    // engine measures the old path itself, in its own characters (a character
    // outside the Basic Multilingual Plane is one to it, two UTF-16 units here).
    const QString atOrBelow = QStringLiteral("(") + column + QStringLiteral(" = :oldPath or ") + column + QStringLiteral(" like ")
        + SqlText::startsWithPattern(oldPath + QLatin1Char('\\')) + SqlText::likeEscape() + QStringLiteral(")");
    // The new path plus the old value's tail beyond the old path's length. For example, with an
    // old path of three characters (two backslashes and "A"), a five-character value (root +
    // "A\C") keeps its last two characters, "\C", and gets the new path in front.
    m_data.connection().execute(QStringLiteral("update ") + table + QStringLiteral(" set ") + column + QStringLiteral(" = :newPath + Right(")
                                    + column + QStringLiteral(",len(") + column + QStringLiteral(")-len(:oldPath)) where ") + atOrBelow
                                    + extraCondition + QLatin1Char(' '),
                                {{QStringLiteral("oldPath"), oldPath}, {QStringLiteral("newPath"), newPath}});
}
