// export_500k: seconds to export the archive list of the 500,000-archive demo
// database ("select * from t_Files", the 24 designed columns of the archive
// list) into an .xlsx through SpreadsheetExport, the routine behind Export
// grid. Baseline: a bare loop writing the same values (each cell's text as
// the data set gives it, as a string in the text format) with libxlsxwriter in
// constant-memory mode, in the same run. export_peak_growth_100k / _500k: how
// far the resident set's peak rose, while exporting the first 100,000 rows and
// all 500,000 rows, above the level it had with the data set loaded and
// nothing exported yet: memory that does not grow with the rows.
#include "db/Connection.h"
#include "db/DataSet.h"
#include "demo/GuiPlatform.h"
#include "main/ArchiveColumns.h"
#include "reports/DataSetRowSource.h"
#include "reports/SpreadsheetExport.h"
#include "reports/XlsxLibrary.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <fstream>
#include <string>

namespace {

class NoProgress : public ExportProgress {
public:
    void begin(const QString&, int) override {}
    bool advance(int) override { return true; }
    void end() override {}
};

// A /proc/self/status value in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) * 1024.0;
    }
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

QVector<SheetColumn> archiveColumns()
{
    QVector<SheetColumn> columns;
    for (const GridColumn& column : ArchiveColumns::designed())
        columns << SheetColumn{column.fieldName, column.title, column.visible, column.displayFormat};
    return columns;
}

void bareLoop(const DataSet& rows, const QVector<SheetColumn>& columns, const QString& path)
{
    const XlsxLibrary& x = *XlsxLibrary::get(nullptr);
    QByteArray folder = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options = {LXW_TRUE, folder.data(), LXW_FALSE};
    lxw_workbook* workbook = x.workbookNew(QFile::encodeName(path).constData(), &options);
    lxw_worksheet* sheet = x.addWorksheet(workbook, "Sheet1");
    lxw_format* text = x.addFormat(workbook);
    x.setNumberFormat(text, "@");
    QVector<int> fields;
    for (int c = 0; c < columns.size(); ++c) {
        fields << rows.fieldIndex(columns[c].fieldName);
        x.writeString(sheet, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), nullptr);
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            const QString value = rows.text(r, fields[c]);
            if (!value.isEmpty())
                x.writeString(sheet, lxw_row_t(r + 1), lxw_col_t(c), value.toUtf8().constData(), text);
        }
    }
    x.close(workbook);
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    Connection connection;
    QString reason;
    if (!connection.open(BenchData::demoDatabase500k(), &reason)) {
        BenchReport::note("export_500k: " + reason.toStdString());
        return 1;
    }
    DataSet rows;
    connection.load(QStringLiteral("select * from t_Files"), rows);
    const DataSetRowSource source(&rows);
    const QVector<SheetColumn> columns = archiveColumns();
    const QString folder = BenchData::workFolder();
    const QString exported = QDir(folder).filePath(QStringLiteral("export_500k.xlsx"));
    const QString bare = QDir(folder).filePath(QStringLiteral("export_500k_bare.xlsx"));
    NoProgress progress;
    BenchReport::note(std::to_string(rows.recordCount()) + " rows, " + std::to_string(columns.size()) + " columns");

    QVector<int> first100k;
    for (int r = 0; r < 100000 && r < rows.recordCount(); ++r)
        first100k << r;
    const RowSubset rows100k(source, first100k);
    resetPeak();
    const double loaded = statusBytes("VmRSS");
    SpreadsheetExport::write(rows100k, columns, QStringLiteral("档案资料"), exported, progress, &reason);
    const double growth100k = statusBytes("VmHWM") - loaded;

    std::vector<double> ours, baseline;
    double growth500k = 0;
    for (int run = 0; run < 2; ++run) {
        baseline.push_back(secondsOf([&] { bareLoop(rows, columns, bare); }));
        resetPeak();
        ours.push_back(secondsOf([&] {
            if (SpreadsheetExport::write(source, columns, QStringLiteral("档案资料"), exported, progress, &reason)
                != SpreadsheetExport::Outcome::Written)
                BenchReport::note("export failed: " + reason.toStdString());
        }));
        growth500k = std::max(growth500k, statusBytes("VmHWM") - loaded);
    }
    const double best = *std::min_element(ours.begin(), ours.end());
    const double bestBaseline = *std::min_element(baseline.begin(), baseline.end());
    BenchReport::note("rows per second: " + std::to_string(int(rows.recordCount() / best)) + ", file "
                      + std::to_string(QFile(exported).size()) + " bytes");
    BenchReport::figure("export_500k", best, "s", bestBaseline);
    BenchReport::figure("export_peak_growth_100k", growth100k, "bytes");
    BenchReport::figure("export_peak_growth_500k", growth500k, "bytes", growth100k);
    BenchReport::figure("export_peak_rss", statusBytes("VmHWM"), "bytes");
    QFile::remove(exported);
    QFile::remove(bare);
    return 0;
}
