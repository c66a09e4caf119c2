#pragma once

#include <QDateTime>
#include <QString>

class TdmData;

// Putting a backup back into the database. The database that is open is
// written to in place, through the engine and under its locks, so that other
// workstations that have it open keep a valid file; a copy of it as it was
// is kept beside it first.
namespace Restore {

// Whether typed is the password of the operator "admin", checked against
// its stored form.
bool passwordAccepted(TdmData& data, const QString& typed);

// Whether a file can be put back: it is a sound database of this program
// (it opens as one, has this program's tables and passes the integrity
// check) and not the open database itself. False with the reason otherwise.
bool isRestorable(TdmData& data, const QString& file, QString* reason);

// The copy of the database kept before a restore at that moment:
// "Dossara.mdb.before-restore-yyyyMMdd-hhmmss" beside it.
QString safetyCopyOf(const QString& databaseFile, const QDateTime& moment);

enum class Result {
    Restored,
    InUse,  // another workstation held the database for longer than the busy timeout
    Failed, // anything else; nothing was changed
};

struct Outcome {
    Result result;
    QString safetyCopy; // when restored: the copy of the database as it was
    QString reason;     // when not restored
};

// Keeps the copy of the open database, then writes the backup file into it
// in one step. Unless restored, the database is unchanged and no copy stays.
Outcome run(TdmData& data, const QString& backupFile);

}
