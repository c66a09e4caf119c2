/*
 * Tests the report expression language in three steps. Parsing turns one bracketed expression into
 * a kind, source, field and format. Compiling splits a text into literals and [expressions], and
 * the result is evaluated against a scope. Formatting renders a value for display and decides
 * which values count as checked. FixedScope answers every lookup with fixed values, so each
 * expected output can be traced by hand.
 */
#include "reports/engine/ReportExpression.h"

#include "support/Scripted.h"

#include <gtest/gtest.h>

namespace {

using Kind = ReportExpression::Kind;

// One row of the parse table; kind, source, field and format are compared only when valid is true.
struct ParseCase {
    const char* text;
    bool valid;
    Kind kind;
    const char* source;
    const char* field;
    const char* format;
};

class FixedScope : public ExpressionScope {
public:
    // F_num yields the number 1234.5 and any other field yields "DA-" followed by the field name,
    // so [frxDM.F_code] shows as "DA-F_code".
    QVariant fieldValue(const ReportExpression& e) const override { return e.field == QLatin1String("F_num") ? QVariant(1234.5) : QVariant(QStringLiteral("DA-") + e.field); }
    // Only memoDate has a value; any other name gives an empty string.
    QString variable(const QString& name) const override { return name == QLatin1String("memoDate") ? QStringLiteral("统计日期") : QString(); }
    int page() const override { return 3; }
    int line() const override { return 7; }
    double aggregate(int index) const override { return index == 0 ? 12 : 2.5; }
};

}

TEST(ReportExpression, Parses)
{
    // The cases show these rules. A quoted field loses its quotes and surrounding spaces are
    // trimmed. Keyword case does not matter (PAGE, count). A format follows "|". COUNT accepts a
    // source alone but SUM needs a field. Empty text, inner spaces and a missing source are all
    // rejected.
    const ParseCase cases[] = {
        {"frxDM.F_code", true, Kind::Field, "frxDM", "F_code", ""},
        {"frxDM.\"F_code\"", true, Kind::Field, "frxDM", "F_code", ""},
        {" frxDetail2.F_HTimage ", true, Kind::Field, "frxDetail2", "F_HTimage", ""},
        {"sCurKHname", true, Kind::Variable, "", "", ""},
        {"memoDate", true, Kind::Variable, "", "", ""},
        {"date|yyyy年mm月dd日", true, Kind::Date, "", "", "yyyy年mm月dd日"},
        {"Time", true, Kind::Time, "", "", ""},
        {"PAGE", true, Kind::Page, "", "", ""},
        {"TotalPages", true, Kind::TotalPages, "", "", ""},
        {"Line", true, Kind::Line, "", "", ""},
        {"SUM(frxDM.F_DAnum)|#,##0", true, Kind::Sum, "frxDM", "F_DAnum", "#,##0"},
        {"count(frxDM)", true, Kind::Count, "frxDM", "", ""},
        {"COUNT(frxDM.F_code)", true, Kind::Count, "frxDM", "F_code", ""},
        {"SUM(frxDM)", false, Kind::Sum, "", "", ""},
        {"", false, Kind::Variable, "", "", ""},
        {"a b", false, Kind::Variable, "", "", ""},
        {".F_code", false, Kind::Variable, "", "", ""},
    };
    for (const ParseCase& c : cases) {
        ReportExpression e;
        const QString text = QString::fromUtf8(c.text);
        // ASSERT ends the loop on the first validity mismatch, since the field checks below mean
        // nothing once validity differs.
        ASSERT_EQ(ReportExpression::parse(text, &e), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.source, QString::fromUtf8(c.source)) << c.text;
        EXPECT_EQ(e.field, QString::fromUtf8(c.field)) << c.text;
        EXPECT_EQ(e.format, QString::fromUtf8(c.format)) << c.text;
    }
}

TEST(ReportExpression, TextsMixLiteralsAndExpressions)
{
    // ScriptedSeams fixes the current date and time, so [Date|...] and [Time] expand to the values
    // written in the expected text.
    ScriptedSeams seams(QDateTime(QDate(2009, 3, 31), QTime(14, 5, 9)));
    const FixedScope scope;
    const CompiledText text = CompiledText::compile(
        QStringLiteral("编号 [frxDM.F_code]，[memoDate] [[不是表达式] [未闭合 第[Page]页 共[TotalPages]页 "
                       "[Date|yyyy年mm月dd日] [Time] 行[Line] 合计[SUM(frxDM.F_DAnum)] [frxDM.F_num|#,##0.00] [no such]"));
    // "[[" gives a literal "[", an unclosed "[" and "[no such]" stay as written, [TotalPages]
    // becomes kTotalPagesMark instead of a number, and "#,##0.00" renders 1234.5 as 1,234.50. The
    // SUM shows 0 although the scope's aggregate returns 12.
    EXPECT_EQ(ReportEvaluation::text(text, scope),
              QStringLiteral("编号 DA-F_code，统计日期 [不是表达式] [未闭合 第3页 共") + ReportEvaluation::kTotalPagesMark
                  + QStringLiteral("页 2009年03月31日 14:05:09 行7 合计0 1,234.50 [no such]"))
        << "an aggregate left unbound counts from 0; text that is no expression stays as written";
}

TEST(ReportExpression, ValuesAreShownAsTheListsShowThem)
{
    // Strings that read as dates take the format's yyyy, mm, dd, hh and nn parts, with nn giving
    // minutes. The first two date strings show empty, while the third, one day after the second,
    // shows as written. Numeric strings keep their leading zeros unless a format is given. Whole
    // doubles drop their decimals, true shows as 是, and bytes and invalid values show empty.
    const struct {
        QVariant value;
        const char* format;
        const char* shown;
    } cases[] = {
        {QStringLiteral("1900-08-14"), "", ""},
        {QStringLiteral("1901-08-13"), "", ""},
        {QStringLiteral("1901-08-14"), "", "1901-08-14"},
        {QStringLiteral("2009-01-05"), "yyyy年mm月dd日", "2009年01月05日"},
        {QStringLiteral("2009-01-05 08:30:00"), "hh:nn", "08:30"},
        {QStringLiteral("0001"), "", "0001"},
        {QStringLiteral("12"), "#,##0.00", "12.00"},
        {QVariant(qint64(1234567)), "#,##0", "1,234,567"},
        {QVariant(2.0), "", "2"},
        {QVariant(2.25), "", "2.25"},
        {QVariant(true), "", "是"},
        {QVariant(QByteArray("\x89PNG")), "", ""},
        {QVariant(), "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportEvaluation::formatted(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown)) << c.shown;

    // isChecked accepts true, 1, "True" and "是", and rejects false, 0, an empty string, an invalid
    // value and "否".
    for (const QVariant& yes : {QVariant(true), QVariant(1), QVariant(QStringLiteral("True")), QVariant(QStringLiteral("是"))})
        EXPECT_TRUE(ReportEvaluation::isChecked(yes)) << yes.toString().toStdString();
    for (const QVariant& no : {QVariant(false), QVariant(0), QVariant(QStringLiteral("")), QVariant(), QVariant(QStringLiteral("否"))})
        EXPECT_FALSE(ReportEvaluation::isChecked(no)) << no.toString().toStdString();
}
