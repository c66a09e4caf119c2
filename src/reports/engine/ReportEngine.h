#pragma once

#include "reports/engine/ReportModel.h"
#include "reports/engine/ReportSources.h"

#include <memory>

class PreparedReport;
class ReportPreparer;

// A report object: one template and the data sources and variables it is
// prepared with. The data module has one, the main window another.
class ReportEngine {
public:
    enum class Load { Loaded, Missing, Unreadable };

    ReportEngine();

    // The program folder + "Qr/" + name + ".fr3".
    static QString templatePath(const QString& name);
    // Loads the named template. A missing file leaves the engine with an
    // empty report; so does an unreadable one, whose reason is given.
    Load loadTemplate(const QString& name, QString* reason = nullptr);
    Load loadFile(const QString& path, QString* reason = nullptr);
    void clear();

    const QString& templateName() const { return m_name; }
    const ReportTemplate& report() const { return *m_report; }
    void setReport(const ReportTemplate& report);
    // Sets the text of the report's object of that name; false when it has none.
    bool setObjectText(const QString& objectName, const QString& text);
    // Replaces the report's variables by "自定义变量" with sCurKHname and memoDate, empty.
    void resetVariables();

    ReportSources& sources() { return m_sources; }
    const ReportSources& sources() const { return m_sources; }
    void setVariables(const ReportVariableProvider* variables) { m_variables = variables; }
    const ReportVariableProvider* variables() const { return m_variables; }

    // A preparer of the report as it stands (a few pages at a time).
    std::unique_ptr<ReportPreparer> preparer() const;
    // The whole report prepared at once.
    std::shared_ptr<PreparedReport> prepare() const;

private:
    QString m_name;
    std::shared_ptr<const ReportTemplate> m_report;
    ReportSources m_sources;
    const ReportVariableProvider* m_variables = nullptr;
};
