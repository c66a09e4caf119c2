#pragma once

#include <QString>
#include <QStringList>

// The files this program makes beside a database file or a backup file, and
// the one way it puts a finished file in place.
//
// Work files: a backup is written as "dpyyyyMMdd.back.part", a new database
// as "Dossara.mdb.new" and the copy kept before a restore as
// "Dossara.mdb.before-restore-yyyyMMdd-hhmmss.part"; earlier versions also
// left "Dossara.mdb.compact" and "Dossara.mdb.old" behind a compaction. An interrupted run leaves them (and
// their "-journal", "-wal" and "-shm" files) behind.
namespace DatabaseFiles {

// Moves a finished file over the target in one rename, so that the target is
// never missing, and makes the move durable (the folder is synchronised).
// False (with reason) when it could not be done; the finished file then stays.
bool replace(const QString& finished, const QString& target, QString* reason = nullptr);

// Removes a work file together with its journal files.
void removeWorkFile(const QString& file);

// Removes the work files of interrupted runs from a data folder (beside
// Dossara.mdb) or a backup folder. A file another process holds open with a
// lock (a backup running elsewhere) is left alone; so is "Dossara.mdb.old"
// while Dossara.mdb itself is missing.
void removeLeftovers(const QString& folder);

// When a database file is missing: the complete copies of it that an
// interrupted run of this program left ("Dossara.mdb.old", ".compact", ".part"),
// those that pass an integrity check, in that order.
QStringList recoveryCopies(const QString& databaseFile);

}
