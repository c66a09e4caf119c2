// backup_500k: seconds of the manual backup of the 500,000-archive demo
// database as the backup window's "备份" makes it, without the operator's
// answers: the online-backup copy of the open database into a work file, its
// integrity check, and the rename to "dp<date>.back" (Backup::copyOpenDatabase).
// Baseline: the sqlite3 shell's ".backup" of the same file into a new file, in
// the same run. The database is a copy of the cached demo database in the page
// cache; median of three runs each.
#include "db/DataModule.h"
#include "demo/GuiPlatform.h"
#include "maintenance/Backup.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <stdexcept>
#include <string>

namespace {

constexpr int kRuns = 3;

void removeDatabase(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QString::fromLatin1(suffix));
}

void shellBackup(const QString& source, const QString& target)
{
    QFile::remove(target);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {source, QStringLiteral(".backup '") + target + QLatin1Char('\'')});
    if (!shell.waitForFinished(600000) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 .backup failed: " + shell.readAllStandardError().toStdString());
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    try {
        const QDir folder(BenchData::workFolder());
        const QString database = folder.filePath(QStringLiteral("backup_500k.mdb"));
        const QString target = folder.filePath(QStringLiteral("dp20261211.back"));
        const QString shellTarget = folder.filePath(QStringLiteral("backup_500k_shell.back"));
        removeDatabase(database);
        if (!QFile::copy(BenchData::demoDatabase500k(), database))
            throw std::runtime_error("cannot copy the demo database");
        BenchReport::note("database of " + std::to_string(QFile(database).size()) + " bytes");

        std::vector<double> ours, baseline;
        {
            TdmData data(folder.filePath(QStringLiteral("config.ini")));
            QString reason;
            if (!data.connection().open(database, &reason))
                throw std::runtime_error("cannot open the database: " + reason.toStdString());
            data.connection().awaitFileCheck();
            for (int run = 0; run < kRuns; ++run)
                ours.push_back(secondsOf([&] { Backup::copyOpenDatabase(data, target); }));
        }
        for (int run = 0; run < kRuns; ++run)
            baseline.push_back(secondsOf([&] { shellBackup(database, shellTarget); }));
        BenchReport::figure("backup_500k", median(ours), "s", median(baseline));
        removeDatabase(database);
        QFile::remove(target);
        QFile::remove(shellTarget);
    } catch (const std::exception& error) {
        BenchReport::note(std::string("backup_500k: ") + error.what());
        return 1;
    }
    return 0;
}
