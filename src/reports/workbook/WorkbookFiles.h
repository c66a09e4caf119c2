#pragma once

#include "maintenance/Workbook.h"

#include <QString>

#include <memory>

// Opening a spreadsheet file for the import, by what the file holds: an
// Excel 97-2003 workbook (.xls, read with freexl), an Excel workbook (.xlsx,
// read with QuaZip and Qt's XML reader), or, by its name, comma-separated
// values (.csv, in UTF-8 or GBK, told apart by their bytes).
namespace WorkbookFiles {

// Throws WorkbookError for a file that is missing, damaged, encrypted or not
// a workbook.
std::unique_ptr<Workbook> open(const QString& file);

}
