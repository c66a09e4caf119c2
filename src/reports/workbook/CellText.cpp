#include "reports/workbook/CellText.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace CellText {

QString number(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString fromSerial(double serial, bool date1904, bool withTime, bool timeOnly)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) // up to 9999-12-31
        return {};
    qint64 days = static_cast<qint64>(std::floor(serial));
    qint64 seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (timeOnly)
        return time.toString(QStringLiteral("hh:mm:ss"));
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else
        date = QDate(1899, 12, 31).addDays(days); // before Excel's 29 February 1900
    if (withTime && seconds != 0)
        return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}
