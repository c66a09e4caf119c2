#pragma once

#include "reports/engine/ReportSources.h"

class DateBox;

// The report variables a list window answers while its report prints:
// "memoDate" the period text of its two date pickers, "sCurKHname" the
// company name of the session.
class ListReportVariables : public ReportVariableProvider {
public:
    ListReportVariables(const DateBox* from, const DateBox* to) : m_from(from), m_to(to) {}
    std::optional<QString> reportVariable(const QString& name) const override;

private:
    const DateBox* m_from;
    const DateBox* m_to;
};

// The main window's reports: the company name; no period.
class CompanyReportVariables : public ReportVariableProvider {
public:
    std::optional<QString> reportVariable(const QString& name) const override;
};
