/*
 * Runs the data module's reports through one shared object: a report engine whose sources frxDM
 * and frxDD are bound at construction, plus a grid printer. printReport and designReport load a
 * template, bind the caller's data set and variables, open the preview or designer, and unbind
 * again. Grid printing, period text and grid export forward to their helpers.
 */
#include "reports/ui/DataReports.h"

#include "db/DataSet.h"
#include "platform/Messages.h"
#include "platform/ui/DateBox.h"
#include "reports/PeriodText.h"
#include "reports/ReportTexts.h"
#include "reports/ui/GridExport.h"
#include "reports/ui/ReportWindows.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Keeps the instance as a child of the application object.
class SharedReports : public QObject {
public:
    using QObject::QObject;
    DataReports reports;
};

}

DataReports& DataReports::shared()
{
    // QPointer turns null once the holder is destroyed with its parent, so a later call builds a
    // new instance rather than returning a dangling one.
    static QPointer<SharedReports> holder;
    if (!holder)
        holder = new SharedReports(QCoreApplication::instance());
    return holder->reports;
}

void DataReports::printGrid(DataGrid* grid, const QString& title, int layout, const QString& footer, const QString& header)
{
    m_gridPrinter.print(grid, title, layout, footer, header);
}

QString DataReports::periodText(const DateBox* from, const DateBox* to, const QString& label)
{
    // An absent or unchecked box gives no date for that end.
    const auto picked = [](const DateBox* box) -> std::optional<QDate> {
        if (box && box->isChecked())
            return box->date();
        return std::nullopt;
    };
    return PeriodText::of(picked(from), picked(to), label);
}

QString DataReports::exportGrid(DataGrid* grid, const QString& sheetName, bool show)
{
    return GridExport::run(grid, sheetName, show);
}

DataReports::DataReports()
{
    // The engine gets the members' addresses once; later calls change only the data set inside
    // frxDM.
    m_engine.sources().bind(QStringLiteral("frxDM"), &m_frxDM);
    m_engine.sources().bind(QStringLiteral("frxDD"), &m_frxDD);
}

bool DataReports::load(const QString& templateName)
{
    QString reason;
    // Only Unreadable fails; any other result, a missing template included, counts as loaded.
    if (m_engine.loadTemplate(templateName, &reason) == ReportEngine::Load::Unreadable) {
        ShowMess(ReportTexts::templateUnreadable(ReportEngine::templatePath(templateName), reason), MessFailure);
        return false;
    }
    return true;
}

void DataReports::bind(const RowSet* data, const ReportVariableProvider* variables)
{
    m_frxDM.setDataSet(data);
    m_engine.setVariables(variables);
}

void DataReports::printReport(const QString& templateName, const RowSet* data, const ReportVariableProvider* variables)
{
    if (!data || data->isEmpty())
        return;
    if (!load(templateName))
        return;
    bind(data, variables);
    ReportWindowsSeam::get().preview(m_engine);
    // Unbinding after the window call drops the pointers to the caller's data set and variables.
    bind(nullptr, nullptr);
}

void DataReports::designReport(const QString& templateName, const RowSet* data, const ReportVariableProvider* variables)
{
    if (!load(templateName))
        return;
    m_engine.resetVariables();
    bind(data, variables);
    ReportWindowsSeam::get().design(m_engine, ReportEngine::templatePath(templateName));
    bind(nullptr, nullptr);
}
