/*
 * The fragment builders pair with their Ids functions: classFragment with inClass, itemFragment
 * with withItem, and the session's fragment with ofDepartments. Each Ids function hands its
 * fragment to where, which is the one place here that reads the database.
 */
#include "archive/ArchiveFilterSets.h"

#include "admin/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "db/IdCollector.h"
#include "db/RawStatement.h"
#include "db/SqlText.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace ArchiveFilterSets {

Ids intersection(const Ids& a, const Ids& b)
{
    Ids both;
    // set_intersection needs both inputs in ascending order. The result can be no larger than the
    // smaller set.
    both.reserve(std::min(a.size(), b.size()));
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return both;
}

Ids where(Connection& connection, const QString& fragments, const CancelFlag* cancel)
{
    throwIfCancelled(cancel);
    const QString statement = QStringLiteral("select F_ID from t_Files where (1=1) ") + fragments;
    QByteArray translated;
    try {
        translated = connection.translate(statement).toUtf8();
    } catch (const DialectError& error) {
        throw DbError(QString::fromUtf8(error.what()), statement);
    }
    sqlite3* db = sqliteHandleOf(connection);
    const ReadSnapshot snapshot(db);
    IdCollector ids = archiveIdCollector(db);
    // The translated UTF-8 text runs directly on the sqlite handle, while the snapshot object
    // lives until the ids are taken.
    RawStatement rows(db, std::string_view(translated.constData(), static_cast<size_t>(translated.size())));
    collectIds(rows, ids, cancel);
    return ids.take();
}

QString classFragment(const QString& path)
{
    // The backslash after path keeps siblings out: for "Docs" the pattern admits "Docs" and
    // "Docs\Old" but not "Docs2".
    return QStringLiteral("and (f_DAtype = ") + SqlText::quoted(path) + QStringLiteral(" or f_DAtype like ")
        + SqlText::startsWithPattern(path + QLatin1Char('\\')) + SqlText::likeEscape() + QStringLiteral(") ");
}

Ids inClass(Connection& connection, const QString& path, const CancelFlag* cancel)
{
    return where(connection, classFragment(path), cancel);
}

QString itemFragment(const QString& column, const QString& text)
{
    static const QStringList columns = {QStringLiteral("F_CFaddress"), QStringLiteral("F_BMjibie"),
                                        QStringLiteral("F_GDdept"), QStringLiteral("F_GDemp")};
    // The column is spliced into the text unquoted, so only these four names pass; the text itself
    // goes through SqlText::quoted.
    if (!columns.contains(column))
        throw std::invalid_argument("not an item column: " + column.toStdString());
    return QStringLiteral("and ") + column + QStringLiteral(" = ") + SqlText::quoted(text) + QLatin1Char(' ');
}

Ids withItem(Connection& connection, const QString& column, const QString& text, const CancelFlag* cancel)
{
    return where(connection, itemFragment(column, text), cancel);
}

std::optional<Ids> ofDepartments(Connection& connection, const Session& session, const CancelFlag* cancel)
{
    const QString fragment = session.departmentFragment();
    // An empty fragment means no restriction. It is returned as no set, because an empty set would
    // admit nothing.
    if (fragment.isEmpty())
        return std::nullopt;
    return where(connection, fragment, cancel);
}

}
