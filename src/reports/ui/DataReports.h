#pragma once

#include "reports/DataSetRowSource.h"
#include "reports/ui/GridPrinter.h"
#include "reports/engine/ReportEngine.h"

class DataGrid;
class RowSet;
class DateBox;

// The data module's printing, reports and export, for the whole run: its
// report engine with the sources "frxDM" (the data set handed to print or
// design) and "frxDD" (bound by no routine), and the shared grid printer,
// which remembers the header, footer and layout of its last call.
class DataReports {
public:
    DataReports();
    // The one instance of the program, living as long as the application object.
    static DataReports& shared();

    // The grid as a table in the print preview: layout 0 (rows grow to fit)
    // or 1 (column widths scaled); footer "date" prints the print date.
    void printGrid(DataGrid* grid, const QString& title, int layout, const QString& footer,
                   const QString& header = QString());
    // The period line of reports (memoDate) from two date pickers.
    static QString periodText(const DateBox* from, const DateBox* to, const QString& label = QString());
    // The grid into a new workbook, opened with the spreadsheet program;
    // returns the file written (empty when nothing was written).
    static QString exportGrid(DataGrid* grid, const QString& sheetName, bool show = true);

    ReportEngine& engine() { return m_engine; }
    GridPrinter& gridPrinter() { return m_gridPrinter; }

    // Nothing for an empty data set. A missing template previews an empty
    // report; an unreadable one is reported and nothing is shown.
    void printReport(const QString& templateName, const RowSet* data, const ReportVariableProvider* variables = nullptr);
    // The designer, also for an empty data set, with the variables of
    // "自定义变量" emptied; a missing template gives an empty report.
    void designReport(const QString& templateName, const RowSet* data, const ReportVariableProvider* variables = nullptr);

private:
    bool load(const QString& templateName);
    void bind(const RowSet* data, const ReportVariableProvider* variables);

    ReportEngine m_engine;
    DataSetRowSource m_frxDM;
    EmptyRowSource m_frxDD;
    GridPrinter m_gridPrinter;
};
