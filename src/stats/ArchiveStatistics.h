#pragma once

#include "main/ArchiveListStatement.h"

#include <QDate>
#include <QString>

#include <optional>

struct Session;

// The archive statistics: the archives entered in a period, counted by one
// of the four attributes of the item list (storage place, security level,
// filing department, filed by). Each group yields F_name (the attribute's
// value; an empty or missing value is a group of its own), F_num (archives),
// F_DAnum (their copies) and F_JCnum (their lent counts).
namespace ArchiveStatistics {

// Without a bound the period runs from 1900-08-14 or to 3000-08-14, which
// takes in every archive whose entry date is set.
QString statement(ItemType mode, const std::optional<QDate>& from, const std::optional<QDate>& to,
                  const Session& session);
// "存放地点/档案统计分析直方图".
QString chartTitle(ItemType mode);

}
