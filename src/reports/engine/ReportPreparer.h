#pragma once

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportAggregates.h"
#include "reports/engine/ReportExpression.h"
#include "reports/engine/ReportSources.h"
#include "reports/engine/ReportStructure.h"

#include <QHash>

#include <memory>

// Lays a template out on pages over its data sources, a few pages at a time
// so that a preview can show the first pages while the rest are prepared.
// The page header starts every page, the report title follows it on the
// first; each master data band prints its rows, preceded by its column header
// (again on every new page) and its group headers, followed by its group
// footers; the summary follows the last section; the page footer ends every
// page at its bottom.
class ReportPreparer : private ExpressionScope {
public:
    ReportPreparer(std::shared_ptr<const ReportTemplate> report, const ReportSources& sources,
                   const ReportVariableProvider* variables = nullptr);
    ~ReportPreparer() override;

    // Prepares until `pages` more pages are complete or the report is done;
    // returns false once the report is done.
    bool prepareMore(int pages);
    void prepareAll() { while (prepareMore(1000)) {} }
    bool isFinished() const { return m_stage == Stage::Done; }
    // Pages that will not change any more (all of them once finished).
    int completedPages() const;

    const PreparedReport& result() const { return *m_result; }
    std::shared_ptr<PreparedReport> sharedResult() const { return m_result; }

private:
    enum class Stage { Begin, Sections, Summary, Done };

    void step();
    void stepSection();
    void beginSection(const ReportSection& section);
    void endSection(const ReportSection& section);
    bool groupsChange(const ReportSection& section, int row, int* firstChanged);

    void startPage();
    void endPage();
    void ensureSpace(double height);
    void printBand(const ReportBand* band);
    void placeItems(QVector<PreparedItem>& items, double x, double y);
    void printDataRow(const ReportSection& section);
    void closeColumnLine();
    double bandHeight(const ReportBand* band, QVector<PreparedItem>& items);
    PreparedItem prepareItem(const ReportItem& item);
    QVector<ChartEntry> chartOf(const ReportItem& item) const;

    void bindExpressions(CompiledText& compiled, ReportAggregates::Scope scope, const ReportBand* group);
    void bind(ReportExpression& expression) const;
    const CompiledText& compiled(const ReportItem& item) const;

    // ExpressionScope
    QVariant fieldValue(const ReportExpression& expression) const override;
    QString variable(const QString& name) const override;
    int page() const override { return m_result->pageCount(); }
    int line() const override { return m_line; }
    double aggregate(int index) const override { return m_aggregates.value(index); }

    std::shared_ptr<const ReportTemplate> m_report;
    const ReportSources& m_sources;
    const ReportVariableProvider* m_variables;
    ReportStructure m_structure;
    std::shared_ptr<PreparedReport> m_result;
    ReportAggregates m_aggregates;
    QHash<const ReportItem*, CompiledText> m_texts;
    QHash<const ReportBand*, CompiledText> m_conditions;
    QHash<const RowSource*, int> m_rowOf;
    QHash<QString, QImage> m_files;

    Stage m_stage = Stage::Begin;
    int m_section = 0;
    int m_row = 0;
    bool m_sectionBegun = false;
    const RowSource* m_rows = nullptr;      // rows of the section in progress
    int m_rowCount = 0;
    const ReportSection* m_active = nullptr; // section whose column header repeats
    QStringList m_groupValues;
    int m_line = 0;
    int m_column = 0;         // next column of a multi-column data band
    double m_lineHeight = 0;  // tallest band of the open column line
    double m_y = 0;           // next free position on the page, mm
    double m_bottom = 0;      // where the page footers start
    bool m_pageHasBody = false;
};
