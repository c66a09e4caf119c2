/*
 * Tests DatabaseOpener::open and the startup helpers around it against a temporary program folder.
 * TempProgram lays out that folder, and ScriptedSeams records messages and file-dialog requests
 * and supplies their scripted answers. The cases cover an open that needs no questions, folder
 * recovery after a missing or non-database file, cancelling, a database held by another
 * workstation, a copy left by an interrupted run, damaged files, removal of leftover work files
 * and adding the search index to an earlier database. The splash pointer is passed so that the
 * opener can set it to null when it removes the splash. LockingProcess holds a byte lock on a file
 * from a child process.
 */
#include "app/ui/DatabaseOpener.h"
#include "app/IniSettings.h"
#include "app/ui/TfrmSplash.h"
#include "db/ArchiveSearch.h"
#include "db/ArchiveSearchIndex.h"
#include "db/DataModule.h"
#include "support/DatabaseFaults.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Messages show paths with native separators, so the expected texts are built the same way.
QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// Another process holding a lock on a file, as SQLite does while it writes one.
class LockingProcess {
public:
    // The parent blocks reading the pipe until the child writes to it after its lock attempt, so
    // the constructor returns with the lock already in place. If pipe() fails, no child is made,
    // m_pid stays -1 and the destructor does nothing.
    explicit LockingProcess(const QString& file)
    {
        const QByteArray path = QFile::encodeName(file);
        int ready[2];
        if (pipe(ready) != 0)
            return;
        m_pid = fork();
        // The child takes the lock because POSIX record locks never conflict within one process,
        // so only another process's lock is seen as held. pause() keeps the lock until the child
        // is killed.
        if (m_pid == 0) {
            const int fd = open(path.constData(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000000; // where SQLite takes its locks
            lock.l_len = 1;
            fcntl(fd, F_SETLK, &lock);
            const ssize_t told = write(ready[1], "x", 1);
            (void)told;
            pause();
            _exit(0);
        }
        char byte;
        const ssize_t heard = read(ready[0], &byte, 1);
        (void)heard;
        close(ready[0]);
        close(ready[1]);
    }
    // SIGKILL ends the child, which drops its lock, and waitpid reaps it so that no zombie is
    // left.
    ~LockingProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

}

// With a database beside the program, open asks for no folder and writes no config.ini, and the
// splash shows the connected line.
TEST(Startup, OpensTheDatabaseBesideTheProgramWithoutAskingOrWritingSettings)
{
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    TfrmSplash* splash = new TfrmSplash;
    EXPECT_TRUE(DatabaseOpener(data, splash).open());
    EXPECT_TRUE(data.connected());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->line(), QStringLiteral("连接成功，正在登录 ..."));
    EXPECT_TRUE(seams.files.requests.empty());
    EXPECT_FALSE(QFile::exists(program.file("config.ini")));
    delete splash;
}

// The answers are used in order. The first is a file that is not a database. The second names
// another, upper-case file in the good folder, yet the connection opens good/Dossara.mdb, so only
// the folder of the answer counts. The stored ds value ends with a separator.
TEST(Startup, RecoveryAsksForTheFolderUntilAnOpenSucceeds)
{
    TempProgram program(false);
    ScriptedSeams seams;
    // A file that is not a database, then a folder holding a real one (chosen by another file name).
    QDir().mkpath(program.file("bad"));
    QFile junk(program.file("bad/Dossara.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    TempProgram::copyFreshDatabase(program.file("good/Dossara.mdb"));
    seams.files.answers = {program.file("bad/Dossara.mdb"), program.file("good/other.MDB")};

    TdmData data;
    TfrmSplash* splash = new TfrmSplash;
    EXPECT_TRUE(DatabaseOpener(data, splash).open());
    EXPECT_TRUE(data.connected());
    ASSERT_EQ(seams.files.requests.size(), 2u) << "asked after the missing file and after the file that is not a database";
    for (const auto& request : seams.files.requests) {
        EXPECT_EQ(request.title, QStringLiteral("连接网络数据库"));
        EXPECT_EQ(request.filter, QStringLiteral("Access数据库|*.MDB"));
        EXPECT_EQ(request.start, program.path());
    }
    EXPECT_TRUE(seams.messages.messages.empty()) << "recovery shows no error text";
    EXPECT_EQ(IniSettings(program.file("config.ini")).readString("config", "ds"),
              QDir(program.file("good")).absolutePath() + QDir::separator());
    EXPECT_EQ(data.connection().databaseFile(), program.file("good/Dossara.mdb"));
    delete splash;
}

// No answers are scripted, so the folder request gets none and open returns false. The splash
// pointer is expected to be null once the dialog was shown.
TEST(Startup, CancellingTheRecoveryEndsWithoutAConnection)
{
    TempProgram program(false);
    ScriptedSeams seams;
    TdmData data;
    TfrmSplash* splash = new TfrmSplash;
    EXPECT_FALSE(DatabaseOpener(data, splash).open());
    EXPECT_FALSE(data.connected());
    EXPECT_EQ(splash, nullptr) << "the splash window is gone once the dialog was shown";
    EXPECT_FALSE(QFile::exists(program.file("data/Dossara.mdb"))) << "opening never creates a database";
}

// chooseNetworkDataFolder stores only the folder of the chosen file, so "/mnt/share/x.mdb" gives
// "/mnt/share/". The open connection stays on the original file.
TEST(Startup, NetworkDataCommandOnlyStoresTheChosenFolder)
{
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    TfrmSplash* splash = nullptr;
    ASSERT_TRUE(DatabaseOpener(data, splash).open());
    seams.files.answers = {"/mnt/share/x.mdb"};
    chooseNetworkDataFolder(data);
    EXPECT_EQ(data.settings().readString("config", "ds"), QStringLiteral("/mnt/share/"));
    EXPECT_TRUE(data.connection().isOpen());
    EXPECT_EQ(data.connection().databaseFile(), program.databaseFile());
}

// With MessYes, the whileShown callback releases the exclusive holder while the question is up, so
// the retry opens the database. With MessNo, the holder stays and open fails. A 200 ms busy
// timeout keeps each attempt short. Either way, no folder is asked for and the settings file is
// never written.
TEST(Startup, ADatabaseHeldByAnotherWorkstationIsOfferedAgainAndTheSettingsStayAsTheyWere)
{
    for (const int answer : {MessYes, MessNo}) {
        SCOPED_TRACE(answer == MessYes ? "try again" : "give up");
        TempProgram program;
        ScriptedSeams seams;
        // The holder is optional so that reset() can release it in the middle of the question.
        std::optional<ExclusiveHolder> otherWorkstation(std::in_place, program.databaseFile());
        seams.messages.whileShown = [&](const QString&) {
            if (answer == MessYes)
                otherWorkstation.reset();
        };
        seams.messages.answers = {answer};
        TdmData data;
        data.connection().setBusyTimeout(200);
        TfrmSplash* splash = new TfrmSplash;

        EXPECT_EQ(DatabaseOpener(data, splash).open(), answer == MessYes);

        EXPECT_EQ(data.connected(), answer == MessYes);
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text,
                  "数据库 " + shown(program.databaseFile()) + " 正被其它工作站使用，暂时不能打开。\r要再试一次吗？");
        EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
        EXPECT_TRUE(seams.files.requests.empty()) << "a busy database is not a missing one";
        EXPECT_FALSE(QFile::exists(program.file("config.ini")));
        if (answer == MessYes) {
            ASSERT_NE(splash, nullptr);
            EXPECT_EQ(splash->line(), QStringLiteral("连接成功，正在登录 ..."));
        } else {
            EXPECT_EQ(splash, nullptr);
        }
        delete splash;
    }
}

// The database is renamed to .compact, as an interrupted run would leave it, and a non-database
// .old file sits beside it and must not be offered. Taking the offer renames the copy back, and
// the inserted row proves it. Declining leaves both files as they were and leads to one folder
// request.
TEST(Startup, AMissingDatabaseIsOfferedBackFromASoundCopyThatAnInterruptedRunLeft)
{
    for (const int answer : {MessYes, MessNo}) {
        SCOPED_TRACE(answer == MessYes ? "taken" : "declined");
        TempProgram program;
        ScriptedSeams seams;
        {
            Connection connection;
            ASSERT_TRUE(connection.open(program.databaseFile()));
            connection.execute("insert into t_code(F_name,F_type) values('压缩前','gddept')");
        }
        const QString copy = program.databaseFile() + ".compact";
        ASSERT_TRUE(QFile::rename(program.databaseFile(), copy));
        writeFile(program.databaseFile() + ".old", "half a file"); // not a database: not offered
        seams.messages.answers = {answer};
        TdmData data;
        TfrmSplash* splash = nullptr;

        EXPECT_EQ(DatabaseOpener(data, splash).open(), answer == MessYes);

        ASSERT_EQ(seams.messages.messages.size(), 1u);
        const QString question = seams.messages.messages[0].text;
        EXPECT_TRUE(question.startsWith("数据库文件 " + shown(program.databaseFile()) + " 不存在。")) << question.toStdString();
        EXPECT_TRUE(question.contains(shown(copy))) << question.toStdString();
        EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
        if (answer == MessYes) {
            EXPECT_TRUE(seams.files.requests.empty());
            EXPECT_FALSE(QFile::exists(copy));
            EXPECT_EQ(data.connection().scalar("select count(*) from t_code where F_name = '压缩前'").toInt(), 1);
        } else {
            EXPECT_EQ(seams.files.requests.size(), 1u) << "declining leads to the choice of a data folder";
            EXPECT_TRUE(QFile::exists(copy));
            EXPECT_FALSE(QFile::exists(program.databaseFile()));
        }
        delete splash;
    }
}

// A damaged schema fails the open with a MessFailure message that names the file and mentions
// .back, followed by one folder request. The bytes on disk stay unchanged, so the opener never
// rewrites a damaged file.
TEST(Startup, ADamagedSchemaIsRefusedWithItsOwnWordBeforeTheFolderIsAskedFor)
{
    TempProgram program;
    ScriptedSeams seams;
    DatabaseFaults::damageSchemaPage(program.databaseFile());
    const QByteArray damaged = DatabaseFaults::contents(program.databaseFile());
    TdmData data;
    TfrmSplash* splash = new TfrmSplash;
    EXPECT_FALSE(DatabaseOpener(data, splash).open());
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith("数据库文件 " + shown(program.databaseFile()) + " 已损坏"));
    EXPECT_TRUE(seams.messages.messages[0].text.contains(".back"));
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_EQ(seams.files.requests.size(), 1u);
    EXPECT_TRUE(DatabaseFaults::contents(program.databaseFile()) == damaged);
}

// Open succeeds without reading the damaged page. confirmSoundDatabase finds the damage, shows the
// damage message and closes the connection, and leaves the file untouched.
TEST(Startup, ADamagedPageIsFoundWhileTheOperatorLogsInAndTheDatabaseIsRefused)
{
    TempProgram program;
    ScriptedSeams seams;
    DatabaseFaults::damageArchivePage(program.databaseFile());
    const QByteArray damaged = DatabaseFaults::contents(program.databaseFile());
    TdmData data;
    TfrmSplash* splash = nullptr;
    ASSERT_TRUE(DatabaseOpener(data, splash).open()) << "opening does not wait for the check";

    EXPECT_FALSE(confirmSoundDatabase(data));

    EXPECT_EQ(seams.messages.texts(), QStringList{DataMessages::damagedDatabase(program.databaseFile())});
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_FALSE(data.connected());
    EXPECT_FALSE(data.connection().isOpen());
    EXPECT_TRUE(DatabaseFaults::contents(program.databaseFile()) == damaged);
}

TEST(Startup, ASoundDatabaseIsConfirmedSilently)
{
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    TfrmSplash* splash = nullptr;
    ASSERT_TRUE(DatabaseOpener(data, splash).open());
    EXPECT_TRUE(confirmSoundDatabase(data));
    EXPECT_TRUE(seams.messages.messages.empty());
    EXPECT_TRUE(data.connection().isOpen());
}

// The backup folder comes from SysInfo.F_BakPath. Work files named after the database in the data
// folder, and .back.part files with their journals in the backup folder, must be removed.
// Unrelated names are kept, and so is dp20261209.back.part, because another process holds a lock
// on it.
TEST(Startup, WorkFilesOfInterruptedRunsAreRemovedFromTheDataAndBackupFolders)
{
    TempProgram program;
    ScriptedSeams seams;
    const QString backups = program.file("bak");
    QDir().mkpath(backups);
    {
        Connection connection;
        ASSERT_TRUE(connection.open(program.databaseFile()));
        connection.execute("update SysInfo set F_BakPath = :p", {{"p", backups}});
    }
    const QStringList leftovers = {"data/Dossara.mdb.compact", "data/Dossara.mdb.compact-journal", "data/Dossara.mdb.part-journal",
                                   "data/Dossara.mdb.old",     "data/Dossara.mdb.new",             "bak/dp20261210.back.part",
                                   "bak/dp20261210.back.part-journal"};
    const QStringList kept = {"data/notes.txt", "bak/dp20261210.back", "bak/dp20261209.back.part", "bak/other.part"};
    for (const QString& name : leftovers + kept)
        writeFile(program.file(name), "x");
    // The lock is taken before open runs, so the cleanup sees that file as in use.
    LockingProcess backupElsewhere(program.file("bak/dp20261209.back.part"));

    TdmData data;
    TfrmSplash* splash = nullptr;
    ASSERT_TRUE(DatabaseOpener(data, splash).open());

    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(program.file(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(program.file(name))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(program.databaseFile()));
}

// An earlier version is imitated by removing the search index after one row is inserted. Opening
// rebuilds the index, and a search for part of that row's name then finds exactly one id, with no
// message shown.
TEST(Startup, ADatabaseOfAnEarlierVersionGetsTheSearchIndexWhenOpened)
{
    TempProgram program;
    ScriptedSeams seams;
    {
        Connection earlier;
        ASSERT_TRUE(earlier.open(program.databaseFile()));
        earlier.execute("insert into t_Files(F_code,F_name) values('A-1','采购合同')");
        ArchiveSearchIndex::remove(earlier);
        ASSERT_FALSE(ArchiveSearchIndex::isCurrent(earlier));
    }
    TdmData data;
    TfrmSplash* splash = new TfrmSplash;
    ASSERT_TRUE(DatabaseOpener(data, splash).open());
    delete splash;
    EXPECT_TRUE(ArchiveSearchIndex::isCurrent(data.connection()));
    EXPECT_EQ(ArchiveSearch::idsContaining(data.connection(), ArchiveTextColumn::Name, "合同").size(), 1u);
    EXPECT_TRUE(seams.messages.messages.empty());
}
