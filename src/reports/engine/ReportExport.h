#pragma once

#include <QString>
#include <QStringList>

class PreparedReport;

// Exports of a prepared report. Each returns false with a reason when the
// file cannot be written; nothing half-written is left behind.
namespace ReportExport {

bool toPdf(const PreparedReport& report, const QString& path, QString* reason);
// One picture per page ("PNG" or "JPEG"): the path itself for a single page,
// otherwise the path with "_1", "_2", … before its extension. The files
// written are listed.
bool toImages(const PreparedReport& report, const QString& path, const char* format, double dpi,
              QStringList* written, QString* reason);
// Every page as a block of absolutely placed texts and pictures.
bool toHtml(const PreparedReport& report, const QString& path, QString* reason);
// The texts of each page line by line, cells separated by ";".
bool toCsv(const PreparedReport& report, const QString& path, QString* reason);
// The texts of each page line by line, cells separated by blanks.
bool toText(const PreparedReport& report, const QString& path, QString* reason);

// The file names the image export writes.
QStringList imagePaths(const QString& path, int pages);

}
