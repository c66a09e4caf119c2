#pragma once

#include "reports/DataSetRowSource.h"
#include "reports/GridPrinter.h"
#include "reports/engine/ReportEngine.h"

class DataGrid;
class DataSet;

// The data module's reports: its report engine with the sources "frxDM"
// (the data set handed to print or design) and "frxDD" (bound by no
// routine), and the shared grid printer.
class DataReports {
public:
    DataReports();

    ReportEngine& engine() { return m_engine; }
    GridPrinter& gridPrinter() { return m_gridPrinter; }

    // Nothing for an empty data set. A missing template previews an empty
    // report; an unreadable one is reported and nothing is shown.
    void printReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables);
    // The designer, also for an empty data set, with the variables of
    // "自定义变量" emptied; a missing template gives an empty report.
    void designReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables);

private:
    bool load(const QString& templateName);
    void bind(const DataSet* data, const ReportVariableProvider* variables);

    ReportEngine m_engine;
    DataSetRowSource m_frxDM;
    EmptyRowSource m_frxDD;
    GridPrinter m_gridPrinter;
};
