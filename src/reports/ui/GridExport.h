#pragma once

#include "reports/SpreadsheetExport.h"

#include <QString>
#include <QVector>

class DataGrid;

// Export grid: the grid's rows into a new workbook in the program's temp
// folder (sheet name + time stamp + ".xlsx"), opened with the desktop's
// spreadsheet program. When no program opens it, the message says so and
// names the file, which stays where it was written.
namespace GridExport {


QVector<SheetColumn> columnsOf(const DataGrid* grid);
QString targetPath(const QString& sheetName);
// Returns the file written, empty when nothing was written.
QString run(DataGrid* grid, const QString& sheetName, bool show);

}
