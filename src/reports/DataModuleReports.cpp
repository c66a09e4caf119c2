// The data module's routines for printing, reports and export.
#include "db/DataModule.h"

#include "reports/DataReports.h"
#include "reports/GridExport.h"
#include "reports/PeriodText.h"

DataReports& TdmData::reports()
{
    // The reports object, with its engine and grid printer, is created on first use and kept in
    // m_reports for later calls.
    if (!m_reports)
        m_reports = std::make_unique<DataReports>();
    return *m_reports;
}

void TdmData::printGrid(DataGrid* grid, const QString& title, int layout, const QString& footer, const QString& header)
{
    reports().gridPrinter().print(grid, title, layout, footer, header);
}

QString TdmData::periodText(const DateBox* from, const DateBox* to, const QString& label)
{
    return PeriodText::of(from, to, label);
}

void TdmData::printReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables)
{
    // Printing and designing only forward to DataReports, which checks the data set and loads the
    // template itself.
    reports().printReport(templateName, data, variables);
}

void TdmData::designReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables)
{
    reports().designReport(templateName, data, variables);
}

// Export goes straight to GridExport and never creates the reports object.
QString TdmData::exportGrid(DataGrid* grid, const QString& sheetName, bool show)
{
    return GridExport::run(grid, sheetName, show);
}
