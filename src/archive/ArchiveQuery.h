#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

struct Session;

// A date range of the advanced query: either bound may be left open.
struct QueryDateRange {
    std::optional<QDate> from;
    std::optional<QDate> to;
};

// The criteria of the advanced archive query as the operator entered them.
// Texts are taken as typed; blanks around them do not count, and a text of
// blanks only adds nothing. A range that is not wanted is left empty.
struct ArchiveQueryCriteria {
    QString name;        // contains
    QString code;        // contains
    QString type;        // classification path, starts with
    QString level;       // starts with
    QString place;       // contains
    QString department;  // starts with
    QString filedBy;     // starts with
    QString remarks;     // contains
    std::array<QString, 5> customTexts; // F_ZF1..F_ZF5, contains

    enum DateRow { FilingDate, EntryDate, CustomDate1, CustomDate2, CustomDate3, DateRowCount };
    std::array<QueryDateRange, DateRowCount> dates;
};

// The statement of the advanced archive query: "select * from t_Files where
// (1=1) ", the operator's department restriction, then one fragment for each
// criterion given, in a fixed order, each ending with a blank. Typed values
// go through SqlText, so that neither a quote nor a like wildcard in them
// changes the statement. No order is added.
namespace ArchiveQuery {

QString statement(const ArchiveQueryCriteria& criteria, const Session& session);
// The t_Files column of a date row ("F_GDdate").
QString dateColumn(ArchiveQueryCriteria::DateRow row);

}
