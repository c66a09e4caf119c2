#pragma once

#include "reports/engine/ReportModel.h"

#include <QByteArray>
#include <QString>

// The template file (*.fr3): UTF-8 JSON text, written in a fixed order with
// one object per line, described in resources/Qr/README. A reader of format
// version N reads every file of version N or older; keys it does not know
// are skipped, so that files of a later version still load what they share.
namespace ReportFormat {

inline constexpr int kVersion = 1;
inline const QString kFormatName = QStringLiteral("dossara-report");

QByteArray write(const ReportTemplate& report);
// False with a reason when the text is not a template of this format.
bool read(const QByteArray& text, ReportTemplate* report, QString* reason);

// Written whole or not at all (the previous file stays on failure).
bool save(const ReportTemplate& report, const QString& path, QString* reason);
bool load(const QString& path, ReportTemplate* report, QString* reason);

}
