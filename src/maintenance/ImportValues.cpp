/*
 * Turns the text of a sheet cell into the value a target field takes, and a converted value back
 * into the text a review shows. convert chooses by field type: text and memo are kept untrimmed
 * and checked against the width in characters; numbers, booleans and dates are read from the
 * trimmed text, and dates are brought to one stored form by storedDate. Every refusal goes through
 * refuse, which fills the reason and returns false. textFits checks the same width on UTF-8 bytes
 * without decoding them.
 */
#include "maintenance/ImportValues.h"

#include "db/DateText.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace ImportValues {

namespace {

// Characters as the engine counts them (a character outside the basic plane is one).
int characterCount(const QString& text)
{
    // A high surrogate followed by a low one is skipped, so the pair counts once: "a😀" has size 3
    // but counts 2. A lone surrogate counts as one.
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++count;
    }
    return count;
}

// Dates as sheets write them: 2026-12-11, 2026/12/11, 2026.12.11 and
// 2026年12月11日, with one- or two-digit month and day, optionally followed
// by a time of day.
QString storedDate(const QString& text)
{
    // The stored form itself, as dates read from workbooks come.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        // A failed toInt, as in "2026-1a-11", leaves its flag false. QDate turns away impossible
        // days such as February 30.
        bool year = false, month = false, day = false;
        const QDate date(QStringView(text).left(4).toInt(&year), QStringView(text).mid(5, 2).toInt(&month),
                         QStringView(text).right(2).toInt(&day));
        if (year && month && day && date.isValid())
            return text;
    }
    // Built once, being static. Each separator is its own character class, so mixed forms such as
    // "2026/12.11" or "2026-12-11日" match too. Captures 4 to 6 are the hour, minutes and optional
    // seconds.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})[-/.年](\\d{1,2})[-/.月](\\d{1,2})日?(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return {};
    if (match.captured(4).isEmpty())
        return DateText::fromDate(date);
    // Omitted seconds give an empty capture, which toInt reads as 0, so "2026/1/5 9:05" becomes
    // 09:05:00 on 2026-01-05. An hour of 25 makes the time invalid and the date refused.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid())
        return {};
    return DateText::fromDateTime(QDateTime(date, time));
}

// reason must not be null. Returning false lets a check end in "fits || refuse(...)", as textFits
// does.
bool refuse(QString* reason, const QString& text)
{
    *reason = text;
    return false;
}

QString tooWide(const Field& field)
{
    return QStringLiteral("超过 %1 个字符").arg(field.width);
}

}

bool takesText(const Field& field)
{
    return field.type == FieldType::Text || field.type == FieldType::Memo;
}

bool textFits(const Field& field, QByteArrayView utf8, QString* reason)
{
    // A UTF-8 text never has fewer bytes than characters, so a byte count within the width fits
    // without counting. A width of 0 or less means no limit.
    if (field.width <= 0 || utf8.size() <= field.width)
        return true;
    qsizetype characters = 0;
    // Only bytes that are not continuation bytes (10xxxxxx) are counted, once per character: "中文"
    // is 6 bytes but 2 characters.
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++characters;
    }
    return characters <= field.width || refuse(reason, tooWide(field));
}

bool convert(const Field& field, const QString& text, QVariant* value, QString* reason)
{
    const QString trimmed = text.trimmed();
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        if (field.width > 0 && characterCount(text) > field.width)
            return refuse(reason, tooWide(field));
        *value = text;
        return true;
    case FieldType::Integer: {
        if (trimmed.isEmpty()) {
            *value = QVariant();
            return true;
        }
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9e15)
            return refuse(reason, QStringLiteral("“%1”不是整数").arg(text));
        *value = static_cast<qint64>(number);
        return true;
    }
    case FieldType::Real: {
        if (trimmed.isEmpty()) {
            *value = QVariant();
            return true;
        }
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return refuse(reason, QStringLiteral("“%1”不是数值").arg(text));
        *value = number;
        return true;
    }
    case FieldType::Bool: {
        // Matched after lower-casing, so "YES" is true. A blank cell matches the empty entry of no
        // and gives false; any other word, such as "2", is refused.
        static const QStringList yes{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("是"), QStringLiteral("yes")};
        static const QStringList no{QString(), QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("否"), QStringLiteral("no")};
        if (yes.contains(trimmed.toLower()) || no.contains(trimmed.toLower())) {
            *value = yes.contains(trimmed.toLower());
            return true;
        }
        return refuse(reason, QStringLiteral("“%1”不是“是”或“否”").arg(text));
    }
    case FieldType::DateTime: {
        if (trimmed.isEmpty()) {
            *value = DateText::kNoDate;
            return true;
        }
        const QString stored = storedDate(trimmed);
        if (stored.isEmpty())
            return refuse(reason, QStringLiteral("“%1”不是日期").arg(text));
        *value = stored;
        return true;
    }
    // Blob, and any type the switch does not list, ends in the refusal below.
    case FieldType::Blob:
        break;
    }
    return refuse(reason, QStringLiteral("不能导入"));
}

QString shownText(const Field& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (field.type) {
    case FieldType::Real: {
        const double number = value.toDouble();
        // Whole numbers below 1e15 show without a decimal point: 12.0 gives "12". Other numbers
        // use 15 significant digits, so 0.1+0.2 shows "0.3" and 1e20 shows "1e+20".
        if (number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 15);
    }
    case FieldType::Bool:
        // Shown as "1" and "0", which convert reads back as the same values.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::DateTime:
        return DateText::shown(value.toString());
    default:
        return value.toString();
    }
}

}
