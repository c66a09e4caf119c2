// demo_5m: seconds to make the 5,000,000-archive demo database with all its
// records and its search index (one transaction, indexes built at the end);
// demo_5m_cpu: the processor seconds of the same.
// search_index_build_5m: seconds to build the search index again over those
// archives (ArchiveSearchIndex::ensure on the database without it), as a
// database of an earlier version gets it when it is opened.
// search_index_5m_bytes: the index's pages on disk; demo_5m_bytes: the file.
#include "db/ArchiveSearchIndex.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "demo/DemoDatabase.h"
#include "demo/GuiPlatform.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double indexBytes(Connection& connection)
{
    return connection
        .scalar(QStringLiteral("select sum(pgsize) from dbstat where name like 'fts!_Files!_%' escape '!' "
                               "or name like 'ix!_Files!_%!_nontext' escape '!'"))
        .toDouble();
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    QTemporaryDir folder(QDir(BenchData::workFolder()).filePath(QStringLiteral("demo-XXXXXX")));
    const QString file = QDir(folder.path()).filePath(QStringLiteral("Dossara.mdb"));

    QString reason;
    bool made = false;
    const double processorBefore = processorSeconds();
    const double seconds = secondsOf([&] { made = DemoDatabase::create(file, BenchData::options5m(), &reason); });
    if (!made) {
        BenchReport::note("demo_5m: " + reason.toStdString());
        return 1;
    }
    BenchReport::figure("demo_5m", seconds, "s");
    BenchReport::figure("demo_5m_cpu", processorSeconds() - processorBefore, "s");
    {
        Connection connection;
        if (!connection.open(file, &reason)) {
            BenchReport::note("search_index_build_5m: " + reason.toStdString());
            return 1;
        }
        BenchReport::figure("search_index_5m_bytes", indexBytes(connection), "bytes");
        {
            Transaction transaction(connection);
            ArchiveSearchIndex::remove(connection);
            transaction.commit();
        }
        ArchiveSearchIndex::Outcome outcome{};
        const double building = secondsOf([&] { outcome = ArchiveSearchIndex::ensure(connection); });
        if (outcome != ArchiveSearchIndex::Outcome::Built) {
            BenchReport::note("search_index_build_5m: the index was not built");
            return 1;
        }
        BenchReport::figure("search_index_build_5m", building, "s");
    }
    BenchReport::figure("demo_5m_bytes", static_cast<double>(QFileInfo(file).size()), "bytes");
    BenchData::offer5m(file);
    return 0;
}
