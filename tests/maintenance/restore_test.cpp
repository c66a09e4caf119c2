/*
 * Tests the database restore against a real database file in a temporary program folder. It checks
 * four things: who may start a restore, that a sound backup replaces the content of the open
 * database in place while the former content is saved as a safety copy beside it, that anything
 * unsuitable is refused before any file changes, and that a database locked by another connection
 * is reported as in use and left alone. Each test builds its own state through the fixture, which
 * opens the program's database in the data module and makes the backup folder before any test body
 * runs.
 */
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DatabaseStorage.h"
#include "maintenance/Backup.h"
#include "maintenance/Restore.h"
#include "platform/Passwords.h"
#include "support/DatabaseFaults.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

class RestoreTest : public ::testing::Test {
protected:
    // The backup folder must exist before backupNow copies into it, and the data module's open
    // connection is what Backup and Restore work on.
    RestoreTest()
    {
        EXPECT_TRUE(data.connection().open(program.databaseFile()));
        QDir().mkpath(program.file("bak"));
    }
    void addCode(const QString& name)
    {
        // The name is bound as a parameter, so Chinese text or quotes are stored exactly as given.
        data.connection().execute("insert into t_code(F_name,F_type) values(:n,'gddept')", {{"n", name}});
    }
    QStringList codes(Connection& connection)
    {
        QStringList names;
        DataSet rows;
        // Ordering by F_ID gives insertion order, so the lists compare position by position with
        // the order the codes were added.
        connection.load("select F_name from t_code where F_type = 'gddept' order by F_ID", rows);
        for (int row = 0; row < rows.recordCount(); ++row)
            names << rows.text(row, 0);
        return names;
    }
    // A backup holding the codes so far.
    QString backupNow()
    {
        // Every call writes to this same file name in the backup folder.
        const QString file = program.file("bak/dp20261210.back");
        Backup::copyOpenDatabase(data, file);
        return file;
    }
    // Only plain files are listed; the tests filter them for leftover safety copies and work
    // files.
    QStringList dataFolderFiles() const { return QDir(program.file("data")).entryList(QDir::Files); }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};

}

// Only admin's stored password opens the restore: the clerk's own password fails, and the
// comparison is exact, so a missing inner space or an added trailing space also fails.
TEST_F(RestoreTest, OnlyThePasswordOfAdminOpensTheRestore)
{
    EXPECT_TRUE(Restore::passwordAccepted(data, QString())) << "a new database: admin's empty password";
    data.connection().execute("update OperList set F_PassWord = :p where F_Name = 'admin'", {{"p", SavePass("管理员 密码")}});
    data.connection().execute("insert into OperList(F_Name,F_PassWord) values('clerk',:p)", {{"p", SavePass("582946")}});
    EXPECT_TRUE(Restore::passwordAccepted(data, "管理员 密码"));
    for (const char* wrong : {"582946", "", "管理员密码", "管理员 密码 "})
        EXPECT_FALSE(Restore::passwordAccepted(data, QString::fromUtf8(wrong))) << wrong;
}

TEST_F(RestoreTest, TheBackupIsWrittenIntoTheOpenDatabaseAndTheFormerStateIsKeptBesideIt)
{
    addCode("备份前");
    const QString backup = backupNow();
    addCode("备份后");
    Connection otherWorkstation;
    ASSERT_TRUE(otherWorkstation.open(program.databaseFile()));
    // The second connection is opened before the restore and must see the restored rows
    // afterwards, so the restore has to write into the same database file that open connections
    // already use.
    ASSERT_EQ(codes(otherWorkstation), QStringList({"备份前", "备份后"}));

    const Restore::Outcome outcome = Restore::run(data, backup);
    ASSERT_EQ(outcome.result, Restore::Result::Restored) << outcome.reason.toStdString();
    EXPECT_EQ(outcome.safetyCopy, QFileInfo(program.databaseFile()).absoluteFilePath() + ".before-restore-20261211-100000");
    EXPECT_EQ(codes(data.connection()), QStringList{"备份前"});
    EXPECT_EQ(codes(otherWorkstation), QStringList{"备份前"}) << "the other workstation's connection reads the restored data";
    // A write through the other connection shows up on the data module's connection, so both still
    // share one file after the restore.
    otherWorkstation.execute("insert into t_code(F_name,F_type) values('之后','gddept')");
    EXPECT_EQ(codes(data.connection()), QStringList({"备份前", "之后"}));

    Connection before;
    // The safety copy holds both codes, the state just before the restore, and must pass SQLite's
    // integrity check.
    ASSERT_TRUE(before.open(outcome.safetyCopy));
    EXPECT_EQ(codes(before), QStringList({"备份前", "备份后"}));
    EXPECT_EQ(before.scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(RestoreTest, AnythingButASoundDatabaseOfThisProgramIsRefusedBeforeAnythingChanges)
{
    addCode("现有");
    const QString text = program.file("bak/notes.back");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("这不是数据库\n");
    }
    const QString foreign = program.file("bak/other.back");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(foreign).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "create table customers(id integer); insert into customers values(1);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QString damaged = program.file("bak/damaged.back");
    TempProgram::copyFreshDatabase(damaged);
    DatabaseFaults::damageArchivePage(damaged);
    const QString empty = program.file("bak/empty.back");
    QFile(empty).open(QIODevice::WriteOnly);

    const QByteArray databaseBefore = DatabaseFaults::contents(program.databaseFile());
    // The candidates are a plain text file, an SQLite database without this program's tables, a
    // copy with a damaged page, a zero-byte file, a path that does not exist and the live database
    // itself. Each needs a non-empty reason and must stay byte for byte unchanged.
    for (const QString& file : {text, foreign, damaged, empty, program.file("bak/missing.back"), program.databaseFile()}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray chosenBefore = DatabaseFaults::contents(file);
        QString reason;
        EXPECT_FALSE(Restore::isRestorable(data, file, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(DatabaseFaults::contents(file), chosenBefore) << "the chosen file is only read";
    }
    EXPECT_EQ(codes(data.connection()), QStringList{"现有"});
    EXPECT_EQ(DatabaseFaults::contents(program.databaseFile()), databaseBefore);
    EXPECT_EQ(dataFolderFiles().filter(QRegularExpression("before-restore|part")), QStringList()) << "no copy and no work file";

    QString reason;
    // A real backup passes the same check, so the refusals above come from the files and not from
    // the fixture.
    EXPECT_TRUE(Restore::isRestorable(data, backupNow(), &reason)) << reason.toStdString();
}

TEST_F(RestoreTest, ADatabaseHeldByAnotherWorkstationIsInUseAndStaysAsItWas)
{
    // The probe makes the database look as if it sits on a network share; it is reset to nullptr
    // after the run so later tests see the real storage.
    setStorageProbe([](const QString&) { return Storage::NetworkShare; });
    addCode("备份前");
    const QString backup = backupNow();
    addCode("备份后");
    // A short busy timeout keeps the restore from waiting long on the reader's lock.
    data.connection().setBusyTimeout(300);
    Connection reader;
    ASSERT_TRUE(reader.open(program.databaseFile()));
    reader.begin();
    reader.scalar("select count(*) from t_code"); // a read in progress holds a shared lock

    const Restore::Outcome outcome = Restore::run(data, backup);
    // The read transaction ends only after run returns, so the shared lock is held for the whole
    // restore attempt.
    reader.rollback();
    setStorageProbe(nullptr);
    EXPECT_EQ(outcome.result, Restore::Result::InUse) << outcome.reason.toStdString();
    EXPECT_EQ(codes(data.connection()), QStringList({"备份前", "备份后"}));
    EXPECT_EQ(dataFolderFiles().filter("before-restore"), QStringList()) << "no copy of an unchanged database stays";
}
