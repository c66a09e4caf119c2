#pragma once

#include "maintenance/Workbook.h"

class DataSet;

// One sheet of a workbook as a table of texts: the first row names the
// columns, every following row is a row of the table.
namespace SheetTable {

// The column names of a first row: as written, up to the last one that is
// not blank; a blank name is "F" + its column number, and a name met before
// takes its column number too ("档案编号" twice gives "档案编号" and
// "档案编号3").
QStringList columnNames(const QStringList& firstRow);

// Loads the sheet into the data set: one text field per column name, one row
// per sheet row after the first (cells beyond the named columns are left
// out). False when the progress stopped it (the data set is then empty).
// Throws WorkbookError.
bool load(Workbook& workbook, const QString& sheet, DataSet& into, const RowProgress& progress);

}
