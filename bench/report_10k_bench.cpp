// report_10k_pages_per_s: pages per second while the archive list report
// frDAlieBiao (the default template) is prepared over the first 10,000
// archives of the 500,000-archive demo database. report_10k_first_page: seconds
// from opening the preview until its first page is painted, while the rest
// are still being prepared.
#include "db/Connection.h"
#include "db/DataSet.h"
#include "demo/GuiPlatform.h"
#include "reports/DataSetRowSource.h"
#include "reports/ui/ReportPreview.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreparer.h"
#include "reports/templates/DefaultTemplates.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QApplication>

#include <string>

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    Connection connection;
    QString reason;
    if (!connection.open(BenchData::demoDatabase500k(), &reason)) {
        BenchReport::note("report_10k: " + reason.toStdString());
        return 1;
    }
    DataSet archives;
    connection.load(QStringLiteral("select top 10000 * from t_Files order by F_code"), archives);
    const DataSetRowSource source(&archives);
    ReportDocument document;
    DefaultTemplates::build(QStringLiteral("frDAlieBiao"), document);
    ReportEngine engine;
    engine.setReport(document.report());
    engine.sources().bind(QStringLiteral("frxMain"), &source);

    std::vector<double> runs;
    int pages = 0;
    for (int run = 0; run < 3; ++run) {
        runs.push_back(secondsOf([&] { pages = engine.prepare()->pageCount(); }));
    }
    const double seconds = median(runs);
    BenchReport::note(std::to_string(archives.recordCount()) + " archives, " + std::to_string(pages) + " pages in "
                      + std::to_string(seconds) + " s");
    BenchReport::figure("report_10k_pages_per_s", pages / seconds, "pages/s");

    std::vector<double> firstPage;
    for (int run = 0; run < 3; ++run) {
        firstPage.push_back(secondsOf([&] {
            ReportPreview preview(engine);
            preview.show();
            preview.repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
        }));
    }
    BenchReport::figure("report_10k_first_page", median(firstPage), "s");
    return 0;
}
