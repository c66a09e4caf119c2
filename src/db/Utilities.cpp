/*
 * Turns byte counts into text with units and reads names and extensions from file paths. grouped
 * does the rounding, zero padding and comma grouping; sizeTextOfBytes picks the unit and the
 * decimals. pictureKind sorts picture names by their ending.
 */
#include "db/Utilities.h"

#include <QFileInfo>

#include <cmath>

namespace Utilities {

namespace {

// Groups thousands with ",", rounds half away from zero, pads the integer part to minDigits.
QString grouped(double value, int decimals, int minDigits)
{
    const double scale = std::pow(10.0, decimals);
    // grouped(1234567.891, 2, 1) rounds to 1234567.89, and the loop below turns "1234567" into
    // "1,234,567", giving "1,234,567.89".
    const double rounded = std::round(value * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString integer = digits.section(QLatin1Char('.'), 0, 0);
    const QString fraction = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    while (integer.size() < minDigits)
        integer.prepend(QLatin1Char('0'));
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
        integer.insert(i, QLatin1Char(','));
    return decimals > 0 ? integer + QLatin1Char('.') + fraction : integer;
}

}

QString sizeTextOfBytes(qint64 bytes)
{
    constexpr qint64 kGiB = 1073741824, kMiB = 1048576, kKiB = 1024;
    if (bytes < kKiB)
        return grouped(double(bytes), 0, 1) + QStringLiteral(" B");
    QString text;
    // The tests are strict, so exactly 1 GiB gives 1024 MiB, shown as "1,024.00 MB".
    if (bytes > kGiB)
        text = grouped(double(bytes) / kGiB, 2, 1) + QStringLiteral(" GB");
    else if (bytes > kMiB)
        text = grouped(double(bytes) / kMiB, 2, 1) + QStringLiteral(" MB");
    else
        text = grouped(double(bytes) / kKiB, 0, 2) + QStringLiteral(" KB");
    if (text.size() > 2 && text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}

QString sizeText(const QString& filePath)
{
    return sizeTextOfBytes(QFileInfo(filePath).size());
}

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // Taken from the last dot and including it: "a.tar.gz" gives ".gz"; a name with no dot gives
    // an empty string.
    return dot < 0 ? QString() : name.mid(dot);
}

QString nameBeforeFirstDot(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = int(name.indexOf(QLatin1Char('.')));
    // "a.tar.gz" gives "a"; a name with no dot gives an empty string, not the name.
    return dot < 0 ? QString() : name.left(dot);
}

bool isJpegName(const QString& fileName)
{
    return pictureKind(fileName) == 2;
}

int pictureKind(const QString& fileName)
{
    // The ending is compared without regard to case; the result is 1 for bmp, 2 for jpg or jpeg, 3
    // for gif, and 0 otherwise.
    const QString name = fileName.toLower();
    if (name.endsWith(QLatin1String(".bmp")))
        return 1;
    if (name.endsWith(QLatin1String(".jpg")) || name.endsWith(QLatin1String(".jpeg")))
        return 2;
    if (name.endsWith(QLatin1String(".gif")))
        return 3;
    return 0;
}

}
