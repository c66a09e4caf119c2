#pragma once

#include <QByteArray>

// The texts cells show (in UTF-8), the same for every kind of workbook.
namespace CellText {

// A number in its shortest form: "12", "12.5", "0.1".
QByteArray number(double value);
// A date serial number of a workbook (days since 1899-12-30 in the 1900 date
// system, counting Excel's 29 February 1900; since 1904-01-01 in the 1904
// system) as "yyyy-MM-dd", with " hh:mm:ss" when withTime and it has a time
// of day; as "hh:mm:ss" only when timeOnly. Empty when out of range.
QByteArray fromSerial(double serial, bool date1904, bool withTime, bool timeOnly);

}
