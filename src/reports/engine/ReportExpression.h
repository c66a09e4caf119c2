#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class RowSource;

// The expressions of report texts. A text holds literal parts and
// expressions in square brackets ("[[" is a literal "["):
//   [frxDM.F_code]  [frxDM."F_code"]   a field of a data source
//   [sCurKHname]  [memoDate]            a report variable
//   [Date]  [Time]  [Page]  [TotalPages]  [Line]   date, time, page number,
//                                        page count, row number in its data band
//   [SUM(frxDM.F_DAnum)]  [COUNT(frxDM)] a sum or count over the rows of the
//                                        group, page or report (by the band)
// A display format may follow a bar: [Date|yyyy年mm月dd日], [SUM(frxDM.F_DAnum)|#,##0].
struct ReportExpression {
    enum class Kind { Field, Variable, Date, Time, Page, TotalPages, Line, Sum, Count };
    Kind kind = Kind::Variable;
    QString source;  // Field, Sum, Count
    QString field;   // Field, Sum
    QString name;    // Variable
    QString format;

    // Filled when a report is prepared.
    const RowSource* rows = nullptr;
    int fieldIndex = -1;
    int aggregate = -1;

    bool isAggregate() const { return kind == Kind::Sum || kind == Kind::Count; }
    // The text between the brackets; false when it is not an expression.
    static bool parse(const QString& text, ReportExpression* expression);
};

// A text split into literal parts and expressions.
struct CompiledText {
    struct Part {
        QString literal;
        int expression = -1; // index into expressions, or -1 for a literal
    };
    QVector<Part> parts;
    QVector<ReportExpression> expressions;

    // Text items: literal text with [expressions]. Value items (picture, check
    // box, barcode) may hold a bare expression without brackets.
    static CompiledText compile(const QString& text);
    static CompiledText compileValue(const QString& text);
    bool isSingleExpression() const { return parts.size() == 1 && parts[0].expression >= 0; }
};

// What an expression is evaluated against: the report being prepared.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    virtual QVariant fieldValue(const ReportExpression& expression) const = 0;
    virtual QString variable(const QString& name) const = 0;
    virtual int page() const = 0;
    virtual int line() const = 0;
    virtual double aggregate(int index) const = 0;
};

namespace ReportEvaluation {

// Stands for the page count in prepared text until the count is known.
inline constexpr QChar kTotalPagesMark = QChar(0xE000);

QVariant value(const ReportExpression& expression, const ExpressionScope& scope);
QString text(const ReportExpression& expression, const ExpressionScope& scope);
QString text(const CompiledText& compiled, const ExpressionScope& scope);

// A value as a report shows it: dates before 1901-08-14 blank, numbers in
// their shortest form, the display format applied when one is given.
QString formatted(const QVariant& value, const QString& format);
// Truthy for a check box: true, non-zero numbers, "true", "yes", "是", "1".
bool isChecked(const QVariant& value);

}
