/*
 * Exercises Connection against real database files made by TempProgram: named parameters with
 * blobs, transactions and their nesting, reopening after close, refusal of missing or foreign
 * files, locking and busy timeouts between two connections, the background check that finds a
 * damaged file, and the journal mode chosen from where the file is stored. Results are read back
 * through the same connection or through a second Connection opened on the same file, which sees
 * only what has been committed. The journal test replaces the global storage probe and the Qt
 * message handler while it runs and puts both back at its end. The last test checks
 * storageOfFileSystem on its own, using file-system type numbers.
 */
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DatabaseStorage.h"
#include "db/DbError.h"
#include "support/DatabaseFaults.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the temporary program and its database file exist
// before the constructor opens the connection on them. A failed open only marks the test as
// failed; the object is still built.
struct OpenDatabase {
    TempProgram program;
    ScriptedSeams seams;
    Connection connection;
    OpenDatabase() { EXPECT_TRUE(connection.open(program.databaseFile())); }
    // The condition is pasted into the statement text, so callers pass complete SQL with quoted
    // literals. The single value comes back through scalar and is converted to int.
    int count(const QString& where) { return connection.scalar("select count(*) from t_code where " + where).toInt(); }
};

}

TEST(Connection, NamedParametersMatchWithoutRegardToCaseAndBlobsRoundTrip)
{
    OpenDatabase db;
    // 70000 bytes is more than a 16-bit length can hold. Each byte keeps the low eight bits of i *
    // 7, so i = 37 gives 259, stored as 3. i = 0 and every multiple of 256 give a zero byte, so
    // the blob also holds embedded zeros.
    QByteArray blob(70000, '\0');
    for (int i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<char>(i * 7);
    // The placeholders are written :Name, :EXT, :image and :mainID, while the values are keyed
    // name, ext, IMAGE and MAINid. Each value is bound only if names match without regard to case.
    // The file name carries a single quote, which survives because it is bound as a value and not
    // spliced into the text.
    db.connection.execute("insert into t_TPrec(F_FileName,F_FileExt,F_HTimage,F_mainID) values(:Name,:EXT,:image,:mainID)",
                          {{"name", QStringLiteral("第一页'")}, {"ext", ".jpg"}, {"IMAGE", blob}, {"MAINid", 42}});
    DataSet rows;
    db.connection.load("select F_FileName,F_HTimage,F_mainID from t_TPrec where F_mainID = :MainID", rows, {{"mainid", 42}});
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text(0, 0), QStringLiteral("第一页'"));
    // The loaded field must keep the Blob type, and bytes() must give back all 70000 bytes
    // unchanged.
    EXPECT_EQ(rows.field(1).type, FieldType::Blob);
    EXPECT_EQ(rows.bytes(0, 1), blob);
    EXPECT_EQ(rows.intValue(0, 2), 42);
}

TEST(Connection, AMissingParameterValueIsAnError)
{
    OpenDatabase db;
    // :id is named in the statement but no value is passed, so execute must throw DbError instead
    // of running the delete.
    EXPECT_THROW(db.connection.execute("delete from t_code where F_ID = :id"), DbError);
}

TEST(Connection, ATransactionThatFailsMidwayLeavesNothing)
{
    OpenDatabase db;
    // When the second insert throws, the Transaction is destroyed during unwinding without a
    // commit, and this must roll back the first insert. FAIL is reached only if no exception came.
    try {
        Transaction transaction(db.connection);
        db.connection.execute("insert into t_code(F_name,F_type) values('甲','gddept')");
        db.connection.execute("insert into no_such_table values(1)");
        transaction.commit();
        FAIL() << "the second statement must fail";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.count("F_name = '甲'"), 0);

    {
        Transaction transaction(db.connection);
        db.connection.execute("insert into t_code(F_name,F_type) values('乙','gddept')");
        // Committed before the scope ends, so the destructor leaves the insert in place.
        transaction.commit();
    }
    EXPECT_EQ(db.count("F_name = '乙'"), 1);
}

TEST(Connection, ClosedConnectionOpensAgainOnTheNextStatement)
{
    OpenDatabase db;
    // After an explicit close, the next statement (the count below) must reopen the file by
    // itself. A fresh t_code holds no rows, hence 0.
    db.connection.close();
    EXPECT_FALSE(db.connection.isOpen());
    EXPECT_EQ(db.count("1=1"), 0);
    EXPECT_TRUE(db.connection.isOpen());
}

TEST(Connection, RefusesMissingFilesAndFilesThatAreNotItsDatabase)
{
    TempProgram program(false);
    Connection connection;
    QString reason;
    // Here the database file is missing. open must fail and must not create the file in passing.
    EXPECT_FALSE(connection.open(program.file("data/Dossara.mdb"), &reason));
    EXPECT_FALSE(QFile::exists(program.file("data/Dossara.mdb")));

    // A file that exists but holds a short text, not a database, must also be refused, with a
    // reason filled in.
    QFile other(program.file("data/Dossara.mdb"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("Standard Jet DB");
    other.close();
    EXPECT_FALSE(connection.open(program.file("data/Dossara.mdb"), &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(Connection, TwoConnectionsOnOneFileWaitForEachOther)
{
    OpenDatabase db;
    Connection second;
    ASSERT_TRUE(second.open(db.program.databaseFile()));
    // begin opens an explicit transaction on the first connection, so the insert stays uncommitted
    // until commit below.
    db.connection.begin();
    db.connection.execute("insert into t_code(F_name,F_type) values('锁','gddept')");
    // The reader sees the committed state while the writer holds its lock.
    EXPECT_EQ(second.scalar("select count(*) from t_code where F_name = '锁'").toInt(), 0);
    db.connection.commit();
    // Once the first connection has committed, the second can write without waiting, and the first
    // then counts both rows: 2.
    second.execute("insert into t_code(F_name,F_type) values('二','gddept')");
    EXPECT_EQ(db.count("F_type = 'gddept'"), 2);
}

TEST(Connection, AnInnerScopeLeftWithoutCommitMakesTheOuterCommitFailAndStoresNothing)
{
    OpenDatabase db;
    {
        Transaction outer(db.connection);
        db.connection.execute("insert into t_code(F_name,F_type) values('外','gddept')");
        {
            // This inner Transaction ends without commit. That does not end the outer transaction,
            // but the later outer commit must throw DbError and roll back all three inserts, those
            // made before and after the inner scope included.
            Transaction inner(db.connection);
            db.connection.execute("insert into t_code(F_name,F_type) values('内','gddept')");
        }
        EXPECT_TRUE(db.connection.inTransaction()) << "the outer scope keeps the transaction";
        db.connection.execute("insert into t_code(F_name,F_type) values('后','gddept')");
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_FALSE(db.connection.inTransaction());
    EXPECT_EQ(db.count("F_type = 'gddept'"), 0);

    // A second connection shows what is committed to the file, as distinct from what the first
    // connection sees inside its own transaction.
    Connection other;
    ASSERT_TRUE(other.open(db.program.databaseFile()));
    {
        Transaction outer(db.connection);
        {
            Transaction inner(db.connection);
            db.connection.execute("insert into t_code(F_name,F_type) values('甲','gddept')");
            // inner.commit only joins the outer transaction: the other connection still counts 0
            // until outer.commit, then counts 1.
            inner.commit();
        }
        EXPECT_EQ(other.scalar("select count(*) from t_code where F_type = 'gddept'").toInt(), 0)
            << "an inner commit joins the outer transaction";
        outer.commit();
    }
    EXPECT_EQ(other.scalar("select count(*) from t_code where F_type = 'gddept'").toInt(), 1);
}

TEST(Connection, ADamagedFileIsFoundAfterOpeningAndNothingIsWrittenToIt)
{
    TempProgram program;
    // Damages a page holding archive data while leaving the schema readable, so open succeeds and
    // only the file check finds the damage.
    DatabaseFaults::damageArchivePage(program.databaseFile());
    // The bytes are taken before opening. Any write by open, by the check, by the refused
    // statements or by close would show in the final comparison.
    const QByteArray damaged = DatabaseFaults::contents(program.databaseFile());

    Connection connection;
    ASSERT_TRUE(connection.open(program.databaseFile())) << "the schema is sound: opening does not wait for the check";
    // awaitFileCheck blocks until the check started by open has a result. After Damaged,
    // fileProblem holds a description.
    EXPECT_EQ(connection.awaitFileCheck(), FileCheck::Damaged);
    EXPECT_FALSE(connection.fileProblem().isEmpty());
    try {
        connection.execute("insert into t_code(F_name,F_type) values('不该写入','gddept')");
        ADD_FAILURE() << "a write to a damaged file must fail";
    } catch (const DbError& error) {
        EXPECT_EQ(error.failure(), DbFailure::Damaged);
    }
    try {
        // max(length(F_name)) has to read F_name of every t_Files row, so it reaches the damaged
        // page and must fail with failure kind Damaged.
        connection.scalar("select max(length(F_name)) from t_Files");
        ADD_FAILURE() << "reading the damaged page must fail";
    } catch (const DbError& error) {
        EXPECT_EQ(error.failure(), DbFailure::Damaged);
    }
    connection.close();
    EXPECT_TRUE(DatabaseFaults::contents(program.databaseFile()) == damaged) << "the damaged file is left as it was";
}

TEST(Connection, TheFirstWriteWaitsForTheCheckOfASoundFile)
{
    OpenDatabase db;
    // The insert is issued before awaitFileCheck is called, so it must wait for the check of the
    // sound file itself and then succeed. The check then reports Sound and the row is there.
    db.connection.execute("insert into t_code(F_name,F_type) values('甲','gddept')");
    EXPECT_EQ(db.connection.awaitFileCheck(), FileCheck::Sound);
    EXPECT_EQ(db.count("F_name = '甲'"), 1);
}

TEST(Connection, ADamagedSchemaIsReportedWhenOpening)
{
    TempProgram program;
    DatabaseFaults::damageSchemaPage(program.databaseFile());
    Connection connection;
    // outcome starts as Opened, so the test fails if open leaves it untouched. Damage to the
    // schema page makes open itself fail with Damaged.
    OpenOutcome outcome = OpenOutcome::Opened;
    QString reason;
    EXPECT_FALSE(connection.open(program.databaseFile(), &reason, &outcome));
    EXPECT_EQ(outcome, OpenOutcome::Damaged) << reason.toStdString();
}

TEST(Connection, AFileHeldByAnotherProgramOpensAsBusyAfterTheBusyTimeout)
{
    TempProgram program;
    // ExclusiveHolder keeps the file locked until release. open must therefore retry for the 200
    // ms busy timeout and then fail with Busy.
    ExclusiveHolder holder(program.databaseFile());
    Connection connection;
    connection.setBusyTimeout(200);
    OpenOutcome outcome = OpenOutcome::Opened;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(connection.open(program.databaseFile(), nullptr, &outcome));
    EXPECT_EQ(outcome, OpenOutcome::Busy);
    // At least the timeout must pass, yet less than 5000 ms, so open neither gives up at once nor
    // waits far beyond the timeout.
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_LT(clock.elapsed(), 5000);
    // After the holder lets go, the same Connection object opens the file.
    holder.release();
    EXPECT_TRUE(connection.open(program.databaseFile(), nullptr, &outcome));
}

TEST(Connection, AWriteThatWaitsInVainFailsAsBusyAndReadsGoOn)
{
    OpenDatabase db;
    db.connection.setBusyTimeout(200);
    db.connection.execute("insert into t_code(F_name,F_type) values('甲','gddept')");
    Connection writer;
    ASSERT_TRUE(writer.open(db.program.databaseFile()));
    // writer holds the write lock inside an open transaction. db's insert therefore waits its 200
    // ms and then throws with failure kind Busy.
    writer.begin();
    writer.execute("insert into t_code(F_name,F_type) values('乙','gddept')");
    try {
        db.connection.execute("insert into t_code(F_name,F_type) values('丙','gddept')");
        ADD_FAILURE() << "the write lock is held elsewhere";
    } catch (const DbError& error) {
        EXPECT_EQ(error.failure(), DbFailure::Busy);
    }
    // The count still sees only the committed first row: the refused insert left nothing, and
    // writer's row is not yet committed.
    EXPECT_EQ(db.count("F_type = 'gddept'"), 1) << "readers do not wait for the writer";
    writer.commit();
    // Once writer commits, the retried insert succeeds, and the three inserted names make 3.
    db.connection.execute("insert into t_code(F_name,F_type) values('丙','gddept')");
    EXPECT_EQ(db.count("F_type = 'gddept'"), 3);
}

namespace {

// Shared by recordLog and the journal test. It is cleared before each case, so the size check
// counts only that case's messages.
QStringList g_log;

// Installed as the Qt message handler. It keeps only messages of the database logging category and
// drops every other message, whatever its type.
void recordLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("dossara.database"))
        g_log << message;
}

}

TEST(Connection, TheJournalFollowsTheStorageOfTheFileAndTheLogSaysWhich)
{
    TempProgram program;
    // The probe answers local, then network, then local again, so the journal mode must change in
    // both directions on the same file. Each case sets the probe, opens a new connection and
    // writes once. Exactly one log line must then name the file by its absolute path and give the
    // storage found.
    const struct Case {
        StorageProbe storage;
        const char* mode;
        const char* logged;
    } cases[] = {
        {[](const QString&) { return Storage::LocalDisk; }, "wal", "lies on a local disk: journal mode wal"},
        {[](const QString&) { return Storage::NetworkShare; }, "delete", "lies on a network share: journal mode delete"},
        {[](const QString&) { return Storage::LocalDisk; }, "wal", "lies on a local disk: journal mode wal"},
    };
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_log.clear();
        setStorageProbe(c.storage);
        Connection connection;
        ASSERT_TRUE(connection.open(program.databaseFile()));
        connection.execute("insert into t_code(F_name,F_type) values('写','gddept')");
        EXPECT_EQ(connection.scalar("PRAGMA journal_mode").toString(), QString(c.mode));
        ASSERT_EQ(g_log.size(), 1);
        EXPECT_TRUE(g_log[0].endsWith(c.logged)) << g_log[0].toStdString();
        EXPECT_TRUE(g_log[0].startsWith(QFileInfo(program.databaseFile()).absoluteFilePath()));
    }
    qInstallMessageHandler(previous);
    // Resets the global probe so that the last case's lambda does not stay installed.
    setStorageProbe(nullptr);
}

TEST(DatabaseStorage, NetworkFileSystemsAreToldFromLocalDisks)
{
    const struct {
        long long type;
        Storage storage;
    } cases[] = {
        {0xEF53, Storage::LocalDisk},     // ext4
        {0x58465342, Storage::LocalDisk}, // XFS
        {0x9123683E, Storage::LocalDisk}, // Btrfs
        {0x01021994, Storage::LocalDisk}, // tmpfs
        {0x794C7630, Storage::LocalDisk}, // overlayfs
        {0x6969, Storage::NetworkShare},  // NFS
        {0x517B, Storage::NetworkShare},  // SMB
        {static_cast<int>(0xFF534D42), Storage::NetworkShare}, // CIFS, as a signed f_type
        {0xFF534D42, Storage::NetworkShare},
        {0xFE534D42, Storage::NetworkShare}, // SMB2
        {0x65735546, Storage::NetworkShare}, // FUSE
        {0x01021997, Storage::NetworkShare}, // 9P
    };
    // storageOfFileSystem takes the type as a long long. The CIFS number appears twice: once
    // sign-extended from a 32-bit int into a negative value, and once as a positive value. Both
    // must count as a network share.
    for (const auto& c : cases)
        EXPECT_EQ(storageOfFileSystem(c.type), c.storage) << std::hex << c.type;
}
