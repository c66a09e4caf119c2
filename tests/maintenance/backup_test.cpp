/*
 * Tests backup, compaction and their settings against a real database file in a temporary program
 * folder. OpenProgram bundles that folder, the scripted clock and message boxes (answered in order
 * from answers) and an open TdmData. The backup folder is written to SysInfo.F_BakPath before
 * Backup::automatic or Closing::offerBackup reads it. The tests cover when the closing question is
 * due, how target files are named and replaced, missing or unmakeable folders, a database held by
 * another program, the manual backup's overwrite and compaction questions, the stored settings,
 * and the compaction command.
 */
#include "app/Closing.h"
#include "app/IniSettings.h"
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DatabaseStorage.h"
#include "db/DbError.h"
#include "maintenance/Backup.h"
#include "support/DatabaseFaults.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Members are built in declaration order, so the temporary program and the seams exist before
// TdmData is built and before the constructor body opens the database file.
struct OpenProgram {
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    OpenProgram()
    {
        EXPECT_TRUE(data.connection().open(program.databaseFile()));
    }
    void setBackupFolder(const QString& folder)
    {
        // The path is bound as a parameter, so any text, including one with a trailing blank, is
        // stored unchanged.
        data.connection().execute("update SysInfo set F_BakPath = :path", {{"path", folder}});
    }
};

}

TEST(BackupQuestion, DueByFrequencyWeekdayAndDayOfMonth)
{
    const QDate monday(2026, 12, 7), first(2026, 12, 1), plain(2026, 12, 10);
    // Frequency codes as these cases prove them: 0 is never due, 1 is due on any day, 2 is due on
    // the Monday but not the Thursday, and 3 is due on the first of the month but not on the
    // Monday. 4 and -1 are never due.
    struct Case {
        int frequency;
        QDate day;
        bool due;
    } cases[] = {
        {0, monday, false}, {0, first, false}, {1, plain, true}, {2, monday, true}, {2, plain, false},
        {3, first, true}, {3, monday, false}, {4, monday, false}, {-1, first, false},
    };
    // questionDue depends only on the frequency and the day, so it is tested without a database.
    for (const Case& c : cases)
        EXPECT_EQ(Backup::questionDue(c.frequency, c.day), c.due) << c.frequency << " " << c.day.toString().toStdString();
}

TEST(BackupQuestion, AskedOnClosingOnlyWhenDueAndRunOnlyOnYes)
{
    OpenProgram p;
    const QString folder = p.program.file("bak");
    QDir().mkpath(folder);
    p.setBackupFolder(folder);
    p.seams.clock.set(QDateTime(QDate(2026, 12, 8), QTime(17, 0))); // a Tuesday
    // Frequency 2 is not due on this day, so no question may be shown.
    Closing::offerBackup(p.data, 2);
    EXPECT_TRUE(p.seams.messages.messages.empty());

    p.seams.clock.set(QDateTime(QDate(2026, 12, 7), QTime(17, 0))); // a Monday
    // Now the question is due. No must leave no file and Yes must write it, with one answer used
    // per question shown.
    p.seams.messages.answers = {MessNo};
    Closing::offerBackup(p.data, 2);
    EXPECT_EQ(p.seams.messages.texts(), QStringList{"软件关闭，要备份当前数据吗？"});
    EXPECT_FALSE(QFile::exists(Backup::targetFile(folder, QDate(2026, 12, 7))));

    p.seams.messages.answers = {MessYes};
    Closing::offerBackup(p.data, 2);
    EXPECT_TRUE(QFile::exists(Backup::targetFile(folder, QDate(2026, 12, 7))));
}

TEST(AutomaticBackup, CopiesTheOpenDatabaseOnceADayAndTheCopyIsADatabaseWithTheSameRows)
{
    OpenProgram p;
    const QString folder = p.program.file("backups");
    QDir().mkpath(folder);
    p.setBackupFolder(folder);
    p.data.connection().execute("insert into t_code(F_name,F_type) values('档案室','gddept')");

    // The backup file is named from the day, so every run on the same day targets the same path.
    Backup::automatic(p.data);
    const QString target = Backup::targetFile(folder, QDate(2026, 12, 11));
    EXPECT_TRUE(target.endsWith("/dp20261211.back"));
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_TRUE(p.seams.messages.messages.empty()) << "no success message";

    // The copy is opened as its own Connection to prove it is a usable database with the inserted
    // row, not just a file with the right name.
    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar("select F_name from t_code where F_type = 'gddept'").toString(), QStringLiteral("档案室"));
    // Closed so the test's own handle does not hold the target while the second backup runs.
    copy.close();

    // A second backup on the same day leaves the first untouched.
    p.data.connection().execute("insert into t_code(F_name,F_type) values('财务科','gddept')");
    Backup::automatic(p.data);
    ASSERT_TRUE(copy.open(target));
    // A count of 1 shows the file still predates the second insert.
    EXPECT_EQ(copy.scalar("select count(*) from t_code where F_type = 'gddept'").toInt(), 1);
}

TEST(AutomaticBackup, BacksUpTheDatabaseThatIsActuallyOpen)
{
    TempProgram program(false);
    ScriptedSeams seams;
    // The database lives under elsewhere/ instead of at the default file. A row that only this
    // file holds shows that the backup copied the connection's file and not a default path.
    TempProgram::copyFreshDatabase(program.file("elsewhere/Dossara.mdb"));
    TdmData data;
    ASSERT_TRUE(data.connection().open(program.file("elsewhere/Dossara.mdb")));
    data.connection().execute("insert into t_code(F_name,F_type) values('elsewhere','gddept')");
    data.connection().execute("update SysInfo set F_BakPath = :p", {{"p", program.file("bak")}});
    QDir().mkpath(program.file("bak"));
    Backup::automatic(data);
    Connection copy;
    ASSERT_TRUE(copy.open(Backup::targetFile(program.file("bak"), QDate(2026, 12, 11))));
    EXPECT_EQ(copy.scalar("select count(*) from t_code where F_name = 'elsewhere'").toInt(), 1);
}

TEST(AutomaticBackup, MissingFolderIsCreatedAfterAskingAndNoStopsQuietly)
{
    OpenProgram p;
    const QString folder = p.program.file("new/nested");
    p.setBackupFolder(folder);
    p.seams.messages.answers = {MessNo};
    Backup::automatic(p.data);
    // The creation question is the only message. With No, nothing is created and no failure is
    // reported.
    EXPECT_EQ(p.seams.messages.texts(), QStringList{"当前目录" + folder + " 不存在，是否创建！"});
    EXPECT_FALSE(QDir(folder).exists());

    // clear() drops the recorded messages, so the second run is checked on its own.
    p.seams.messages.clear();
    p.seams.messages.answers = {MessYes};
    Backup::automatic(p.data);
    EXPECT_TRUE(QFile::exists(Backup::targetFile(folder, QDate(2026, 12, 11))));
}

TEST(AutomaticBackup, AFolderThatCannotBeMadeIsReported)
{
    OpenProgram p;
    // A plain file named file makes file/sub impossible to create as a folder, whatever the
    // permissions.
    QFile blocker(p.program.file("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = p.program.file("file/sub");
    p.setBackupFolder(folder);
    p.seams.messages.answers = {MessYes};
    Backup::automatic(p.data);
    // Two messages: the creation question, answered Yes, and then the failure report.
    ASSERT_EQ(p.seams.messages.messages.size(), 2u);
    EXPECT_EQ(p.seams.messages.messages[1].text, "目录" + folder + " 创建失败,请检测路径是否合法!");
    EXPECT_EQ(p.seams.messages.messages[1].kind, MessFailure);
}

TEST(Compaction, CompactsTheDatabaseInPlaceAndRefusesAMissingFile)
{
    OpenProgram p;
    p.data.connection().execute("insert into t_code(F_name,F_type) values('保留','gddept')");
    // CompactDatabase runs here on a closed connection. reopen() must then find the same row in
    // the compacted file.
    p.data.connection().close();
    EXPECT_TRUE(CompactDatabase(p.data.connection()));
    ASSERT_TRUE(p.data.connection().reopen());
    EXPECT_EQ(p.data.connection().scalar("select count(*) from t_code where F_name = '保留'").toInt(), 1);
    Connection missing;
    // Neither opening nor compacting a missing file may create it.
    missing.open(p.program.file("data/missing.mdb"));
    EXPECT_FALSE(CompactDatabase(missing));
    EXPECT_FALSE(QFile::exists(p.program.file("data/missing.mdb")));
}

TEST(Compaction, AnotherConnectionKeepsWritingIntoTheSameFileAndLosesNothing)
{
    OpenProgram p;
    // 200 rows of 40-odd characters, then deleted, leave free pages. Compaction therefore has
    // something to shrink, and page_count must fall.
    for (int i = 0; i < 200; ++i)
        p.data.connection().execute("insert into t_code(F_name,F_type) values(:n,'junk')", {{"n", QString(40, QChar(u'废')) + QString::number(i)}});
    p.data.connection().execute("delete from t_code where F_type = 'junk'");
    // A second connection writes to the same file before and after the compaction. Both rows must
    // survive, so compaction cannot swap a new file in under open handles.
    Connection otherInstance;
    ASSERT_TRUE(otherInstance.open(p.program.databaseFile()));
    otherInstance.execute("insert into t_code(F_name,F_type) values('之前','gddept')");
    const int pagesBefore = p.data.connection().scalar("PRAGMA page_count").toInt();

    EXPECT_TRUE(CompactDatabase(p.data.connection()));
    EXPECT_LT(p.data.connection().scalar("PRAGMA page_count").toInt(), pagesBefore);

    otherInstance.execute("insert into t_code(F_name,F_type) values('之后','gddept')");
    otherInstance.close();
    p.data.connection().close();
    Connection check;
    ASSERT_TRUE(check.open(p.program.databaseFile()));
    EXPECT_EQ(check.scalar("select count(*) from t_code where F_type = 'gddept'").toInt(), 2) << "no write of the other instance is lost";
    // SQLite's integrity_check returns the single text ok for a sound file.
    EXPECT_EQ(check.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

TEST(AutomaticBackup, ADatabaseHeldElsewhereIsReportedInUseAfterTheBusyTimeoutAndLeavesNoWorkFile)
{
    // On a network share the rollback journal lets another program hold the file against readers.
    setStorageProbe([](const QString&) { return Storage::NetworkShare; });
    // The probe is set before OpenProgram, so the connection is opened as if the file were on a
    // network share.
    OpenProgram p;
    const QString folder = p.program.file("bak");
    p.setBackupFolder(folder);
    // The busy timeout is 300 ms. The backup must give up within 2500 ms, even though the other
    // holder keeps the file for 3000 ms.
    p.data.connection().setBusyTimeout(300);
    std::optional<ExclusiveHolder> otherProgram;
    // The holder is started from the first message box, the folder question, so the file becomes
    // locked while the backup is already under way.
    p.seams.messages.whileShown = [&](const QString&) {
        if (!otherProgram)
            otherProgram.emplace(p.program.databaseFile(), 3000);
    };
    p.seams.messages.answers = {MessYes}; // create the folder

    QElapsedTimer clock;
    clock.start();
    Backup::automatic(p.data);
    const qint64 waited = clock.elapsed();
    // The holder is released and the probe reset right after the run, so the checks and later
    // tests see a free file and real storage detection.
    otherProgram.reset();
    setStorageProbe(nullptr);

    EXPECT_LT(waited, 2500) << "the backup gives up after the busy timeout";
    // Three messages: the folder question, the in-use refusal and the failure report.
    ASSERT_EQ(p.seams.messages.messages.size(), 3u) << p.seams.messages.texts().join('|').toStdString();
    EXPECT_EQ(p.seams.messages.messages[1].text, QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！"));
    EXPECT_EQ(p.seams.messages.messages[1].kind, MessRefusal);
    EXPECT_EQ(p.seams.messages.messages[2].text, QStringLiteral("数据备份失败！"));
    EXPECT_EQ(p.seams.messages.messages[2].kind, MessFailure);
    // The folder was created (Yes), but it must hold no file at all, neither a partial backup nor
    // a work file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList()) << "neither the backup nor a work file";
}

TEST(BackupFile, AReplacedBackupKeepsItsNameThroughout)
{
    OpenProgram p;
    const QString folder = p.program.file("bak");
    QDir().mkpath(folder);
    const QString target = Backup::targetFile(folder, QDate(2026, 12, 11));
    Backup::copyOpenDatabase(p.data, target);
    p.data.connection().execute("insert into t_code(F_name,F_type) values('第二次','gddept')");

    // inotify watches the backup folder during the second copy. IN_NONBLOCK lets the read loop end
    // once the queued events are drained, because read then returns -1.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE), 0);
    Backup::copyOpenDatabase(p.data, target);
    QStringList gone, arrived;
    alignas(inotify_event) char buffer[16384];
    // Each read may return several events. Each event is an inotify_event header followed by len
    // bytes of name, so the cursor advances by both.
    for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // An event without a name is recorded as empty. Every event that is not IN_MOVED_TO,
            // that is, a moved-from or a delete, counts as gone.
            const QString name = event->len ? QFile::decodeName(event->name) : QString();
            (event->mask & IN_MOVED_TO ? arrived : gone) << name;
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);

    const QString name = QFileInfo(target).fileName();
    // The new copy must arrive only by a rename onto the target name, and the old target is never
    // moved or deleted first, so the backup name never disappears from the folder.
    EXPECT_FALSE(gone.contains(name)) << "the old backup is never moved away or deleted first: " << gone.join(' ').toStdString();
    EXPECT_EQ(arrived, QStringList{name});
    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar("select count(*) from t_code where F_name = '第二次'").toInt(), 1);
    copy.close();
    // Only the target is left, so the work file was renamed into place and not left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name});
}

TEST(BackupFile, ATargetThatCannotBeReplacedFailsWithoutAWorkFileAndIsLeftAlone)
{
    OpenProgram p;
    const QString folder = p.program.file("bak");
    const QString target = Backup::targetFile(folder, QDate(2026, 12, 11));
    QDir().mkpath(target + "/kept"); // a folder in the backup's place: no rename can replace it, not even as root
    // copyOpenDatabase reports that it cannot put the copy in place by throwing DbError.
    EXPECT_THROW(Backup::copyOpenDatabase(p.data, target), DbError);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList()) << "no work file stays";
    EXPECT_TRUE(QFileInfo(target + "/kept").isDir());
}

// ---- the backup window's backup and settings, the compaction command ----

TEST(ManualBackup, ASecondBackupOnOneDayAsksBeforeReplacingTheFirst)
{
    OpenProgram p;
    const QString folder = p.program.file("bak");
    QDir().mkpath(folder);
    const QString target = Backup::targetFile(folder, QDate(2026, 12, 11));
    // The only answer is for the compaction question. The folder passed below has blanks around
    // it, and the target is still made from the trimmed path.
    p.seams.messages.answers = {MessNo}; // no compaction
    Backup::manual(p.data, "  " + folder + " ");
    EXPECT_EQ(p.seams.messages.texts(), QStringList({"是否需要压缩当前数据库！", "数据备份成功！"}));
    ASSERT_TRUE(QFile::exists(target));

    p.data.connection().execute("insert into t_code(F_name,F_type) values('第二次','gddept')");
    // The overwrite question quotes the full target path and breaks the line with a carriage
    // return.
    const QString overwrite = "备份文件 \"" + target + "\" 已经存在，\r真的要复盖当前备份吗？";
    p.seams.messages.clear();
    p.seams.messages.answers = {MessNo};
    Backup::manual(p.data, folder);
    EXPECT_EQ(p.seams.messages.texts(), QStringList{overwrite});
    {
        Connection copy;
        ASSERT_TRUE(copy.open(target));
        EXPECT_EQ(copy.scalar("select count(*) from t_code where F_name = '第二次'").toInt(), 0) << "No keeps the first backup";
    }

    p.seams.messages.clear();
    // Answers are used in question order: Yes to overwrite, then No to compaction.
    p.seams.messages.answers = {MessYes, MessNo};
    Backup::manual(p.data, folder);
    EXPECT_EQ(p.seams.messages.texts(), QStringList({overwrite, "是否需要压缩当前数据库！", "数据备份成功！"}));
    Connection copy;
    ASSERT_TRUE(copy.open(target));
    EXPECT_EQ(copy.scalar("select count(*) from t_code where F_name = '第二次'").toInt(), 1);
}

TEST(ManualBackup, AMissingFolderAndNoStopsWithoutAMessage)
{
    OpenProgram p;
    const QString folder = p.program.file("nowhere/yet");
    p.seams.messages.answers = {MessNo};
    // The manual backup trims the trailing blanks, so the question names the folder without them.
    Backup::manual(p.data, folder + "  ");
    EXPECT_EQ(p.seams.messages.texts(), QStringList{"当前目录" + folder + " 不存在，是否创建！"});
    EXPECT_FALSE(QDir(folder).exists());

    p.seams.messages.clear();
    p.seams.messages.answers = {MessYes, MessNo};
    Backup::manual(p.data, folder);
    EXPECT_TRUE(QFile::exists(Backup::targetFile(folder, QDate(2026, 12, 11))));
    EXPECT_TRUE(p.seams.messages.saw("数据备份成功！"));
}

TEST(ManualBackup, YesToTheQuestionCompactsTheDatabaseAfterTheCopy)
{
    OpenProgram p;
    // Three hundred deleted rows leave free pages, so a Yes to compaction shows as a drop in
    // page_count.
    for (int i = 0; i < 300; ++i)
        p.data.connection().execute("insert into t_code(F_name,F_type) values(:n,'junk')", {{"n", QString(60, QChar(u'废'))}});
    p.data.connection().execute("delete from t_code where F_type = 'junk'");
    const int pagesBefore = p.data.connection().scalar("PRAGMA page_count").toInt();
    const QString folder = p.program.file("bak");
    QDir().mkpath(folder);
    p.seams.messages.answers = {MessYes};
    Backup::manual(p.data, folder);
    EXPECT_EQ(p.seams.messages.texts(), QStringList({"是否需要压缩当前数据库！", "数据备份成功！"}));
    EXPECT_LT(p.data.connection().scalar("PRAGMA page_count").toInt(), pagesBefore);
}

TEST(BackupSettings, TheFolderAsTypedAndTheFrequencyAreStored)
{
    OpenProgram p;
    // The trailing blank is kept here: saveSettings creates and stores the folder exactly as
    // typed, unlike the manual backup, which trims it.
    const QString folder = p.program.file("kept") + " ";
    p.seams.messages.answers = {MessYes};
    EXPECT_EQ(Backup::saveSettings(p.data, folder, 2), Backup::SettingsSaved::Saved);
    EXPECT_EQ(p.seams.messages.texts(), QStringList({"当前目录" + folder + " 不存在，是否创建！", "当前软件设置更改成功！"}));
    EXPECT_TRUE(QFileInfo(folder).isDir()) << "made as typed, with its trailing blank";
    EXPECT_EQ(p.data.textValue("select F_BakPath from SysInfo"), folder);
    // The frequency goes to the ini settings, under section config and key ibak, while the folder
    // goes to SysInfo.
    EXPECT_EQ(p.data.settings().readInteger("config", "ibak"), 2);
}

TEST(BackupSettings, NoLeavesEverythingAndAFolderThatCannotBeMadeIsReportedWithoutTheBlank)
{
    OpenProgram p;
    p.seams.messages.answers = {MessNo};
    // No to creating the folder shows just that one question and writes neither the folder nor the
    // frequency.
    EXPECT_EQ(Backup::saveSettings(p.data, p.program.file("declined"), 3), Backup::SettingsSaved::Declined);
    EXPECT_EQ(p.seams.messages.messages.size(), 1u);
    EXPECT_EQ(p.data.settings().readInteger("config", "ibak", -1), -1);

    QFile blocker(p.program.file("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = p.program.file("file/sub");
    p.seams.messages.clear();
    p.seams.messages.answers = {MessYes};
    EXPECT_EQ(Backup::saveSettings(p.data, folder, 3), Backup::SettingsSaved::NotSaved);
    ASSERT_EQ(p.seams.messages.messages.size(), 2u);
    // This failure text has no blank between the folder and the next word, unlike the one
    // Backup::automatic shows.
    EXPECT_EQ(p.seams.messages.messages[1].text, "目录" + folder + "创建失败,请检测路径是否合法!");
    EXPECT_EQ(p.seams.messages.messages[1].kind, MessFailure);
    EXPECT_EQ(p.data.textValue("select F_BakPath from SysInfo"), QString());
    EXPECT_EQ(p.data.settings().readInteger("config", "ibak", -1), -1);
}

TEST(CompactionCommand, ReportsSuccessAndLeavesTheConnectionOpen)
{
    OpenProgram p;
    Compaction::run(p.data);
    EXPECT_EQ(p.seams.messages.texts(), QStringList{"压缩数据库成功！"});
    // Success is reported as MessNotice. The failure case below uses MessFailure.
    EXPECT_EQ(p.seams.messages.messages[0].kind, MessNotice);
    EXPECT_TRUE(p.data.connection().isOpen());
}

TEST(CompactionCommand, AMissingDatabaseFileFailsAndNothingIsCreated)
{
    OpenProgram p;
    // With the file removed, compaction must fail and create nothing, and the reopen afterwards
    // also fails, so the connection stays closed.
    ASSERT_TRUE(QFile::remove(p.program.databaseFile()));
    Compaction::run(p.data);
    EXPECT_EQ(p.seams.messages.texts(), QStringList{"压缩数据库失败！"});
    EXPECT_EQ(p.seams.messages.messages[0].kind, MessFailure);
    EXPECT_FALSE(QFile::exists(p.program.databaseFile()));
    EXPECT_FALSE(p.data.connection().isOpen()) << "the reopening found no file either";
}
