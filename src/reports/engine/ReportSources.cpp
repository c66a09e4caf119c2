/*
 * Keeps name-to-source bindings in insertion order and matches names without regard to case in
 * both bind and find. Binding an existing name replaces its source but keeps the first spelling,
 * which is what names returns.
 */
#include "reports/engine/ReportSources.h"

void ReportSources::bind(const QString& name, const RowSource* rows)
{
    for (auto& entry : m_sources) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = rows;
            return;
        }
    }
    m_sources.append({name, rows});
}

const RowSource* ReportSources::find(const QString& name) const
{
    for (const auto& entry : m_sources) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return nullptr;
}

QStringList ReportSources::names() const
{
    QStringList result;
    for (const auto& entry : m_sources)
        result << entry.first;
    return result;
}
