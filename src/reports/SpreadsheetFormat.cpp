/*
 * Converts a grid column's display format into a spreadsheet number format. isDateFormat scans the
 * text outside quoted runs and decides the family: a 0 or # makes it numeric, otherwise any date
 * or time letter makes it a date. fromDisplayFormat then runs convert with that family's set of
 * code characters and its mapping, so every other character ends up inside double quotes.
 */
#include "reports/SpreadsheetFormat.h"

namespace SpreadsheetFormat {

namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Copies the format, quoting the runs of characters that are not codes.
template <typename IsCode, typename Map>
QString convert(const QString& format, IsCode isCode, Map map)
{
    QString result;
    QString literal;
    auto flush = [&] {
        if (!literal.isEmpty())
            result += QLatin1Char('"') + literal + QLatin1Char('"');
        literal.clear();
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote opens a literal run that ends at the same quote character, or at the end of the
        // string if it is never closed. For example, yyyy'年' becomes yyyy"年".
        if (isQuote(c)) {
            qsizetype close = format.indexOf(c, i + 1);
            if (close < 0)
                close = format.size();
            literal += format.mid(i + 1, close - i - 1);
            i = close;
        } else if (isCode(c)) {
            // Pending literal text is flushed before each code so the order is kept: d日 becomes
            // d"日".
            flush();
            result += map(c);
        } else {
            literal += c;
        }
    }
    flush();
    return result;
}

}

bool isDateFormat(const QString& displayFormat)
{
    bool letters = false;
    for (qsizetype i = 0; i < displayFormat.size(); ++i) {
        const QChar c = displayFormat[i];
        if (isQuote(c)) {
            const qsizetype close = displayFormat.indexOf(c, i + 1);
            i = close < 0 ? displayFormat.size() : close;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // A digit placeholder anywhere outside quotes makes the format numeric, even when date
            // letters came before it.
            return false;
        } else if (QStringLiteral("ymdhnsz").contains(c.toLower())) {
            letters = true;
        }
    }
    return letters;
}

QString fromDisplayFormat(const QString& displayFormat)
{
    const QString format = displayFormat.trimmed();
    if (isDateFormat(format)) {
        return convert(
            format, [](QChar c) { return QStringLiteral("ymdhns-:/. ").contains(c.toLower()); },
            [](QChar c) {
                // Every date code is lower-cased, so YYYY comes out as yyyy. The minutes letter n
                // becomes m.
                const QChar lower = c.toLower();
                if (lower == QLatin1Char('n'))
                    return QStringLiteral("m");
                if (lower == QLatin1Char('/'))
                    return QStringLiteral("-");
                return QString(lower);
            });
    }
    return convert(
        format, [](QChar c) { return QStringLiteral("0#?.,;%-+() ").contains(c); }, [](QChar c) { return QString(c); });
}

}
