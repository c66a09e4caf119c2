/*
 * Builds the report period line from two optional dates. A blank or whitespace-only label becomes
 * 统计, while any other label is kept untrimmed.
 */
#include "reports/PeriodText.h"

namespace PeriodText {

namespace {
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy年MM月dd日"));
}
}

QString of(const std::optional<QDate>& from, const std::optional<QDate>& to, const QString& label)
{
    const QString shownLabel = label.trimmed().isEmpty() ? QStringLiteral("统计") : label;
    return shownLabel + QStringLiteral("日期：自 ") + (from ? dateText(*from) : QStringLiteral("启用系统"))
        + QStringLiteral(" 至 ") + (to ? dateText(*to) : QStringLiteral("记帐最后一天"));
}

}
