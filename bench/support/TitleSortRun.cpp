/*
 * Measures a sort by clicking a column title. The loop runs runs+1 times, and run 0 only warms up,
 * so runs 5 gives 5 samples. Each run logs into a new window, waits for its list, then times the
 * click while EventLoopGaps watches the event loop. It also times the same sort stepped raw to 40
 * rows. Any run whose list was not painted, or did not end up sorted by the field, stops the
 * measurement with false.
 */
#include "support/TitleSortRun.h"

#include "db/DataModule.h"
#include "main/ui/TFrmMain.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"
#include "support/ListProbe.h"
#include "support/RawReader.h"

#include <vector>

namespace TitleSortRun {

bool measure(ListProbe& probe, RawReader& raw, const std::string& name, const QString& fieldName, int runs, int timeoutMs)
{
    const QByteArray sorted = QStringLiteral("select * from t_Files order by %1").arg(fieldName).toUtf8();
    std::vector<double> sorting, stalls, baseline;
    for (int run = 0; run <= runs; ++run) {
        probe.logIn(timeoutMs);
        probe.settle(timeoutMs);
        EventLoopGaps gaps;
        gaps.start();
        const ListProbe::Timing timing = probe.time([&] { probe.clickTitle(fieldName); }, timeoutMs);
        const double stall = gaps.longest();
        // Also fails on timeout, because firstPaint stays -1. The sort keys must begin with the
        // field name, in any case of letters.
        if (timing.firstPaint < 0 || !probe.window().archives().sortKeys().startsWith(fieldName, Qt::CaseInsensitive)) {
            BenchReport::note(name + ": the list was not sorted");
            return false;
        }
        std::vector<RawReader::Column> columns;
        // secondsOf gives seconds; multiplying by 1000 turns the baseline into milliseconds, the
        // unit of the timings.
        const double stepping = secondsOf([&] { raw.load(sorted.constData(), columns, 40); }) * 1000;
        if (run == 0)
            continue;
        sorting.push_back(timing.firstPaint);
        stalls.push_back(stall);
        baseline.push_back(stepping);
    }
    BenchReport::figure(name, median(sorting), "ms", median(baseline));
    // The stall figure is the worst run, not the median.
    BenchReport::figure(name + "_stall", *std::max_element(stalls.begin(), stalls.end()), "ms");
    return true;
}

}
