#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The period line of reports (the variable memoDate):
// label + "日期：自 " + from + " 至 " + to, for instance
// "统计日期：自 2009年01月01日 至 2009年03月31日". The label is "统计" when
// empty; an unchecked start reads "启用系统", an unchecked end "记帐最后一天".
namespace PeriodText {

// A start or end without a date is unchecked.
QString of(const std::optional<QDate>& from, const std::optional<QDate>& to, const QString& label = QString());

}
