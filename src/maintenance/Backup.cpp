/*
 * Backs up the SQLite database into one dated file per day inside a folder, either on demand or
 * when the program closes. It also stores the backup settings and compacts the database. manual
 * and automatic both settle the folder with ensureFolder, name the day's file with targetFile, and
 * call copyOpenDatabase. That function writes a work file beside the target, checks it, and
 * renames it over the target; the DbError raised anywhere in that chain is turned into messages by
 * the caller. Compaction closes the connection around CompactDatabase and then reopens it.
 */
#include "maintenance/Backup.h"

#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/DatabaseFiles.h"
#include "db/DbError.h"
#include "maintenance/MaintenanceTexts.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A copy that the SQLite file check rejects becomes a DbError, so copyOpenDatabase's cleanup
// removes it.
void checkCopy(const QString& file)
{
    QString reason;
    if (!checkDatabaseFile(EngineKind::SQLite, file, &reason))
        throw DbError(reason);
}

}

namespace Backup {

bool questionDue(int frequency, const QDate& day)
{
    // For example, frequency 2 is due only on Mondays and 3 only on the first day of a month; 0,
    // negative values and values above 3 are never due.
    switch (frequency) {
    case 1:
        return true;
    case 2:
        return day.dayOfWeek() == Qt::Monday;
    case 3:
        return day.day() == 1;
    default:
        return false;
    }
}

QString targetFile(const QString& folder, const QDate& day)
{
    // The name is "dp", then the day as eight digits (year, month, day), then ".back", so a second
    // backup on the same day aims at the same file.
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".back"));
}

bool ensureFolder(const QString& folder)
{
    const QString trimmed = folder.trimmed();
    // An existing folder needs no question. A blank text still reaches the question, and then
    // fails below because there is nothing to make.
    if (!trimmed.isEmpty() && QFileInfo(trimmed).isDir())
        return true;
    if (ShowMess(MaintenanceTexts::createFolderQuestion(folder), MessQuestion) != MessYes)
        return false;
    if (trimmed.isEmpty() || !QDir().mkpath(trimmed)) {
        ShowMess(MaintenanceTexts::folderNotCreated(folder), MessFailure);
        return false;
    }
    return true;
}

void copyOpenDatabase(TdmData& data, const QString& target)
{
    // Writing to target plus ".part" first leaves any existing backup of the day untouched until
    // the new copy has passed its check.
    const QString partial = target + QStringLiteral(".part");
    // Clears a work file that an earlier interrupted attempt may have left.
    DatabaseFiles::removeWorkFile(partial);
    try {
        // A closed connection gets one reopen attempt; if that fails, the backup is abandoned
        // through the same DbError path.
        if (!data.connection().isOpen() && !data.connection().reopen())
            throw DbError(QStringLiteral("数据库未打开"));
        data.connection().engine().backupTo(partial);
        checkCopy(partial);
        QString reason;
        if (!DatabaseFiles::replace(partial, target, &reason))
            throw DbError(QStringLiteral("cannot write ") + target + QStringLiteral(": ") + reason);
    } catch (const DbError&) {
        // On a DbError the work file is removed before the error is rethrown, so the caller still
        // sees the failure.
        DatabaseFiles::removeWorkFile(partial);
        throw;
    }
}

void removeLeftovers(TdmData& data)
{
    try {
        // A blank or non-existent folder in sysInfo means there is nothing to tidy.
        const QString folder = data.connection().scalar(QStringLiteral("select f_BakPath from sysInfo")).toString().trimmed();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            DatabaseFiles::removeLeftovers(folder);
    } catch (const DbError&) {
        // Without the folder there is nothing to tidy; the next start tries again.
    }
}

void manual(TdmData& data, const QString& folderText)
{
    const QString folder = folderText.trimmed();
    // ensureFolder reports its own failures, so returning quietly here is enough.
    if (!ensureFolder(folder))
        return;
    const QString target = targetFile(folder, clockToday());
    // Replacing the day's existing backup needs a yes here, whereas the automatic backup simply
    // skips the day.
    if (QFileInfo::exists(target) && ShowMess(MaintenanceTexts::overwriteBackupQuestion(target), MessQuestion) != MessYes)
        return;
    try {
        copyOpenDatabase(data, target);
    } catch (const DbError& error) {
        // A busy database gets an extra in-use message first, and the general failure message
        // follows in every failure case.
        if (error.isBusy())
            ShowMess(MaintenanceTexts::kDatabaseInUse, MessRefusal);
        ShowMess(MaintenanceTexts::kBackupFailed, MessFailure);
        return;
    }
    // Compaction is offered only after a successful copy, and its result is not shown; the success
    // message follows either way.
    if (ShowMess(MaintenanceTexts::kCompactAfterBackup, MessQuestion) == MessYes)
        CompactDatabase(data.connection());
    ShowMess(MaintenanceTexts::kBackupSucceeded, MessNotice);
}

SettingsSaved saveSettings(TdmData& data, const QString& folderText, int frequency)
{
    // Unlike ensureFolder, this checks and stores the text untrimmed. A blank text fails only
    // after the operator agreed to create the folder.
    if (!QFileInfo(folderText).isDir()) {
        if (ShowMess(MaintenanceTexts::createFolderQuestion(folderText), MessQuestion) != MessYes)
            return SettingsSaved::Declined;
        if (folderText.trimmed().isEmpty() || !QDir().mkpath(folderText)) {
            ShowMess(MaintenanceTexts::settingsFolderNotCreated(folderText), MessFailure);
            return SettingsSaved::NotSaved;
        }
    }
    // The folder is written before the frequency, so a failed update leaves the stored frequency
    // as it was.
    if (!data.execute(QStringLiteral("update sysInfo set F_bakPath = :path "), {{QStringLiteral("path"), folderText}}))
        return SettingsSaved::NotSaved;
    data.settings().writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), frequency);
    ShowMess(MaintenanceTexts::kSettingsChanged, MessNotice);
    return SettingsSaved::Saved;
}

void automatic(TdmData& data)
{
    // The stored text goes to ensureFolder as it is, which trims it itself; targetFile gets the
    // trimmed form.
    const QString folder = data.textValue(QStringLiteral("select f_BakPath from sysInfo"));
    if (!ensureFolder(folder))
        return;
    const QString target = targetFile(folder.trimmed(), clockToday());
    // This allows at most one automatic backup a day: an existing file for the day ends the run
    // without asking.
    if (QFileInfo::exists(target))
        return;
    try {
        copyOpenDatabase(data, target);
    } catch (const DbError& error) {
        if (error.isBusy())
            ShowMess(MaintenanceTexts::kDatabaseInUse, MessRefusal);
        ShowMess(MaintenanceTexts::kBackupFailed, MessFailure);
    }
}

}

bool CompactDatabase(Connection& connection)
{
    // Only a DbError becomes false here; any other exception passes through to the caller.
    try {
        connection.compact();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

namespace Compaction {

void run(TdmData& data)
{
    Connection& connection = data.connection();
    // Closed first, so that a database file that went missing is not
    // compacted through the handle that still holds it.
    connection.close();
    const bool compacted = CompactDatabase(connection);
    ShowMess(compacted ? MaintenanceTexts::kCompacted : MaintenanceTexts::kCompactionFailed,
             compacted ? MessNotice : MessFailure);
    // The connection is reopened only if compaction left it closed; the result of the reopen is
    // not reported.
    if (!connection.isOpen())
        connection.reopen();
}

}
