// open_check_500k: seconds to open the 500,000-archive demo database
// including the check of the whole file for damage (Connection::open, then
// the wait for its quick_check, as before the first write); the file in the
// page cache, as at a second start.
// open_check_500k_cold: the same with the file first dropped from the page
// cache, as at the first start of the day.
// open_500k: seconds that Connection::open keeps its caller, the check then
// running on its own thread while the operator logs in.
// Baseline of all three: opening the same file (in the same cache state)
// without any check. Median of five runs each; the cached runs after one
// untimed run that brings the file into the page cache.
#include "db/Connection.h"
#include "db/SqliteEngine.h"
#include "demo/GuiPlatform.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QFile>
#include <QGuiApplication>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 5;

// Drops the file's pages from the page cache (they are clean: nothing writes it).
void evictFromPageCache(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Opens and waits for the check; false when the file did not open as sound.
bool openChecked(const QString& file, QString* reason)
{
    Connection connection;
    return connection.open(file, reason) && connection.awaitFileCheck() == FileCheck::Sound;
}

void openPlain(const QString& file)
{
    SqliteEngine engine(SqliteEngine::FileChecking::ByCaller);
    engine.open(file, nullptr);
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QString file = BenchData::demoDatabase500k();

    std::vector<double> checked, checkedCold, opening, plain, plainCold;
    for (int run = 0; run <= kRuns; ++run) {
        QString reason;
        bool sound = false;
        const double check = secondsOf([&] { sound = openChecked(file, &reason); });
        if (!sound) {
            BenchReport::note("open_check_500k: the demo database did not open as sound: " + reason.toStdString());
            return 1;
        }
        Connection connection;
        const double open = secondsOf([&] { connection.open(file); });
        connection.close();
        const double plainOpen = secondsOf([&] { openPlain(file); });
        if (run == 0)
            continue;
        checked.push_back(check);
        opening.push_back(open);
        plain.push_back(plainOpen);
    }
    for (int run = 0; run < kRuns; ++run) {
        evictFromPageCache(file);
        checkedCold.push_back(secondsOf([&] { openChecked(file, nullptr); }));
        evictFromPageCache(file);
        plainCold.push_back(secondsOf([&] { openPlain(file); }));
    }
    BenchReport::figure("open_check_500k", median(checked), "s", median(plain));
    BenchReport::figure("open_check_500k_cold", median(checkedCold), "s", median(plainCold));
    BenchReport::figure("open_500k", median(opening), "s", median(plain));
    return 0;
}
