#pragma once

#include "platform/Seam.h"

#include <QString>
#include <QVector>

class RowSource;

// One column of an exported grid.
struct SheetColumn {
    QString fieldName;
    QString title;
    bool visible = true;
    QString displayFormat;
};

// Tells how far a long export has come and lets the operator cancel it.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void begin(const QString& title, int rows) = 0;
    // False when the operator cancelled.
    virtual bool advance(int rowsDone) = 0;
    virtual void end() = 0;
};

// A bar with a cancel button, for more than a few thousand rows.
class DialogExportProgress : public ExportProgress {
public:
    static constexpr int kShownFrom = 3000;
    DialogExportProgress();
    ~DialogExportProgress() override;
    void begin(const QString& title, int rows) override;
    bool advance(int rowsDone) override;
    void end() override;

private:
    class Dialog;
    Dialog* m_dialog = nullptr;
};

using ExportProgressSeam = Seam<ExportProgress, DialogExportProgress>;

// Writes rows into a new .xlsx workbook of one sheet, streaming (the memory
// used does not grow with the rows): row 1 holds the titles of the visible
// columns at their positions counted over all columns, hidden ones leaving
// their spreadsheet column empty; each row of the source follows on its own
// row. Cells of a column without display format are text ("@"); a column
// with one gets it as the spreadsheet's number format, numbers and dates
// written as such. Cells holding the empty date 1900-08-14 stay blank.
namespace SpreadsheetExport {

enum class Outcome { Written, Cancelled, Failed };

Outcome write(const RowSource& rows, const QVector<SheetColumn>& columns, const QString& sheetName,
              const QString& path, ExportProgress& progress, QString* reason);

// A valid sheet name: at most 31 characters, without []:*?/\ .
QString sheetNameOf(const QString& name);

}
