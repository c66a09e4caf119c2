#pragma once

#include <QString>

// A grid column's display format as a spreadsheet number format: the
// minutes letter "n" becomes "m", "/" the "-" the grid shows, and literal
// text is quoted ("yyyy年mm月dd日" → yyyy"年"mm"月"dd"日").
namespace SpreadsheetFormat {

bool isDateFormat(const QString& displayFormat);
QString fromDisplayFormat(const QString& displayFormat);

}
