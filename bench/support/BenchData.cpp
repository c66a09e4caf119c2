/*
 * Finds or builds the cached demo databases of 500,000 and 5,000,000 archives. Each lives in its
 * own folder next to the executable, together with a one-line stamp of what it was made from.
 * demoDatabase() returns the cached file when the file exists and its stamp matches; otherwise it
 * empties the folder, builds the database and writes the stamp last. offer() does the same, except
 * that it moves in a database a benchmark has just built instead of building one. Because the
 * stamp is written last, a build that stops halfway leaves no stamp, and the next run builds the
 * database again.
 */
#include "support/BenchData.h"

#include "db/NewDatabase.h"
#include "support/BenchReport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace BenchData {

namespace {

// Raise when the demo generator changes what it writes, so that cached
// databases are made again.
constexpr int kDemoGeneration = 2;

struct Cache {
    const char* folder;
    DemoOptions options;
};

Cache cache500k()
{
    return {"data-500k", options500k()};
}

Cache cache5m()
{
    return {"data-5m", options5m()};
}

QString cacheFolder(const Cache& cache)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(cache.folder));
}

QString cachedFile(const Cache& cache)
{
    return QDir(cacheFolder(cache)).filePath(QStringLiteral("Dossara.mdb"));
}

QString stampFile(const Cache& cache)
{
    return QDir(cacheFolder(cache)).filePath(QStringLiteral("stamp.txt"));
}

// Builds one line such as "archives 500000 seed 1 media N generation 2 schema <40 hex digits>\n".
// Any change in the options, in kDemoGeneration or in the schema text changes the line, so the
// cached file counts as stale.
QByteArray stamp(const Cache& cache)
{
    const DemoOptions& options = cache.options;
    const QByteArray schema = QCryptographicHash::hash(NewDatabase::schemaText().toUtf8(), QCryptographicHash::Sha1);
    return "archives " + QByteArray::number(options.archives) + " seed " + QByteArray::number(options.seed)
        + " media " + QByteArray::number(options.archivesWithMedia) + " generation "
        + QByteArray::number(kDemoGeneration) + " schema " + schema.toHex() + "\n";
}

bool cacheIsCurrent(const Cache& cache)
{
    QFile file(stampFile(cache));
    // A missing database makes the cache stale without opening the stamp. Otherwise the stamp's
    // bytes, trailing newline included, must equal stamp() exactly.
    return QFile::exists(cachedFile(cache)) && file.open(QIODevice::ReadOnly) && file.readAll() == stamp(cache);
}

void emptyCache(const Cache& cache)
{
    // Removes the old database and stamp together, so a stale stamp can never stay beside a new
    // file. mkpath then recreates the empty folder for the new database.
    QDir(cacheFolder(cache)).removeRecursively();
    QDir().mkpath(cacheFolder(cache));
}

void writeStamp(const Cache& cache)
{
    QFile file(stampFile(cache));
    if (!file.open(QIODevice::WriteOnly) || file.write(stamp(cache)) < 0)
        throw std::runtime_error("cannot write " + stampFile(cache).toStdString());
}

QString demoDatabase(const Cache& cache)
{
    if (cacheIsCurrent(cache))
        return cachedFile(cache);
    BenchReport::note("making the demo database of " + std::to_string(cache.options.archives) + " archives in "
                      + cacheFolder(cache).toStdString());
    emptyCache(cache);
    QString reason;
    if (!DemoDatabase::create(cachedFile(cache), cache.options, &reason))
        throw std::runtime_error("cannot make the demo database: " + reason.toStdString());
    // Reached only after create() succeeded, so a stamp always describes a complete database.
    writeStamp(cache);
    return cachedFile(cache);
}

void offer(const Cache& cache, const QString& databaseFile)
{
    if (cacheIsCurrent(cache))
        return;
    emptyCache(cache);
    // When the rename fails, the cache is left empty with no stamp and the file stays where it
    // was. The next demoDatabase call then builds its own database.
    if (QFile::rename(databaseFile, cachedFile(cache)))
        writeStamp(cache);
}

}

DemoOptions options500k()
{
    DemoOptions options;
    // Only the count and the seed are set here; every other option keeps its DemoOptions default.
    // Those other options still go into the stamp through archivesWithMedia.
    options.archives = 500'000;
    options.seed = 1;
    return options;
}

QString demoDatabase500k()
{
    return demoDatabase(cache500k());
}

void offer500k(const QString& databaseFile)
{
    offer(cache500k(), databaseFile);
}

DemoOptions options5m()
{
    DemoOptions options;
    options.archives = 5'000'000;
    options.seed = 1;
    return options;
}

QString demoDatabase5m()
{
    return demoDatabase(cache5m());
}

void offer5m(const QString& databaseFile)
{
    offer(cache5m(), databaseFile);
}

QString workFolder()
{
    // mkpath is called on every call and also succeeds when the folder already exists.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("work"));
    QDir().mkpath(folder);
    return folder;
}

}
