/*
 * Creates a new SQLite database file from the schema script in the application's resources. The
 * schema and the admin password update run in one transaction on a ".new" file beside the target.
 * That file is renamed to the target only when every step succeeded, and removed otherwise. Each
 * failure returns false with a reason when one is asked for.
 */
#include "db/NewDatabase.h"

#include "app/Resources.h"
#include "db/DatabaseFiles.h"
#include "platform/Passwords.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <sqlite3.h>

namespace NewDatabase {

QString schemaText()
{
    // The resources must be registered before ":/schema.sql" can be opened. An unreadable resource
    // yields empty text, which create reports.
    initDossaraResources();
    QFile file(QStringLiteral(":/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

bool exec(sqlite3* db, const QByteArray& sql, QString* reason)
{
    char* error = nullptr;
    // sqlite3_exec runs every statement in the text, so the whole schema script goes in one call.
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    // The message from sqlite3_exec is preferred, else the handle's own. sqlite3_free accepts
    // null.
    if (reason)
        *reason = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

bool setAdminPassword(sqlite3* db, QString* reason)
{
    sqlite3_stmt* stmt = nullptr;
    // Matches the admin row in any letter case. Without such a row the update changes nothing and
    // still succeeds.
    const char* sql = "update OperList set F_PassWord = ?1 where lower(F_Name) = 'admin'";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        if (reason)
            *reason = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    const QByteArray stored = SavePass(QString()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since stored is local.
    sqlite3_bind_text(stmt, 1, stored.constData(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    if (!ok && reason)
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return ok;
}

}

bool create(const QString& databaseFile, QString* reason)
{
    const QFileInfo info(databaseFile);
    // An existing file is never overwritten.
    if (info.exists()) {
        if (reason)
            *reason = QStringLiteral("数据库文件已经存在，不会覆盖：") + info.absoluteFilePath();
        return false;
    }
    const QString schema = schemaText();
    if (schema.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("找不到数据库结构定义");
        return false;
    }
    if (!QDir().mkpath(info.absolutePath())) {
        if (reason)
            *reason = QStringLiteral("无法创建目录：") + info.absolutePath();
        return false;
    }
    const QString partial = info.absoluteFilePath() + QStringLiteral(".new");
    // A leftover ".new" file from an earlier attempt is removed first, so the script runs on an
    // empty database.
    QFile::remove(partial);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(partial.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (!ok && reason)
        *reason = QString::fromUtf8(sqlite3_errmsg(db));
    // The chain stops at the first failure and keeps its reason. COMMIT is then never reached, and
    // closing the handle drops the open transaction.
    ok = ok && exec(db, "BEGIN", reason) && exec(db, schema.toUtf8(), reason) && setAdminPassword(db, reason)
        && exec(db, "COMMIT", reason);
    sqlite3_close(db);
    // The rename happens only after the handle is closed.
    if (ok && !QFile::rename(partial, info.absoluteFilePath())) {
        ok = false;
        if (reason)
            *reason = QStringLiteral("无法写入：") + info.absoluteFilePath();
    }
    if (!ok)
        DatabaseFiles::removeWorkFile(partial);
    return ok;
}

}
