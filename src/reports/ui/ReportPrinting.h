#pragma once

#include "reports/engine/ReportModel.h"

#include <QPageLayout>

class PreparedReport;
class QPrinter;
class QWidget;

// Prepared reports on the printer, and the page setup between a report and
// Qt's page layouts.
namespace ReportPrinting {

QPageLayout layoutOf(const ReportPage& page);
ReportPage pageOf(const QPageLayout& layout);

// The printer dialog, then the chosen pages on the chosen printer.
void printWithDialog(const PreparedReport& report, QWidget* parent);
// Paints the printer's page range (all pages when none is set).
void printPages(const PreparedReport& report, QPrinter& printer);
// Qt's page setup dialog on the report's page; false when cancelled.
bool pageSetupDialog(const ReportPage& page, QWidget* parent, QPageLayout* chosen);

}
