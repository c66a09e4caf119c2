#pragma once

#include "db/Query.h"
#include "main/ArchiveListStatement.h"
#include "reports/DataSetRowSource.h"
#include "reports/engine/ReportEngine.h"

#include <QDialog>

class DataGrid;
class DateBox;
class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TdmData;

// "档案统计分析图表": the archives entered in a period counted by storage
// place, security level, filing department or filed-by, as a list with sums
// and as charts (a pie of the three measures of each group, and bars of the
// same). Nothing is counted until a mode is clicked, "查询" is pressed or a
// date changes.
class TfrmDAstatCx : public QDialog {
    Q_OBJECT
public:
    enum Page { ChartPage, ListPage, BarPage };

    explicit TfrmDAstatCx(TdmData& data, QWidget* parent = nullptr);
    ~TfrmDAstatCx() override;

    // Opens the window modally, placed like the program's other tall windows.
    static void showStatistics(TdmData& data, QWidget* parent);

    // Counts by the selected mode (the first when none is) and shows the result.
    void runStatistics();

    const DataSet& result() const { return m_result; }
    DataGrid* grid() const { return m_grid; }
    QChart* pieChart() const;
    QChart* barChart() const;
    QListWidget* modeList() const { return m_modes; }
    DateBox* fromBox() const { return m_from; }
    DateBox* toBox() const { return m_to; }
    void showPage(Page page);
    Page shownPage() const;
    QString statusText(int panel) const;

private:
    QWidget* buildHeader();
    QWidget* buildModePage();
    QWidget* buildStrip();
    QWidget* buildPages();
    QWidget* buildStatusBar();
    QChartView* makeChartView(const char* name);
    ItemType mode() const;
    void fillCharts();
    void clearCharts();
    void fillPie();
    void fillBars();
    void printReport();
    void printShownPage();
    void exportList();

    TdmData& m_data;
    Query m_result;
    QListWidget* m_modes = nullptr;
    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    QButtonGroup* m_pageButtons = nullptr;
    QStackedWidget* m_pages = nullptr;
    DataGrid* m_grid = nullptr;
    QChartView* m_pie = nullptr;
    QChartView* m_bars = nullptr;
    QVector<QLabel*> m_panels;
    ReportEngine m_report;
    DataSetRowSource m_reportRows;
};
