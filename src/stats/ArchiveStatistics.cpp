/*
 * Builds the grouped statement for the archive statistics and the histogram title for one item
 * attribute.
 */
#include "stats/ArchiveStatistics.h"

#include "admin/Session.h"
#include "stats/StatsTexts.h"

namespace {

// Formats the date as yyyy-MM-dd; without a date the fixed open bound text is used.
QString bound(const std::optional<QDate>& date, const char* open)
{
    return date ? date->toString(QStringLiteral("yyyy-MM-dd")) : QLatin1String(open);
}

}

namespace ArchiveStatistics {

// Groups by the attribute's column from ItemTypes. The F_editDate range is inclusive at both ends,
// each date is written between # marks, and the session's department fragment follows it.
QString statement(ItemType mode, const std::optional<QDate>& from, const std::optional<QDate>& to, const Session& session)
{
    const QString column = ItemTypes::column(mode);
    const QString head = QStringLiteral("select ") + column
        + QStringLiteral(" as F_name,count(*) as F_num,sum(F_DAnum) as F_DAnum, sum(F_JCnum) as F_JCnum from t_Files ");
    const QString where = QStringLiteral("where (F_editDate >= #") + bound(from, "1900-08-14") + QStringLiteral("# and F_editDate <= #")
        + bound(to, "3000-08-14") + QStringLiteral("#) ") + session.departmentFragment();
    return head + where + QStringLiteral(" group by ") + column + QLatin1Char(' ');
}

QString chartTitle(ItemType mode)
{
    // Joins the attribute's caption and the chart title with the separator from StatsTexts.
    return ItemTypes::caption(mode) + StatsTexts::kChartTitleSeparator + StatsTexts::kChartTitle;
}

}
