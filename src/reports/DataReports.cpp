/*
 * Runs report templates on one engine whose sources are bound once: frxDM to a row source whose
 * data set changes on each call, and frxDD to an empty source. Each print or design loads the
 * template, binds the caller's data and variables, hands the engine to the report windows, and
 * then unbinds both, so the engine keeps no pointer to the caller's data after the call.
 */
#include "reports/DataReports.h"

#include "db/DataSet.h"
#include "platform/Messages.h"
#include "reports/ReportWindows.h"

DataReports::DataReports()
{
    m_engine.sources().bind(QStringLiteral("frxDM"), &m_frxDM);
    m_engine.sources().bind(QStringLiteral("frxDD"), &m_frxDD);
}

bool DataReports::load(const QString& templateName)
{
    QString reason;
    // Only an unreadable template stops the call; any other load result continues with what the
    // engine loaded.
    if (m_engine.loadTemplate(templateName, &reason) == ReportEngine::Load::Unreadable) {
        ShowMess(QStringLiteral("报表文件 %1 无法读取：%2").arg(ReportEngine::templatePath(templateName), reason), MessFailure);
        return false;
    }
    return true;
}

void DataReports::bind(const DataSet* data, const ReportVariableProvider* variables)
{
    m_frxDM.setDataSet(data);
    m_engine.setVariables(variables);
}

void DataReports::printReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables)
{
    if (!data || data->isEmpty())
        return;
    if (!load(templateName))
        return;
    bind(data, variables);
    ReportWindowsSeam::get().preview(m_engine);
    bind(nullptr, nullptr);
}

void DataReports::designReport(const QString& templateName, const DataSet* data, const ReportVariableProvider* variables)
{
    if (!load(templateName))
        return;
    m_engine.resetVariables();
    bind(data, variables);
    ReportWindowsSeam::get().design(m_engine, ReportEngine::templatePath(templateName));
    bind(nullptr, nullptr);
}
