#pragma once

#include <QString>

#include <string>

class ListProbe;
class RawReader;

// <name>: milliseconds from a click on the title of a field's column of the
// archive grid until the grid paints the first rows in that order, each run in
// a new main window (whose list has not sorted by it before) standing on the
// full list in code order; median of the runs after one untimed.
// <name>_stall: the longest gap of the window's event loop meanwhile.
// Baseline: "select * from t_Files order by <field>" stepped with the SQLite C
// API to its first 40 rows.
namespace TitleSortRun {

bool measure(ListProbe& probe, RawReader& raw, const std::string& name, const QString& fieldName, int runs, int timeoutMs);

}
