#pragma once

#include <QString>
#include <QStringList>

class ReportDocument;

// The templates that ship in Qr/, each built in the designer's document and
// written by its save routine.
namespace DefaultTemplates {

QStringList names();
// Builds the named template into the document; false for an unknown name.
bool build(const QString& name, ReportDocument& document);
// Writes every template as <folder>/<name>.fr3.
bool saveAll(const QString& folder, QString* reason);

}
