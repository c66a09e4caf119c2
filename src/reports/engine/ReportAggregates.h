#pragma once

#include <QVector>

class RowSource;
struct ReportBand;
struct ReportExpression;

// The running sums and counts of a report being prepared. Each aggregate
// counts the rows of its source as they are printed and starts again when
// its scope starts again: a group footer's with its group, a page header's
// or footer's with each page; others run over the whole report.
class ReportAggregates {
public:
    enum class Scope { Report, Page, Group };

    // Returns the aggregate's index; `group` is the group header whose new
    // group starts a group-scoped aggregate again.
    int add(const ReportExpression& expression, Scope scope, const ReportBand* group = nullptr);

    void rowPrinted(const RowSource* rows, int row);
    void groupStarted(const ReportBand* group);
    void pageStarted();
    double value(int index) const { return m_list[index].total; }

private:
    struct Accumulator {
        const RowSource* rows = nullptr;
        int field = -1;
        bool count = false;
        Scope scope = Scope::Report;
        const ReportBand* group = nullptr;
        double total = 0;
    };
    QVector<Accumulator> m_list;
};
