#pragma once

#include <QDate>
#include <QString>

class Connection;
class TdmData;

namespace Backup {

// Whether closing the program on that day asks for a backup, by the
// automatic backup frequency (0 never, 1 always, 2 Mondays, 3 first of the month).
bool questionDue(int frequency, const QDate& day);

// The backup file of a day in a folder: folder/dpyyyyMMdd.back.
QString targetFile(const QString& folder, const QDate& day);

// Makes the folder when it is missing, after asking; false when the operator
// declined or the folder could not be made (reported).
bool ensureFolder(const QString& folder);

// Removes the work files that interrupted backups left in the backup folder
// of SysInfo.
void removeLeftovers(TdmData& data);

// The automatic backup when the program closes: a consistent, checked copy of
// the open database into the backup folder of SysInfo, once a day. A database
// that another program holds for longer than the busy timeout is reported as
// in use.
void automatic(TdmData& data);

// The backup of the backup window into the folder typed there (trimmed): the
// folder is made after asking, an existing backup of the day is replaced only
// after asking, and the database is compacted afterwards when the operator
// wants it. Every outcome is reported.
void manual(TdmData& data, const QString& folderText);

// A consistent copy of the open database into target, checked before it
// takes the target's name in one rename (the target never goes missing).
// Throws DbError on failure (busy after the busy timeout); no work file stays.
void copyOpenDatabase(TdmData& data, const QString& target);

// What came of saving the backup window's settings.
enum class SettingsSaved { Saved, Declined, NotSaved };

// The backup window's "确定": makes the folder (as typed, untrimmed) after
// asking, stores it in SysInfo and the automatic backup frequency in
// config.ini, and says so. Declined: the operator did not want the folder
// made; NotSaved: the folder or the setting could not be written (reported).
SettingsSaved saveSettings(TdmData& data, const QString& folderText, int frequency);

}

// Compacts the connection's database in place, under the engine's locks: it
// waits for other users up to the busy timeout, and the file that other
// instances have open stays the database. False when it could not be done.
bool CompactDatabase(Connection& connection);

namespace Compaction {

// The command "压缩修复数据": closes the connection, compacts its database
// file in place, reports the outcome and opens the connection again (a
// missing file fails, and the connection then stays closed).
void run(TdmData& data);

}
