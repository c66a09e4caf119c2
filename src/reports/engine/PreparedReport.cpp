/*
 * Holds the prepared pages and puts the final page count into item texts when they are shown.
 */
#include "reports/engine/PreparedReport.h"

#include "reports/engine/ReportExpression.h"

PreparedReport::PreparedReport(std::shared_ptr<const ReportTemplate> report) : m_report(std::move(report)) {}

PreparedPage& PreparedReport::addPage()
{
    m_pages.append(PreparedPage());
    return m_pages.last();
}

QString PreparedReport::shownText(const PreparedItem& item) const
{
    // Substitution waits until the text is shown, because the count is only known once every page
    // exists. A text without the mark is returned unchanged.
    if (!item.text.contains(ReportEvaluation::kTotalPagesMark))
        return item.text;
    QString text = item.text;
    return text.replace(ReportEvaluation::kTotalPagesMark, QString::number(pageCount()));
}
