/*
 * Keeps one report template behind a shared pointer to a const template, along with the data
 * sources and variable provider it is prepared with. No method edits the shared template in place:
 * loading, clearing, setObjectText and resetVariables each build a new template and swap the
 * pointer. Every failed load leaves an empty template.
 */
#include "reports/engine/ReportEngine.h"

#include "platform/ProgramFolder.h"
#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportPreparer.h"

#include <QFileInfo>

// Starts with an empty template so report() has one to dereference before anything is loaded.
ReportEngine::ReportEngine() : m_report(std::make_shared<ReportTemplate>()) {}

QString ReportEngine::templatePath(const QString& name)
{
    return ProgramFolder::file(QStringLiteral("Qr/") + name + QStringLiteral(".fr3"));
}

ReportEngine::Load ReportEngine::loadTemplate(const QString& name, QString* reason)
{
    const Load outcome = loadFile(templatePath(name), reason);
    // Overrides the base name that loadFile took from the path, even on Missing or Unreadable, so
    // the engine keeps the name it was asked for.
    m_name = name;
    return outcome;
}

ReportEngine::Load ReportEngine::loadFile(const QString& path, QString* reason)
{
    // Cleared first so a failed load leaves an empty report rather than the previous one.
    clear();
    // Taken before the existence check, so a missing file still gives a name; "Sales.fr3" gives
    // "Sales".
    m_name = QFileInfo(path).completeBaseName();
    if (!QFileInfo::exists(path))
        return Load::Missing;
    ReportTemplate loaded;
    if (!ReportFormat::load(path, &loaded, reason))
        return Load::Unreadable;
    m_report = std::make_shared<const ReportTemplate>(std::move(loaded));
    return Load::Loaded;
}

void ReportEngine::clear()
{
    m_name.clear();
    m_report = std::make_shared<const ReportTemplate>();
}

void ReportEngine::setReport(const ReportTemplate& report)
{
    m_report = std::make_shared<const ReportTemplate>(report);
}

bool ReportEngine::setObjectText(const QString& objectName, const QString& text)
{
    // Works on a copy that replaces the shared template only when a match is found. Only the first
    // item whose name matches, ignoring case, is changed.
    ReportTemplate changed = *m_report;
    for (ReportBand& band : changed.bands) {
        for (ReportItem& item : band.items) {
            if (item.name.compare(objectName, Qt::CaseInsensitive) == 0) {
                item.text = text;
                m_report = std::make_shared<const ReportTemplate>(std::move(changed));
                return true;
            }
        }
    }
    return false;
}

void ReportEngine::resetVariables()
{
    ReportTemplate changed = *m_report;
    changed.variables = ReportTemplate::customVariables();
    m_report = std::make_shared<const ReportTemplate>(std::move(changed));
}

std::unique_ptr<ReportPreparer> ReportEngine::preparer() const
{
    return std::make_unique<ReportPreparer>(m_report, m_sources, m_variables);
}

std::shared_ptr<PreparedReport> ReportEngine::prepare() const
{
    // Runs every page on a local preparer and returns its shared result.
    ReportPreparer preparer(m_report, m_sources, m_variables);
    preparer.prepareAll();
    return preparer.sharedResult();
}
