// stats_500k: seconds the archive statistics window takes to count the
// 500,000 archives of the demo database by storage place with both entry
// dates unticked (every archive counted): its statement through the data
// module into the window's query, the grid, the footer sums and both charts.
// Baseline: the same group-by statement, in the engine's own dialect, stepped
// with the SQLite C API and every value copied. Median of five runs each,
// after one untimed run that brings the file into the page cache.
#include "admin/Session.h"
#include "db/DataModule.h"
#include "demo/GuiPlatform.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DateBox.h"
#include "stats/ui/TfrmDAstatCx.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"
#include "support/RawReader.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr const char* kBareStatement =
    "select F_CFaddress as F_name,count(*) as F_num,sum(F_DAnum) as F_DAnum, sum(F_JCnum) as F_JCnum from t_Files "
    "where (F_editDate >= '1900-08-14' and F_editDate <= '3000-08-14') group by F_CFaddress";
constexpr int kRuns = 5;

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const QString file = BenchData::demoDatabase500k();
    QTemporaryDir folder(QDir(BenchData::workFolder()).filePath(QStringLiteral("stats-XXXXXX")));
    ProgramFolder::set(folder.path());
    TdmData data(QDir(folder.path()).filePath(QStringLiteral("config.ini")));
    QString reason;
    if (!data.connection().open(file, &reason)) {
        BenchReport::note("stats_500k: " + reason.toStdString());
        return 1;
    }
    Session::current().operatorName = QStringLiteral("admin");
    RawReader raw(file);

    TfrmDAstatCx window(data);
    window.resize(1000, 640);
    window.show();
    window.fromBox()->blockSignals(true);
    window.toBox()->blockSignals(true);
    window.fromBox()->setChecked(false);
    window.toBox()->setChecked(false);

    std::vector<double> windowSeconds, rawSeconds;
    for (int run = 0; run <= kRuns; ++run) {
        const double counting = secondsOf([&] {
            window.runStatistics();
            QApplication::processEvents();
        });
        std::vector<RawReader::Column> columns;
        size_t rows = 0;
        const double stepping = secondsOf([&] { rows = raw.load(kBareStatement, columns); });
        if (run == 0) {
            BenchReport::note(std::to_string(window.result().recordCount()) + " groups in the window; baseline "
                              + std::to_string(rows) + " rows");
            continue;
        }
        windowSeconds.push_back(counting);
        rawSeconds.push_back(stepping);
    }
    BenchReport::figure("stats_500k", median(windowSeconds), "s", median(rawSeconds));
    return 0;
}
