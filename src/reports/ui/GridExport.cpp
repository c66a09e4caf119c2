/*
 * Writes a grid's rows to an xlsx file through SpreadsheetExport. Rows are read from the grid's
 * data set through DataSetRowSource; column fields, titles, visibility and formats come from the
 * grid. run picks a time-stamped path in the program's temp folder and shows a message on failure.
 * A cancelled export is silent; otherwise the file may be opened on the desktop.
 */
#include "reports/ui/GridExport.h"

#include "db/DataSet.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "reports/DataSetRowSource.h"
#include "reports/ReportTexts.h"

#include <QDir>

namespace GridExport {

QVector<SheetColumn> columnsOf(const DataGrid* grid)
{
    QVector<SheetColumn> columns;
    for (const GridColumn& column : grid->columns())
        columns << SheetColumn{column.fieldName, column.title, column.visible, column.displayFormat};
    return columns;
}

QString targetPath(const QString& sheetName)
{
    const QString folder = ProgramFolder::file(QStringLiteral("temp"));
    // mkpath creates the folder when it is missing and is harmless when it exists.
    QDir().mkpath(folder);
    // The stamp has one-second resolution, so two exports of the same sheet within one second get
    // the same path.
    return folder + QLatin1Char('/') + SpreadsheetExport::sheetNameOf(sheetName)
        + clockNow().toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".xlsx");
}

QString run(DataGrid* grid, const QString& sheetName, bool show)
{
    RowSet* data = grid->dataSet();
    const DataSetRowSource rows(data);
    const QString path = targetPath(sheetName);
    QString reason;
    const auto outcome = SpreadsheetExport::write(rows, columnsOf(grid), sheetName, path, ExportProgressSeam::get(), &reason);
    // The data set may be null; when present it is put back on its first row after the export.
    if (data)
        data->first();
    if (outcome == SpreadsheetExport::Outcome::Failed) {
        ShowMess(ReportTexts::exportFailed(reason), MessFailure);
        return {};
    }
    if (outcome == SpreadsheetExport::Outcome::Cancelled)
        return {};
    // The path is still returned when no program opens the file, because the file was written.
    if (show && !DesktopSeam::get().openDocument(path))
        ShowMess(ReportTexts::kNoSpreadsheetProgram + ReportTexts::exportKeptAt(QDir::toNativeSeparators(path)), MessFailure);
    return path;
}

}
