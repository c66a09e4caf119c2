#pragma once

#include <QString>

class Connection;
class DataSet;

// The statement console of the administrator: one typed statement at a time,
// through the dialect translator, on the shared connection, without a
// transaction of its own.
namespace SqlConsole {

// Rows of a result that are loaded for showing; the rest are only counted.
constexpr int kShownRows = 1000;

struct Result {
    bool ran = false; // false when the text was blank: nothing was run
    bool succeeded = false;
    QString text;     // what the result box shows: success and counts, or the engine's error text
    bool returnedRows = false;
    qint64 rowCount = 0; // rows of the result, or rows changed
};

// Runs the text as typed (line breaks included, untrimmed) as one statement.
// A result's first kShownRows rows are loaded into rows (emptied otherwise).
Result run(Connection& connection, const QString& text, DataSet& rows);

}
