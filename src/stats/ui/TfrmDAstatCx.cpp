/*
 * Builds a modal dialog that counts archives by one grouping chosen from a list, between two entry
 * dates, and shows the one result three ways: a grid with summed footers, a pie chart and a
 * horizontal bar chart. A button group switches between them over a stacked widget. All three
 * views and the printed report read the single query m_result. runStatistics refills it from
 * ArchiveStatistics::statement whenever a mode is clicked or activated, a date changes or the
 * query button is pressed. The charts are rebuilt from nothing after each run that returns rows,
 * and emptied when the query fails or returns none.
 */
#include "stats/ui/TfrmDAstatCx.h"

#include "admin/Session.h"
#include "app/AppTexts.h"
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/ReportTexts.h"
#include "reports/ui/DataReports.h"
#include "reports/ui/ListReportVariables.h"
#include "reports/ui/ReportWindows.h"
#include "stats/ArchiveStatistics.h"
#include "stats/StatsTexts.h"
#include "stats/ui/ChartPreview.h"

#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Four status panels. The first three have a fixed width, and the one at kVendorPanel, the last,
// stretches and holds the right-aligned vendor line.
constexpr int kStatusPanels = 4;
constexpr int kVendorPanel = 3;

// Field names of the three summed measures, in the order the pie appends its slices and the bars
// their sets. fillBars pairs them by index with its own titles array, so the two lists must stay
// in the same order.
const char* const kMeasures[] = {"F_num", "F_DAnum", "F_JCnum"};

// Grouping columns are 160 wide. Summed columns are 90 wide, right-aligned and carry a sum footer.
GridColumn column(const char* field, const QString& title, bool sum)
{
    GridColumn column;
    column.fieldName = QLatin1String(field);
    column.title = title;
    column.width = sum ? 90 : 160;
    if (sum) {
        column.footerType = FooterType::Sum;
        column.alignment = Qt::AlignRight;
    }
    return column;
}

// Buttons are not auto-default, so Enter pressed in the dialog, for instance on the mode list,
// does not also click one of them.
QPushButton* plainButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// Takes a share from 0 to 1 and prints one decimal, e.g. 0.1234 gives 12.3%.
QString percentText(double share)
{
    return QString::number(share * 100.0, 'f', 1) + QLatin1Char('%');
}

}

// The result query is created on the data module's connection before any widget that reads it. The
// layout is the header on top, then a splitter with the mode list on the left and the date strip
// over the pages on the right, then the status bar.
TfrmDAstatCx::TfrmDAstatCx(TdmData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_result(data.connection())
{
    setObjectName(QStringLiteral("frmDAstatCx"));
    setWindowTitle(StatsTexts::kStatisticsCaption);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto* body = new QSplitter(Qt::Horizontal, this);
    body->setChildrenCollapsible(false);
    body->addWidget(buildModePage());
    auto* right = new QWidget(body);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(buildStrip());
    rightLayout->addWidget(buildPages(), 1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    layout->addWidget(body, 1);
    layout->addWidget(buildStatusBar());

    // Both dates are set and checked before their changed signals are connected, so filling in the
    // default range does not run a query while the dialog is still being built.
    showMonthUpTo(*m_from, *m_to, clockToday());
    m_from->setChecked(true);
    m_to->setChecked(true);
    m_modes->setCurrentRow(0);
    for (DateBox* box : {m_from, m_to})
        connect(box, &DateBox::changed, this, &TfrmDAstatCx::runStatistics);
    connect(m_modes, &QListWidget::itemClicked, this, &TfrmDAstatCx::runStatistics);
    connect(m_modes, &QListWidget::itemActivated, this, &TfrmDAstatCx::runStatistics); // Enter on a mode
    m_modes->setFocus();
    // The report's row source wraps the same result query under the name frxDM, so a report prints
    // whatever rows the last run left in m_result.
    m_reportRows.setDataSet(&m_result);
    m_report.sources().bind(QStringLiteral("frxDM"), &m_reportRows);
    resize(900, 600);
}

TfrmDAstatCx::~TfrmDAstatCx() = default;

void TfrmDAstatCx::showStatistics(TdmData& data, QWidget* parent)
{
    // The window lives on this stack frame and is destroyed when exec returns after the dialog
    // closes.
    TfrmDAstatCx window(data, parent);
    DispFormPos(&window, 2);
    window.exec();
}

// ---------------------------------------------------------------- layout

QWidget* TfrmDAstatCx::buildHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    auto* row = new QHBoxLayout(header);
    // The title is drawn 18-point, bold and blue. Its button prints the template report, not the
    // page now shown.
    auto* title = new QLabel(StatsTexts::kStatisticsCaption, header);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setPointSize(18);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    title->setPalette(palette);
    row->addWidget(title);
    row->addStretch(1);
    QPushButton* print = plainButton(StatsTexts::kPrint, "btnPrintReport", header);
    row->addWidget(print);
    connect(print, &QPushButton::clicked, this, &TfrmDAstatCx::printReport);
    return header;
}

QWidget* TfrmDAstatCx::buildModePage()
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgMode"));
    m_modes = new QListWidget(pages);
    m_modes->setObjectName(QStringLiteral("lstMode"));
    // One list row per ItemTypes value in enum order, so mode() can turn a row index straight into
    // an ItemType.
    for (int mode = 0; mode < ItemTypes::kCount; ++mode)
        m_modes->addItem(ItemTypes::caption(ItemType(mode)));
    pages->addTab(m_modes, StatsTexts::kModeListTitle);
    pages->setMinimumWidth(140);
    pages->setMaximumWidth(220);
    return pages;
}

QWidget* TfrmDAstatCx::buildStrip()
{
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("queryStrip"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(strip);
    m_from = new DateBox(DateBox::Check::With, strip);
    m_from->setObjectName(QStringLiteral("dtFrom"));
    m_to = new DateBox(DateBox::Check::With, strip);
    m_to->setObjectName(QStringLiteral("dtTo"));
    QPushButton* query = plainButton(StatsTexts::kQuery, "btnQuery", strip);
    QPushButton* print = plainButton(StatsTexts::kPrint, "btnPrint", strip);
    QPushButton* exportButton = plainButton(StatsTexts::kExport, "btnExport", strip);
    row->addWidget(new QLabel(StatsTexts::kEntryDateFrom, strip));
    row->addWidget(m_from);
    row->addWidget(new QLabel(StatsTexts::kTo, strip));
    row->addWidget(m_to);
    row->addWidget(query);
    row->addWidget(print);
    row->addWidget(exportButton);
    row->addStretch(1);
    // Query reruns the count, print outputs whichever page is shown, and export writes the grid.
    connect(query, &QPushButton::clicked, this, &TfrmDAstatCx::runStatistics);
    connect(print, &QPushButton::clicked, this, &TfrmDAstatCx::printShownPage);
    connect(exportButton, &QPushButton::clicked, this, &TfrmDAstatCx::exportList);
    return strip;
}

QChartView* TfrmDAstatCx::makeChartView(const char* name)
{
    auto* chart = new QChart;
    chart->setTitle(StatsTexts::kChartTitle);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto* view = new QChartView(chart, this);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setRubberBand(QChartView::NoRubberBand);
    return view;
}

QWidget* TfrmDAstatCx::buildPages()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    m_pageButtons = new QButtonGroup(this);
    // Page values double as stacked-widget indexes. Each button joins the group with its Page
    // value, and each view is inserted at that same index in order 0, 1, 2, so showPage and
    // shownPage can cast between the two.
    const struct {
        Page page;
        const QString& caption;
        const char* name;
    } pages[] = {{ChartPage, StatsTexts::kChartPage, "btnChartPage"},
                 {ListPage, StatsTexts::kListPage, "btnListPage"},
                 {BarPage, StatsTexts::kBarPage, "btnBarPage"}};
    for (const auto& page : pages) {
        QPushButton* button = plainButton(page.caption, page.name, area);
        button->setCheckable(true);
        m_pageButtons->addButton(button, page.page);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_pages = new QStackedWidget(area);
    m_pie = makeChartView("chartPie");
    m_grid = new DataGrid(m_pages);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setFooterVisible(true);
    // The grid reads m_result directly, so it follows each reopen of the query without a copy.
    m_grid->setDataSet(&m_result);
    m_grid->setColumns({column("F_name", StatsTexts::kItemCategory, false), column("F_num", StatsTexts::kDocuments, true),
                        column("F_DAnum", StatsTexts::kCopies, true), column("F_JCnum", StatsTexts::kLent, true)});
    m_bars = makeChartView("chartBars");
    m_pages->insertWidget(ChartPage, m_pie);
    m_pages->insertWidget(ListPage, m_grid);
    m_pages->insertWidget(BarPage, m_bars);
    layout->addWidget(m_pages, 1);
    connect(m_pageButtons, &QButtonGroup::idClicked, this, [this](int page) { showPage(Page(page)); });
    // The list page is shown first, which also checks its button.
    showPage(ListPage);
    return area;
}

QWidget* TfrmDAstatCx::buildStatusBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("statusBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int i = 0; i < kStatusPanels; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Only the three leading panels get the fixed 100-pixel width and stretch 0. The vendor
        // panel gets stretch 1 and takes the remaining room.
        if (i < kVendorPanel)
            panel->setFixedWidth(100);
        row->addWidget(panel, i < kVendorPanel ? 0 : 1);
        m_panels << panel;
    }
    m_panels[kVendorPanel]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The vendor text is trimmed and given one trailing space, which keeps it off the right edge.
    m_panels[kVendorPanel]->setText(AppTexts::kVendorLine.trimmed() + QLatin1Char(' '));
    return bar;
}

void TfrmDAstatCx::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
    // Checking the group's button keeps the buttons in step when the page is switched from code.
    // The group is exclusive by default, so the other buttons uncheck.
    m_pageButtons->button(page)->setChecked(true);
}

TfrmDAstatCx::Page TfrmDAstatCx::shownPage() const
{
    return Page(m_pages->currentIndex());
}

QString TfrmDAstatCx::statusText(int panel) const
{
    // QVector::value gives a null pointer for an index outside 0..3, and then the text is empty.
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

QChart* TfrmDAstatCx::pieChart() const
{
    return m_pie->chart();
}

QChart* TfrmDAstatCx::barChart() const
{
    return m_bars->chart();
}

// ---------------------------------------------------------------- statistics

ItemType TfrmDAstatCx::mode() const
{
    // No current row (-1) counts as the first mode.
    return ItemType(qMax(0, m_modes->currentRow()));
}

void TfrmDAstatCx::runStatistics()
{
    // Selecting row 0 when nothing is selected keeps the list highlight in step with the mode that
    // mode() will count.
    if (m_modes->currentRow() < 0)
        m_modes->setCurrentRow(0);
    m_grid->setColumnTitle(0, ItemTypes::caption(mode()));
    // The statement depends on the mode, both chosen dates and the current session.
    const QString statement = ArchiveStatistics::statement(mode(), m_from->chosenDate(), m_to->chosenDate(), Session::current());
    // A failed open and an empty result are handled alike: the charts are cleared, fillCharts is
    // skipped and the chart titles stay as they were.
    if (!m_data.open(statement, m_result) || m_result.isEmpty()) {
        clearCharts(); // rather than the groups of an earlier query
        return;
    }
    fillCharts();
}

void TfrmDAstatCx::clearCharts()
{
    // Each run starts from bare charts. Series are removed and then every axis, so the new axes
    // from fillBars are not added beside old ones.
    for (QChart* chart : {pieChart(), barChart()}) {
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes())
            chart->removeAxis(axis);
    }
}

void TfrmDAstatCx::fillCharts()
{
    // Clearing first means a run with rows replaces the earlier series rather than adding to them.
    // Both charts then get the same title for the mode.
    clearCharts();
    fillPie();
    fillBars();
    const QString title = ArchiveStatistics::chartTitle(mode());
    pieChart()->setTitle(title);
    barChart()->setTitle(title);
}

// Three slices a group, in result order: archives, copies, lent.
void TfrmDAstatCx::fillPie()
{
    QChart* chart = pieChart();
    auto* series = new QPieSeries;
    const int name = m_result.fieldIndex(QStringLiteral("F_name"));
    // Each slice is labelled with its group name only, so a group's three slices share one name.
    // Two rows give six slices.
    for (int row = 0; row < m_result.recordCount(); ++row) {
        for (const char* measure : kMeasures)
            series->append(m_result.text(row, name), m_result.value(row, m_result.fieldIndex(QLatin1String(measure))).toDouble());
    }
    for (QPieSlice* slice : series->slices()) {
        // Percentages are of the total of all slices, with all measures together. One group with
        // 10, 20 and 10 gets slices labelled 25.0%, 50.0% and 25.0%.
        slice->setLabel(slice->label() + QLatin1Char(' ') + percentText(slice->percentage()));
        slice->setLabelVisible(true);
    }
    chart->addSeries(series);
    // The legend is hidden because every slice carries its own label.
    chart->legend()->setVisible(false);
}

void TfrmDAstatCx::fillBars()
{
    QChart* chart = barChart();
    // Lying bars, so that the groups' names have the width they need.
    auto* series = new QHorizontalBarSeries;
    const QString titles[] = {StatsTexts::kDocuments, StatsTexts::kCopies, StatsTexts::kLent};
    QStringList groups;
    const int name = m_result.fieldIndex(QStringLiteral("F_name"));
    for (int row = 0; row < m_result.recordCount(); ++row)
        groups << m_result.text(row, name);
    double highest = 0;
    // One bar set per measure, each with one value per row. The set entries therefore line up with
    // the category names taken from the same rows.
    for (int measure = 0; measure < 3; ++measure) {
        auto* set = new QBarSet(titles[measure]);
        const int field = m_result.fieldIndex(QLatin1String(kMeasures[measure]));
        for (int row = 0; row < m_result.recordCount(); ++row) {
            const double value = m_result.value(row, field).toDouble();
            *set << value;
            highest = qMax(highest, value);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* categories = new QBarCategoryAxis;
    categories->append(groups);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    auto* values = new QValueAxis;
    // With no positive value the range would be 0 to 0, so the maximum becomes 1. applyNiceNumbers
    // then rounds the range to tidy ticks, and %d keeps the labels whole.
    values->setRange(0, highest > 0 ? highest : 1);
    values->setLabelFormat(QStringLiteral("%d"));
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// ---------------------------------------------------------------- output

void TfrmDAstatCx::printReport()
{
    // Nothing is printed before a run that returned rows.
    if (m_result.isEmpty())
        return;
    QString reason;
    // Only an unreadable template stops printing, with a failure message naming the template path
    // and the reason. Any other load outcome goes on to preview.
    if (m_report.loadTemplate(StatsTexts::kStatisticsTemplate, &reason) == ReportEngine::Load::Unreadable) {
        ShowMess(ReportTexts::templateUnreadable(ReportEngine::templatePath(StatsTexts::kStatisticsTemplate), reason),
                 MessFailure);
        return;
    }
    // Memo2 is set only when setting Memo1 returned true.
    if (m_report.setObjectText(QStringLiteral("Memo1"), pieChart()->title()))
        m_report.setObjectText(QStringLiteral("Memo2"), ItemTypes::caption(mode()));
    CompanyReportVariables variables;
    m_report.setVariables(&variables);
    ReportWindowsSeam::get().preview(m_report);
    // The variables object lives on this stack frame, so it is detached once the preview returns
    // and m_report keeps no pointer to it.
    m_report.setVariables(nullptr);
}

void TfrmDAstatCx::printShownPage()
{
    // The chart pages go to a chart preview titled with their chart's title. The list page goes to
    // the shared grid printing with the statistics print title.
    switch (shownPage()) {
    case ChartPage:
        ChartPreviewSeam::get().preview(m_pie, pieChart()->title());
        break;
    case BarPage:
        ChartPreviewSeam::get().preview(m_bars, barChart()->title());
        break;
    case ListPage:
        DataReports::shared().printGrid(m_grid, StatsTexts::kGridPrintTitle, 1, QStringLiteral("date"));
        break;
    }
}

void TfrmDAstatCx::exportList()
{
    // Exports the grid's rows under the statistics sheet name.
    DataReports::exportGrid(m_grid, StatsTexts::kStatisticsSheet);
}
