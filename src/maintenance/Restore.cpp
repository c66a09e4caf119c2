/*
 * Checks the restore password and the chosen backup file, then restores. run first copies the open
 * database to a safety copy named by the time, then has the connection restore from the backup. If
 * the restore throws, the safety copy is removed again. A DbError from either step becomes InUse
 * when the engine reported busy, Failed otherwise.
 */
#include "maintenance/Restore.h"

#include "db/DataModule.h"
#include "db/DatabaseFiles.h"
#include "db/DbError.h"
#include "maintenance/Backup.h"
#include "platform/Clock.h"
#include "platform/Passwords.h"

#include <QFileInfo>

namespace Restore {

bool passwordAccepted(TdmData& data, const QString& typed)
{
    const QString stored = data.textValue(QStringLiteral("select F_PassWord from OperList where F_Name = 'admin' "));
    return CheckPass(typed, stored);
}

bool isRestorable(TdmData& data, const QString& file, QString* reason)
{
    const QFileInfo chosen(file);
    if (!chosen.isFile()) {
        *reason = QStringLiteral("文件不存在");
        return false;
    }
    // Canonical paths resolve links and relative parts, so the open database reached by another
    // path is still refused.
    if (chosen.canonicalFilePath() == QFileInfo(data.connection().databaseFile()).canonicalFilePath()) {
        *reason = QStringLiteral("这是正在使用的数据库本身");
        return false;
    }
    return checkDatabaseFile(data.connection().engineKind(), file, reason);
}

QString safetyCopyOf(const QString& databaseFile, const QDateTime& moment)
{
    // The stamp is to the second, so two restores in the same second name the same copy.
    return QFileInfo(databaseFile).absoluteFilePath() + QStringLiteral(".before-restore-")
        + moment.toString(QStringLiteral("yyyyMMdd-hhmmss"));
}

namespace {

Outcome failure(const DbError& error)
{
    return {error.isBusy() ? Result::InUse : Result::Failed, {}, error.message()};
}

}

Outcome run(TdmData& data, const QString& backupFile)
{
    const QString safetyCopy = safetyCopyOf(data.connection().databaseFile(), clockNow());
    try {
        // When the copy fails, the restore is never tried.
        Backup::copyOpenDatabase(data, safetyCopy);
    } catch (const DbError& error) {
        return failure(error);
    }
    try {
        data.connection().restoreFrom(backupFile);
    } catch (const DbError& error) {
        // Only a failed restore removes the copy. A successful one keeps it and returns its name.
        DatabaseFiles::removeWorkFile(safetyCopy);
        return failure(error);
    }
    return {Result::Restored, safetyCopy, {}};
}

}
