/*
 * Lays a template out on pages over its data sources. The constructor compiles each text and value
 * item, and each group header condition, only once. It binds their fields to row sources and
 * registers aggregates with a scope taken from the band kind. prepareMore then runs the step()
 * state machine (Begin, Sections, Summary, Done) until enough pages are complete. Sections walk
 * their rows, detect group changes by evaluating conditions again, print footers and headers, and
 * lay out data rows in one or several columns. m_rowOf tells fieldValue which row of each source
 * the expressions read at each moment.
 */
#include "reports/engine/ReportPreparer.h"

#include "platform/ProgramFolder.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/RowSource.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Tolerance so that a band which exactly fills the remaining space is not pushed to the next page
// by rounding.
constexpr double kEpsilon = 1e-6;

// Group footers total over their group, and page headers and footers over the page. Every other
// band, including data and group headers, totals over the whole report.
ReportAggregates::Scope scopeOf(BandKind kind)
{
    switch (kind) {
    case BandKind::GroupFooter: return ReportAggregates::Scope::Group;
    case BandKind::PageHeader:
    case BandKind::PageFooter: return ReportAggregates::Scope::Page;
    default: return ReportAggregates::Scope::Report;
    }
}

bool isValueItem(ItemKind kind)
{
    return kind == ItemKind::Picture || kind == ItemKind::CheckBox || kind == ItemKind::Barcode;
}

}

ReportPreparer::ReportPreparer(std::shared_ptr<const ReportTemplate> report, const ReportSources& sources,
                               const ReportVariableProvider* variables)
    : m_report(std::move(report)), m_sources(sources), m_variables(variables), m_structure(*m_report),
      m_result(std::make_shared<PreparedReport>(m_report))
{
    for (const ReportBand& band : m_report->bands) {
        // A group footer is tied to its group header so that its aggregates restart with each
        // group.
        const ReportBand* group = band.kind == BandKind::GroupFooter ? m_structure.groupOf(&band) : nullptr;
        for (const ReportItem& item : band.items) {
            // Lines, frames and charts compile nothing; charts read their source directly in
            // chartOf.
            if (item.kind != ItemKind::Text && !isValueItem(item.kind))
                continue;
            // Text mixes literal text with [expressions]. Value items compile the whole string as
            // one expression.
            CompiledText text = item.kind == ItemKind::Text ? CompiledText::compile(item.text)
                                                            : CompiledText::compileValue(item.text);
            bindExpressions(text, scopeOf(band.kind), group);
            // Keyed by the item's address, which stays fixed because m_report holds the template
            // for the preparer's lifetime.
            m_texts.insert(&item, text);
        }
        if (band.kind == BandKind::GroupHeader) {
            CompiledText condition = CompiledText::compileValue(band.condition);
            // Conditions use report scope with no group, since they are evaluated and not
            // totalled.
            bindExpressions(condition, ReportAggregates::Scope::Report, nullptr);
            m_conditions.insert(&band, condition);
        }
    }
}

ReportPreparer::~ReportPreparer() = default;

void ReportPreparer::bindExpressions(CompiledText& compiled, ReportAggregates::Scope scope, const ReportBand* group)
{
    for (ReportExpression& expression : compiled.expressions) {
        bind(expression);
        if (expression.isAggregate())
            expression.aggregate = m_aggregates.add(expression, scope, group);
    }
}

void ReportPreparer::bind(ReportExpression& expression) const
{
    // Expressions without a source stay unbound; fieldValue then returns an empty value for them.
    if (expression.source.isEmpty())
        return;
    expression.rows = m_sources.find(expression.source);
    // fieldIndex is set only when the source exists and a field is named. Otherwise it keeps its
    // unbound value.
    if (expression.rows && !expression.field.isEmpty())
        expression.fieldIndex = expression.rows->fieldIndex(expression.field);
}

const CompiledText& ReportPreparer::compiled(const ReportItem& item) const
{
    // Items with no compiled text, such as lines, frames and charts, share one empty instance.
    static const CompiledText none;
    const auto found = m_texts.constFind(&item);
    return found == m_texts.constEnd() ? none : *found;
}

// ------------------------------------------------------------ stepping

int ReportPreparer::completedPages() const
{
    // The last page can still grow until the report is finished. With 3 pages begun and work left,
    // 2 are complete.
    return isFinished() ? m_result->pageCount() : std::max(0, m_result->pageCount() - 1);
}

bool ReportPreparer::prepareMore(int pages)
{
    // The target is relative to the pages complete now. One step lays out at most a page of rows,
    // so the loop stops soon after reaching it.
    const int target = completedPages() + pages;
    while (!isFinished() && completedPages() < target)
        step();
    return !isFinished();
}

void ReportPreparer::step()
{
    switch (m_stage) {
    case Stage::Begin:
        // startPage prints the page headers first, so the titles land below them.
        startPage();
        for (const ReportBand* band : m_structure.reportTitles)
            printBand(band);
        m_stage = Stage::Sections;
        break;
    case Stage::Sections:
        // Once the last section has ended, the next step moves on to the summary.
        if (m_section < m_structure.sections.size())
            stepSection();
        else
            m_stage = Stage::Summary;
        break;
    case Stage::Summary:
        // Closes a partly filled multi-column line so that the summary starts below it.
        closeColumnLine();
        for (const ReportBand* band : m_structure.summaries)
            printBand(band);
        // The last page's footers are placed before setFinished, so completedPages then counts
        // that page.
        endPage();
        m_result->setFinished();
        m_stage = Stage::Done;
        break;
    case Stage::Done:
        break;
    }
}

void ReportPreparer::stepSection()
{
    const ReportSection& section = m_structure.sections[m_section];
    if (!m_sectionBegun) {
        beginSection(section);
        // beginSection leaves m_sectionBegun false for a source with no rows, after it has already
        // advanced m_section.
        if (!m_sectionBegun)
            return;
    }
    // Up to one page worth of rows per step keeps the preview responsive.
    const int pageAtStart = m_result->pageCount();
    // Stops as soon as a row opens a new page; the remaining rows wait for the next step.
    while (m_row < m_rowCount && m_result->pageCount() == pageAtStart) {
        int changed = 0;
        const bool first = m_row == 0;
        // The first row has no earlier group to close, so no footers print and every header prints
        // from level 0.
        if (!first && groupsChange(section, m_row, &changed)) {
            closeColumnLine();
            // Points the source back at the previous row so the closing footers read the last row
            // of their group. For example, if rows 0–4 are group A and row 5 starts B, the footers
            // read row 4.
            m_rowOf.insert(m_rows, m_row - 1);
            // Footers close from the innermost level out to the changed level. With 3 levels and a
            // change at level 1, footer 2 prints, then footer 1.
            for (int level = section.groupHeaders.size() - 1; level >= changed; --level) {
                if (section.groupFooters[level])
                    printBand(section.groupFooters[level]);
            }
        }
        // Makes the current row the one that headers and data read again.
        m_rowOf.insert(m_rows, m_row);
        // changed equals the number of headers when nothing changed, so then no header prints.
        if (first || changed < section.groupHeaders.size()) {
            for (int level = first ? 0 : changed; level < section.groupHeaders.size(); ++level) {
                const ReportBand* header = section.groupHeaders[level];
                // Stores the new value for groupsChange to compare against on the next row.
                m_groupValues[level] = ReportEvaluation::text(m_conditions.value(header), *this);
                closeColumnLine();
                // Breaks the page only when the page already has body and this is not the first
                // row, which avoids an empty page.
                if (header->startNewPage && !first && m_pageHasBody) {
                    endPage();
                    startPage();
                }
                // Group totals restart before the header prints, so the header and footer cover
                // the same rows.
                m_aggregates.groupStarted(header);
                printBand(header);
            }
        }
        // Rows count from 1 within the section, as line() reports them.
        ++m_line;
        printDataRow(section);
        m_aggregates.rowPrinted(m_rows, m_row);
        ++m_row;
    }
    // The section can end in the same step as its last row.
    if (m_row >= m_rowCount)
        endSection(section);
}

void ReportPreparer::beginSection(const ReportSection& section)
{
    const QString& source = section.data->source;
    m_rows = source.isEmpty() ? nullptr : m_sources.find(source);
    // With no source name the band prints once, with m_rows null. A source name that is not found
    // gives 0 rows, and the section is skipped.
    m_rowCount = source.isEmpty() ? 1 : (m_rows ? m_rows->rowCount() : 0);
    m_row = 0;
    m_line = 0;
    if (m_rowCount == 0) {
        ++m_section;
        return;
    }
    m_sectionBegun = true;
    // Group values are reset to empty strings; the first row prints every header whatever they
    // hold.
    m_groupValues = QStringList(section.groupHeaders.size(), QString());
    closeColumnLine();
    // Set so that startPage repeats this section's column header on later pages.
    m_active = &section;
    if (section.columnHeader)
        printBand(section.columnHeader);
}

void ReportPreparer::endSection(const ReportSection& section)
{
    closeColumnLine();
    // Footers at the end of the section read the last row.
    if (m_rows)
        m_rowOf.insert(m_rows, m_rowCount - 1);
    for (int level = section.groupHeaders.size() - 1; level >= 0; --level) {
        if (section.groupFooters[level])
            printBand(section.groupFooters[level]);
    }
    m_active = nullptr;
    m_sectionBegun = false;
    ++m_section;
}

bool ReportPreparer::groupsChange(const ReportSection& section, int row, int* firstChanged)
{
    // Points the source at the row being tested so the conditions evaluate against it.
    m_rowOf.insert(m_rows, row);
    for (int level = 0; level < section.groupHeaders.size(); ++level) {
        const QString value = ReportEvaluation::text(m_conditions.value(section.groupHeaders[level]), *this);
        // Outermost level first. The first level that differs is reported, and every deeper level
        // counts as changed too.
        if (value != m_groupValues[level]) {
            *firstChanged = level;
            return true;
        }
    }
    *firstChanged = section.groupHeaders.size();
    return false;
}

// ------------------------------------------------------------ pages

void ReportPreparer::startPage()
{
    m_result->addPage();
    m_aggregates.pageStarted();
    const QRectF printable = m_report->page.printableRect();
    m_y = printable.top();
    m_bottom = printable.bottom();
    // Room for the page footers is kept at the bottom. For A4 portrait with margins of 10 the
    // bottom is 287; a 15 mm footer brings m_bottom to 272.
    for (const ReportBand* footer : m_structure.pageFooters)
        m_bottom -= footer->height;
    for (const ReportBand* band : m_structure.pageHeaders)
        printBand(band);
    if (m_active && m_active->columnHeader)
        printBand(m_active->columnHeader);
    // Headers do not count as body, so ensureSpace never breaks a page that holds only headers.
    m_pageHasBody = false;
}

void ReportPreparer::endPage()
{
    // Footers stack downward from m_bottom in order, filling the room startPage kept for them.
    double y = m_bottom;
    const double left = m_report->page.printableRect().left();
    for (const ReportBand* band : m_structure.pageFooters) {
        QVector<PreparedItem> items;
        bandHeight(band, items);
        placeItems(items, left, y);
        y += band->height;
    }
}

void ReportPreparer::ensureSpace(double height)
{
    // A page without body never breaks, so a band taller than the page still prints once instead
    // of breaking pages endlessly.
    if (m_pageHasBody && m_y + height > m_bottom + kEpsilon) {
        endPage();
        startPage();
    }
}

// ------------------------------------------------------------ bands

void ReportPreparer::printBand(const ReportBand* band)
{
    QVector<PreparedItem> items;
    double height = bandHeight(band, items);
    const int page = m_result->pageCount();
    ensureSpace(height);
    // After a break, the band is evaluated again because page numbers and page totals have
    // changed.
    if (m_result->pageCount() != page) { // evaluated again for the new page
        items.clear();
        height = bandHeight(band, items);
    }
    placeItems(items, m_report->page.printableRect().left(), m_y);
    m_y += height;
    m_pageHasBody = true;
}

void ReportPreparer::printDataRow(const ReportSection& section)
{
    const ReportBand* band = section.data;
    if (band->columns <= 1) {
        printBand(band);
        return;
    }
    QVector<PreparedItem> items;
    double height = bandHeight(band, items);
    // Only the first column of a line checks for space; later columns share the line's y.
    if (m_column == 0) {
        const int page = m_result->pageCount();
        ensureSpace(height);
        if (m_result->pageCount() != page) {
            items.clear();
            height = bandHeight(band, items);
        }
    }
    const QRectF printable = m_report->page.printableRect();
    // For example, with a printable width of 190 and 3 columns, column 1 starts at left + 63.33.
    placeItems(items, printable.left() + m_column * printable.width() / band->columns, m_y);
    // The tallest band in the line decides how far closeColumnLine moves y.
    m_lineHeight = std::max(m_lineHeight, height);
    m_pageHasBody = true;
    if (++m_column >= band->columns)
        closeColumnLine();
}

void ReportPreparer::closeColumnLine()
{
    if (m_column == 0)
        return;
    m_y += m_lineHeight;
    m_column = 0;
    m_lineHeight = 0;
}

void ReportPreparer::placeItems(QVector<PreparedItem>& items, double x, double y)
{
    PreparedPage& page = m_result->lastPage();
    for (PreparedItem& item : items) {
        // Shifts band-relative rectangles to page millimetres.
        item.rect.translate(x, y);
        page.items.append(std::move(item));
    }
}

double ReportPreparer::bandHeight(const ReportBand* band, QVector<PreparedItem>& items)
{
    double height = band->height;
    items.reserve(band->items.size());
    for (const ReportItem& item : band->items) {
        items.append(prepareItem(item));
        if (item.stretch && item.kind == ItemKind::Text)
            height = std::max(height, item.rect.top() + ReportFonts::textHeight(item, items.last().text));
    }
    for (PreparedItem& prepared : items) {
        // Every stretching item, of any kind, then reaches the band's final bottom.
        if (prepared.item->stretch)
            prepared.rect.setBottom(height);
    }
    return height;
}

PreparedItem ReportPreparer::prepareItem(const ReportItem& item)
{
    PreparedItem prepared;
    prepared.item = &item;
    prepared.rect = item.rect;
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Barcode:
        prepared.text = ReportEvaluation::text(compiled(item), *this);
        break;
    case ItemKind::CheckBox: {
        const CompiledText& text = compiled(item);
        // A single expression is tested on its raw value; anything else is tested on the text it
        // produces.
        prepared.checked = text.isSingleExpression()
            ? ReportEvaluation::isChecked(ReportEvaluation::value(text.expressions[0], *this))
            : ReportEvaluation::isChecked(ReportEvaluation::text(text, *this));
        break;
    }
    case ItemKind::Picture: {
        const CompiledText& text = compiled(item);
        if (text.isSingleExpression()) {
            const QVariant value = ReportEvaluation::value(text.expressions[0], *this);
            // Only byte arrays are decoded to an image; other value types leave the picture null.
            if (value.typeId() == QMetaType::QByteArray)
                prepared.picture = QImage::fromData(value.toByteArray());
        } else if (!item.file.isEmpty()) {
            // A file image is loaded once and then cached by file name for the preparer's
            // lifetime. A relative path is resolved in the program folder.
            auto found = m_files.find(item.file);
            if (found == m_files.end()) {
                const QString path = QFileInfo(item.file).isAbsolute() ? item.file : ProgramFolder::file(item.file);
                found = m_files.insert(item.file, QImage(path));
            }
            prepared.picture = *found;
        }
        break;
    }
    case ItemKind::Chart:
        // Shared, so copies of the prepared item point to one list of entries.
        prepared.chart = std::make_shared<const QVector<ChartEntry>>(chartOf(item));
        break;
    case ItemKind::Line:
    case ItemKind::Frame:
        break;
    }
    return prepared;
}

QVector<ChartEntry> ReportPreparer::chartOf(const ReportItem& item) const
{
    QVector<ChartEntry> entries;
    const RowSource* rows = m_sources.find(item.chartSource);
    if (!rows)
        return entries;
    const int label = rows->fieldIndex(item.labelField);
    const int value = rows->fieldIndex(item.valueField);
    // Without a value field the chart has no entries. Without a label field each entry has an
    // empty label.
    if (value < 0)
        return entries;
    for (int row = 0; row < rows->rowCount(); ++row) {
        entries << ChartEntry{label >= 0 ? ReportEvaluation::formatted(rows->value(row, label), QString()) : QString(),
                              rows->value(row, value).toDouble()};
    }
    return entries;
}

// ------------------------------------------------------------ expressions

QVariant ReportPreparer::fieldValue(const ReportExpression& expression) const
{
    const RowSource* rows = expression.rows;
    if (!rows || expression.fieldIndex < 0)
        return {};
    // Uses the row set in m_rowOf for this source, or else the source's current row. A row out of
    // range gives an empty value.
    const int row = m_rowOf.value(rows, rows->currentRow());
    if (row < 0 || row >= rows->rowCount())
        return {};
    return rows->value(row, expression.fieldIndex);
}

QString ReportPreparer::variable(const QString& name) const
{
    // A value from the provider overrides the template's stored value. With no provider value and
    // no stored variable, the result is empty.
    if (m_variables) {
        if (const std::optional<QString> value = m_variables->reportVariable(name))
            return *value;
    }
    const ReportVariable* stored = m_report->findVariable(name);
    return stored ? stored->value : QString();
}
