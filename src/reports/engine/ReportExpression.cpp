/*
 * Parses the text inside brackets into a ReportExpression and compiles report texts into literal
 * and expression parts, then evaluates them against an ExpressionScope. Parsing tries an aggregate
 * call first, then a source.field pair, then a bare name, which becomes a built-in or a variable.
 * Compiling keeps any bracket that does not hold a valid expression as literal text. Evaluation
 * takes fields, variables, page, line and aggregate totals from the scope, and dates and times
 * from the clock, then formats the value.
 */
#include "reports/engine/ReportExpression.h"

#include "db/DateText.h"
#include "platform/Clock.h"
#include "db/DisplayFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Removes one pair of surrounding quotes after trimming: ` "F_code" ` gives F_code. A lone quote
// is kept.
QString unquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return name;
}

// A name is word characters and CJK ideographs only. Dots, blanks, quotes and parentheses all
// fail.
bool isName(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[\\w\\x{4e00}-\\x{9fff}]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

// "frxDM.F_code" or frxDM."F_code" into its two names.
bool splitField(const QString& text, QString* source, QString* field)
{
    // Splits at the first dot, and a leading or missing dot means no field. Only the source must
    // be a name, so "a.b.c" gives source "a" and field "b.c".
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    *source = text.left(dot).trimmed();
    *field = unquoted(text.mid(dot + 1));
    return isName(*source) && !field->isEmpty();
}

// Built-in names, matched without case after a text has parsed as a name.
struct Builtin {
    const char* name;
    ReportExpression::Kind kind;
};
constexpr Builtin kBuiltins[] = {
    {"Date", ReportExpression::Kind::Date}, {"Time", ReportExpression::Kind::Time},
    {"Page", ReportExpression::Kind::Page}, {"TotalPages", ReportExpression::Kind::TotalPages},
    {"Line", ReportExpression::Kind::Line},
};

// The whole text must be the call, and the name is matched without case. SUM needs source.field.
// COUNT also accepts a bare source name, so "count( frxDM )" counts rows of frxDM.
bool parseAggregate(const QString& text, ReportExpression* expression)
{
    static const QRegularExpression call(QStringLiteral("^(SUM|COUNT)\\s*\\((.*)\\)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = call.match(text);
    if (!match.hasMatch())
        return false;
    const QString argument = match.captured(2).trimmed();
    if (match.captured(1).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0) {
        expression->kind = ReportExpression::Kind::Sum;
        return splitField(argument, &expression->source, &expression->field);
    }
    expression->kind = ReportExpression::Kind::Count;
    if (splitField(argument, &expression->source, &expression->field))
        return true;
    expression->source = argument;
    return isName(argument);
}

// A date-like text is yyyy-mm-dd or yyyy-mm-dd hh:mm:ss: ten or nineteen characters, dashes at 4
// and 7, and a leading digit.
bool isDateText(const QString& text)
{
    return (text.size() == 10 || text.size() == 19) && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')
        && text[0].isDigit();
}

// Whole numbers below 1e15 print without a decimal part, so 12.0 gives "12". The bound keeps the
// cast within qint64. Other numbers use 15 significant digits, so 0.1 gives "0.1".
QString shortestNumber(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

}

// Everything after the first bar is the format, untrimmed: "SUM(frxDM.F_DAnum)|#,##0" gives body
// "SUM(frxDM.F_DAnum)" and format "#,##0". The caller's expression is written only on success.
bool ReportExpression::parse(const QString& text, ReportExpression* expression)
{
    ReportExpression result;
    QString body = text;
    const qsizetype bar = body.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        result.format = body.mid(bar + 1);
        body = body.left(bar);
    }
    body = body.trimmed();
    if (body.isEmpty())
        return false;
    bool valid = false;
    if (parseAggregate(body, &result)) {
        valid = true;
    } else if (splitField(body, &result.source, &result.field)) {
        result.kind = Kind::Field;
        valid = true;
    } else if (isName(body)) {
        result.kind = Kind::Variable;
        result.name = body;
        // A built-in keeps its name but takes its own kind, so [page] is the page number and not a
        // variable.
        for (const Builtin& builtin : kBuiltins) {
            if (body.compare(QLatin1String(builtin.name), Qt::CaseInsensitive) == 0)
                result.kind = builtin.kind;
        }
        valid = true;
    }
    if (valid)
        *expression = result;
    return valid;
}

// Scans once and merges consecutive literal characters into one part. "[[" yields "[". A "[" with
// no later "]", or whose contents do not parse, stays literal and scanning goes on after it. For
// example, "Total [Page] of [[x]" gives "Total ", Page, " of [x]".
CompiledText CompiledText::compile(const QString& text)
{
    CompiledText compiled;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            compiled.parts << Part{literal, -1};
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('[')) {
            literal += QLatin1Char('[');
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
        ReportExpression expression;
        if (close < 0 || !ReportExpression::parse(text.mid(i + 1, close - i - 1), &expression)) {
            literal += text[i];
            continue;
        }
        flushLiteral();
        // The part's index is the count before appending, so it points at the expression pushed
        // next.
        compiled.parts << Part{QString(), static_cast<int>(compiled.expressions.size())};
        compiled.expressions << expression;
        // Resumes after the "]", because the loop's increment skips it.
        i = close;
    }
    flushLiteral();
    return compiled;
}

// Value items may hold a bare expression. Any text that has a "[" or does not parse goes through
// compile instead. A bare word such as "abc" parses as a variable name.
CompiledText CompiledText::compileValue(const QString& text)
{
    ReportExpression expression;
    if (text.contains(QLatin1Char('[')) || !ReportExpression::parse(text, &expression))
        return compile(text);
    CompiledText compiled;
    compiled.parts << Part{QString(), 0};
    compiled.expressions << expression;
    return compiled;
}

namespace ReportEvaluation {

// TotalPages yields a marker character to be replaced once the count is known. An aggregate whose
// index is still negative counts as 0.
QVariant value(const ReportExpression& expression, const ExpressionScope& scope)
{
    using Kind = ReportExpression::Kind;
    switch (expression.kind) {
    case Kind::Field:
        return scope.fieldValue(expression);
    case Kind::Variable:
        return scope.variable(expression.name);
    case Kind::Date:
        return clockToday();
    case Kind::Time:
        return clockNow().time();
    case Kind::Page:
        return scope.page();
    case Kind::TotalPages:
        return QString(kTotalPagesMark);
    case Kind::Line:
        return scope.line();
    case Kind::Sum:
    case Kind::Count:
        return expression.aggregate < 0 ? 0.0 : scope.aggregate(expression.aggregate);
    }
    return {};
}

// Date and Time default to yyyy-mm-dd and hh:nn:ss in DisplayFormat's notation. A time is paired
// with today's date to make a date-time.
QString text(const ReportExpression& expression, const ExpressionScope& scope)
{
    using Kind = ReportExpression::Kind;
    const QVariant v = value(expression, scope);
    switch (expression.kind) {
    case Kind::Date:
        return DisplayFormat::dateTime(QDateTime(v.toDate(), QTime(0, 0)),
                                       expression.format.isEmpty() ? QStringLiteral("yyyy-mm-dd") : expression.format);
    case Kind::Time:
        return DisplayFormat::dateTime(QDateTime(clockToday(), v.toTime()),
                                       expression.format.isEmpty() ? QStringLiteral("hh:nn:ss") : expression.format);
    case Kind::TotalPages:
        return v.toString();
    default:
        return formatted(v, expression.format);
    }
}

QString text(const CompiledText& compiled, const ExpressionScope& scope)
{
    QString result;
    for (const CompiledText::Part& part : compiled.parts)
        result += part.expression < 0 ? part.literal : text(compiled.expressions[part.expression], scope);
    return result;
}

// Null, invalid and byte-array values show as empty text. Booleans show as 是 or 否. Numbers use the
// shortest form unless a format is given. Dates go through their text form so the same blanking
// and formatting apply to them.
QString formatted(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid() || value.typeId() == QMetaType::QByteArray)
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return format.isEmpty() ? shortestNumber(value.toDouble()) : DisplayFormat::number(value.toDouble(), format);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return formatted(DateText::fromVariant(value), format);
    default:
        break;
    }
    const QString text = value.toString();
    if (isDateText(text)) {
        // Compared as strings; a date-like text below kFirstShownDate shows blank. A text that
        // does not convert to a date-time is shown unchanged.
        if (text < DateText::kFirstShownDate)
            return {};
        const QDateTime moment = DateText::toDateTime(text);
        return format.isEmpty() || !moment.isValid() ? text : DisplayFormat::dateTime(moment, format);
    }
    // With a format, numeric text is formatted as a number: " 12.5 " with "#,##0.00" goes to
    // DisplayFormat::number(12.5, …).
    if (!format.isEmpty()) {
        bool number = false;
        const double d = text.trimmed().toDouble(&number);
        if (number)
            return DisplayFormat::number(d, format);
    }
    return text;
}

// Non-boolean values are tried as numbers first, so "0" and "0.0" are false and "2" is true.
// Otherwise only true, yes or 是 count, ignoring case, and empty text is false.
bool isChecked(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool number = false;
    const double d = value.toString().trimmed().toDouble(&number);
    if (number)
        return d != 0;
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("yes") || text == QStringLiteral("是");
}

}
