#include "reports/workbook/CellText.h"

#include <QDate>

#include <cmath>
#include <cstdio>

namespace CellText {

// Formats numbers and workbook date serials as UTF-8 text in one shared format.
QByteArray number(double value)
{
    // Whole values below 1e15 print as integers (12.0 gives "12"). Everything else, including NaN
    // and infinities, uses up to 15 significant digits.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', 15);
}

QByteArray fromSerial(double serial, bool date1904, bool withTime, bool timeOnly)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // up to 9999-12-31
        return {};
    qint64 days = static_cast<qint64>(std::floor(serial));
    // The day fraction is rounded to whole seconds. For example, 0.75 gives 64800 seconds, which
    // is 18:00:00, and 0.999999 rounds to 86400, which moves to the next day at 00:00:00.
    qint64 seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const int hour = int(seconds / 3600), minute = int(seconds / 60 % 60), second = int(seconds % 60);
    char text[24];
    if (timeOnly) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
        return text;
    }
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else
        date = QDate(1899, 12, 31).addDays(days); // before Excel's 29 February 1900
    // A midnight time (0 seconds) is left out even when withTime is set.
    if (withTime && seconds != 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(), hour, minute, second);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return text;
}

}
