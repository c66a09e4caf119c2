/*
 * Answers report variables by name, ignoring case: the list provider answers "memoDate" itself and
 * passes any other name to the company provider, which answers only "sCurKHname".
 */
#include "reports/ui/ListReportVariables.h"

#include "admin/Session.h"
#include "reports/ui/DataReports.h"

std::optional<QString> ListReportVariables::reportVariable(const QString& name) const
{
    if (name.compare(QLatin1String("memoDate"), Qt::CaseInsensitive) == 0)
        return DataReports::periodText(m_from, m_to);
    return CompanyReportVariables().reportVariable(name);
}

std::optional<QString> CompanyReportVariables::reportVariable(const QString& name) const
{
    if (name.compare(QLatin1String("sCurKHname"), Qt::CaseInsensitive) == 0)
        return Session::current().companyName;
    return std::nullopt;
}
