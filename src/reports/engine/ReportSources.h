#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

class RowSource;

// The data sources a report engine offers its templates, by name (without
// regard to case). The sources belong to the caller and must outlive the
// report prepared from them.
class ReportSources {
public:
    void bind(const QString& name, const RowSource* rows);
    const RowSource* find(const QString& name) const;
    QStringList names() const;

private:
    QVector<std::pair<QString, const RowSource*>> m_sources;
};

// Whoever answers the report variables (the window whose print button was
// pressed): a value for the names it knows, nothing for the others.
class ReportVariableProvider {
public:
    virtual ~ReportVariableProvider() = default;
    virtual std::optional<QString> reportVariable(const QString& name) const = 0;
};
