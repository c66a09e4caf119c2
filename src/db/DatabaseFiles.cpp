/*
 * Keeps the files beside a database or backup in order. replace() renames a finished file over its
 * target, with an fsync before and after. removeLeftovers() sweeps the work files and journals of
 * interrupted runs. recoveryCopies() lists leftover complete copies that pass the SQLite integrity
 * check. Both the sweep and the recovery search skip any file on which another process holds a
 * lock, so a backup running elsewhere is left undisturbed.
 */
#include "db/DatabaseFiles.h"

#include "db/DatabaseEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace DatabaseFiles {

namespace {

const QString kDatabaseName = QStringLiteral("Dossara.mdb");
const QStringList kJournalSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};
// Work files beside the database, and backups being written.
const QStringList kWorkFilePatterns = {kDatabaseName + QStringLiteral(".part"), kDatabaseName + QStringLiteral(".compact"),
                                       kDatabaseName + QStringLiteral(".new"), QStringLiteral("dp????????.back.part"),
                                       kDatabaseName + QStringLiteral(".before-restore-*.part")};
const QStringList kRecoverySuffixes = {QStringLiteral(".old"), QStringLiteral(".compact"), QStringLiteral(".part")};

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Whether another process holds a lock on the file (SQLite locks a database
// file while it reads or writes it).
bool lockedElsewhere(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    // A file that cannot be opened, such as a missing one, counts as unlocked.
    if (fd < 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0; // to the end of any size
    // F_GETLK reports only a lock that would conflict with a write lock over the whole file; locks
    // held by this process never conflict, so the program's own open connection does not count.
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

}

bool replace(const QString& finished, const QString& target, QString* reason)
{
    // The contents are synced first so the renamed file is complete on disk; its result is not
    // checked, so a failed sync does not stop the rename.
    syncPath(finished, O_RDONLY);
    if (std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) != 0) {
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

void removeWorkFile(const QString& file)
{
    QFile::remove(file);
    for (const QString& suffix : kJournalSuffixes)
        QFile::remove(file + suffix);
}

void removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    QStringList patterns = kWorkFilePatterns;
    // The .old copy is swept only while the database itself exists; without the database, .old may
    // be the copy to recover.
    if (dir.exists(kDatabaseName))
        patterns << kDatabaseName + QStringLiteral(".old");
    QStringList withJournals = patterns;
    for (const QString& pattern : patterns) {
        for (const QString& suffix : kJournalSuffixes)
            withJournals << pattern + suffix;
    }
    for (const QString& name : dir.entryList(withJournals, QDir::Files)) {
        // A journal file is traced back to the file it belongs to, so a leftover .part-wal removes
        // the .part together with all three of its journals.
        QString workFile = dir.filePath(name);
        for (const QString& suffix : kJournalSuffixes) {
            if (workFile.endsWith(suffix))
                workFile.chop(suffix.size());
        }
        if (!lockedElsewhere(workFile))
            removeWorkFile(workFile);
    }
}

QStringList recoveryCopies(const QString& databaseFile)
{
    QStringList copies;
    for (const QString& suffix : kRecoverySuffixes) {
        const QString copy = databaseFile + suffix;
        if (QFileInfo(copy).isFile() && !lockedElsewhere(copy) && checkDatabaseFile(EngineKind::SQLite, copy, nullptr))
            copies << copy;
    }
    return copies;
}

}
