/*
 * Assembles the advanced query's where clause from the criteria. likeFragment handles the texts,
 * matching anywhere or from the start, and dateFragment handles the date bounds. An empty
 * criterion contributes nothing.
 */
#include "archive/ArchiveQuery.h"

#include "admin/Session.h"
#include "db/SqlText.h"

namespace {

enum class Match { Contains, StartsWith };

QString likeFragment(const QString& lead, const QString& value, Match match)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return {};
    const QString pattern = match == Match::Contains ? SqlText::containsPattern(text) : SqlText::startsWithPattern(text);
    // Example: code " A1 " with Contains gives "and F_code Like ", then the contains pattern of
    // "A1", the escape clause and a blank.
    return lead + pattern + SqlText::likeEscape() + QLatin1Char(' ');
}

// Indexed by DateRow, so this order must match the order of the enum.
constexpr const char* kDateColumns[ArchiveQueryCriteria::DateRowCount] = {"F_GDdate", "F_editDate", "F_RQ1", "F_RQ2", "F_RQ3"};

QString dateFragment(const QString& column, const char* comparison, const std::optional<QDate>& date)
{
    if (!date)
        return {};
    // Dates are written between # signs in yyyy-MM-dd form, and both bounds are inclusive.
    return QStringLiteral("and ") + column + QLatin1String(comparison) + QLatin1Char('#')
        + date->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("# ");
}

}

namespace ArchiveQuery {

QString dateColumn(ArchiveQueryCriteria::DateRow row)
{
    // row must be below DateRowCount, since the array has no entry beyond it.
    return QLatin1String(kDateColumns[row]);
}

QString statement(const ArchiveQueryCriteria& c, const Session& session)
{
    QString text = QStringLiteral("select * from t_Files where (1=1) ") + session.departmentFragment();
    text += likeFragment(QStringLiteral("and F_name Like "), c.name, Match::Contains);
    text += likeFragment(QStringLiteral("and F_code Like "), c.code, Match::Contains);
    text += likeFragment(QStringLiteral("and F_DAtype Like "), c.type, Match::StartsWith);
    text += likeFragment(QStringLiteral("and F_BMjibie like "), c.level, Match::StartsWith);
    text += likeFragment(QStringLiteral("and F_CFaddress like "), c.place, Match::Contains);
    text += likeFragment(QStringLiteral("and F_GDdept Like "), c.department, Match::StartsWith);
    text += likeFragment(QStringLiteral("and F_GDemp like "), c.filedBy, Match::StartsWith);
    text += likeFragment(QStringLiteral("and F_memo1 Like "), c.remarks, Match::Contains);
    // customTexts[0] feeds F_ZF1, through customTexts[4] for F_ZF5.
    for (int n = 0; n < 5; ++n)
        text += likeFragment(QStringLiteral("and F_ZF%1 Like ").arg(n + 1), c.customTexts[n], Match::Contains);
    for (int row = 0; row < ArchiveQueryCriteria::DateRowCount; ++row) {
        const QString column = dateColumn(static_cast<ArchiveQueryCriteria::DateRow>(row));
        // A range open at one end adds only its other bound.
        text += dateFragment(column, " >= ", c.dates[row].from);
        text += dateFragment(column, " <= ", c.dates[row].to);
    }
    return text;
}

}
