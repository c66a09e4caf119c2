/*
 * Keeps running totals for report aggregates. add registers one accumulator from a parsed
 * expression and returns its index. rowPrinted advances every accumulator bound to that row
 * source, while groupStarted and pageStarted zero the accumulators whose scope starts again. value
 * reads a total back through the index that add returned.
 */
#include "reports/engine/ReportAggregates.h"

#include "reports/engine/ReportExpression.h"
#include "reports/engine/RowSource.h"

int ReportAggregates::add(const ReportExpression& expression, Scope scope, const ReportBand* group)
{
    Accumulator accumulator;
    accumulator.rows = expression.rows;
    accumulator.field = expression.fieldIndex;
    accumulator.count = expression.kind == ReportExpression::Kind::Count;
    accumulator.scope = scope;
    accumulator.group = group;
    m_list << accumulator;
    return m_list.size() - 1;
}

void ReportAggregates::rowPrinted(const RowSource* rows, int row)
{
    for (Accumulator& accumulator : m_list) {
        // A null source matches nothing, not even accumulators that were registered without a
        // source.
        if (accumulator.rows != rows || rows == nullptr)
            continue;
        // A count adds one for every printed row, whatever its field holds.
        if (accumulator.count) {
            accumulator.total += 1;
        } else if (accumulator.field >= 0) {
            bool number = false;
            const double value = rows->value(row, accumulator.field).toDouble(&number);
            if (number)
                accumulator.total += value;
        }
    }
}

void ReportAggregates::groupStarted(const ReportBand* group)
{
    for (Accumulator& accumulator : m_list) {
        if (accumulator.scope == Scope::Group && accumulator.group == group)
            accumulator.total = 0;
    }
}

void ReportAggregates::pageStarted()
{
    for (Accumulator& accumulator : m_list) {
        if (accumulator.scope == Scope::Page)
            accumulator.total = 0;
    }
}
