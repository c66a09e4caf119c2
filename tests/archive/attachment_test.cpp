/*
 * Tests saving attachment rows into t_FJrec through AttachmentRecordService and extracting stored
 * content to files through AttachmentCopies, on a temporary program folder and database. The
 * fixture resets the process-wide current Session before and after each test, so the admin
 * operator holds only for that test. A save takes a Record built by attachment() plus further
 * fields, and the stored F_fileOLE bytes are read back by F_ID. Each outcome carries a result, a
 * message and a message kind. The tests check the exact message and also that a failed or refused
 * save or copy leaves the database unchanged.
 */
#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/AttachmentCopies.h"
#include "archive/AttachmentRecordService.h"
#include "db/DataModule.h"
#include "db/SqliteEngine.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class AttachmentTest : public ::testing::Test {
protected:
    AttachmentTest()
    {
        // Session::current() is shared by every test in the process. Resetting it here and in the
        // destructor keeps one test's operator out of the next.
        Session::current() = Session{};
        Session::current().operatorName = QStringLiteral("admin");
        data.connection().open(program.databaseFile());
    }
    ~AttachmentTest() override { Session::current() = Session{}; }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        return writeProgramFile(QStringLiteral("files/") + name, content);
    }
    QString writeProgramFile(const QString& relative, const QByteArray& content)
    {
        const QString path = program.file(relative);
        // mkpath creates any missing folders on the way, such as files/ for writeFile.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    Record attachment(const QString& position)
    {
        Record record(RecordTables::attachments());
        record.set("F_filePos", position);
        // The name and the memo are padded with blanks. The saved row shows the name trimmed and
        // the memo kept as given.
        record.set("F_fileName", " " + QFileInfo(position).fileName() + " ");
        record.set("F_fileExt", ".doc");
        record.set("F_memo1", " 备注 ");
        record.set("F_empName", "王芳");
        return record;
    }
    SaveOutcome add(const QString& position)
    {
        // Saves a new record (second field false) under main ID 7. The first test shows that the
        // file content is stored even though the fourth field is false.
        return AttachmentRecordService(data).save({attachment(position), false, 7, false, {}});
    }
    qint64 storedAttachment(const QString& name, const QByteArray& content)
    {
        // Bypasses the service, inserting a row directly under F_mainID 7, and returns its key as
        // the largest F_ID.
        data.connection().execute("insert into t_FJrec(F_mainID,F_fileName,F_fileOLE) values(7,:n,:c)", {{"n", name}, {"c", content}});
        return data.integerValue("select max(F_ID) from t_FJrec");
    }
    QByteArray stored(qint64 id)
    {
        DataSet rows;
        data.connection().load("select F_fileOLE from t_FJrec where F_ID = :id", rows, {{"id", id}});
        return rows.bytes(0, 0);
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A missing or unopenable file gives an empty array, the same as an empty file does.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    qint64 count() { return data.integerValue("select count(*) from t_FJrec"); }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};

TEST_F(AttachmentTest, ANewAttachmentStoresItsFileOrNothingWhenTheFileIsNotThere)
{
    // The explicit length 8 covers two control bytes plus two characters of three UTF-8 bytes
    // each. Built from the C string alone, the array would stop at the leading zero byte.
    const QString path = writeFile("合同.doc", QByteArray("\x00\x01正文", 8));
    const SaveOutcome saved = add(path);
    ASSERT_EQ(saved.result, SaveOutcome::Result::Saved) << saved.message.toStdString();
    EXPECT_EQ(stored(saved.key.toLongLong()), QByteArray("\x00\x01正文", 8));
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_fileName,F_memo1,F_editDate from t_FJrec"),
              QStringList({"7|合同.doc| 备注 |2026-12-11"}));

    // A path to a missing file still saves the row and leaves F_fileOLE null; the save does not
    // fail.
    const SaveOutcome without = add(program.file("files/gone.doc"));
    ASSERT_EQ(without.result, SaveOutcome::Result::Saved);
    EXPECT_EQ(data.integerValue("select count(*) from t_FJrec where F_fileOLE is null"), 1);

    // An existing empty file is saved, and empty content is read back.
    const SaveOutcome empty = add(writeFile("空.txt", QByteArray()));
    ASSERT_EQ(empty.result, SaveOutcome::Result::Saved) << "a zero-byte file is attached as it is";
    EXPECT_TRUE(stored(empty.key.toLongLong()).isEmpty());
}

// Made unwritable for everyone, the administrator too, where the file system allows it.
class Unwritable {
public:
    explicit Unwritable(const QString& path) : m_path(path)
    {
        // First removes every write permission bit, keeping read for owner, group and others.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // chattr +i also marks the file immutable, which stops even a superuser. m_immutable
        // records whether the command succeeded, so the destructor undoes it only then.
        m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~Unwritable()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        // Restores owner read and write, plus execute for a folder so that it can be entered and
        // its entries removed again.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile::setPermissions(m_path, QFileInfo(m_path).isDir() ? owner | QFileDevice::ExeOwner : owner);
    }

private:
    QString m_path;
    bool m_immutable = false;
};

TEST_F(AttachmentTest, AReadOnlyFileIsAttachedBecauseItIsOnlyRead)
{
    const QString path = writeFile("只读.pdf", "%PDF-1.4");
    // The save only reads the file, so the missing write permission must not stop it.
    Unwritable readOnly(path);
    const SaveOutcome saved = add(path);
    ASSERT_EQ(saved.result, SaveOutcome::Result::Saved) << saved.message.toStdString();
    EXPECT_EQ(stored(saved.key.toLongLong()), "%PDF-1.4");
}

TEST_F(AttachmentTest, AFileThatCannotBeReadFailsTheSaveWithItsNameAndWritesNothing)
{
    // Opens like any file, but every read of it fails.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    // Skipped where this path is not a regular file.
    if (!QFileInfo(unreadable).isFile())
        GTEST_SKIP() << "no file here that fails to be read";
    const SaveOutcome failed = add(unreadable);
    EXPECT_EQ(failed.result, SaveOutcome::Result::Failed);
    // The message names the path that could not be read, and no row is inserted.
    EXPECT_EQ(failed.message, "读取文件：/proc/self/mem时发生错误！");
    EXPECT_EQ(failed.messageKind, MessFailure);
    EXPECT_EQ(count(), 0);

    const qint64 id = storedAttachment("a.doc", "old");
    Record changed = attachment(unreadable);
    changed.set("F_ID", id);
    // A change of an existing row with the fourth field set, whose file read fails.
    const SaveOutcome notReplaced = AttachmentRecordService(data).save({changed, true, 7, true, {}});
    EXPECT_EQ(notReplaced.result, SaveOutcome::Result::Failed);
    // The failed read leaves both the stored content and the other columns of the row as they
    // were.
    EXPECT_EQ(stored(id), "old");
    EXPECT_EQ(data.textValue("select F_fileName from t_FJrec"), "a.doc") << "the other columns are not written either";
}

TEST_F(AttachmentTest, AFileLargerThanTheDatabaseStoresInOneValueIsRefusedWithTheLimit)
{
    // The cast assumes the connection runs on SqliteEngine, whose raw handle is needed for
    // sqlite3_limit.
    auto& engine = static_cast<SqliteEngine&>(data.connection().engine());
    const qint64 limit = data.connection().valueLimit();
    // Passing -1 to sqlite3_limit only queries SQLITE_LIMIT_LENGTH, so valueLimit must report the
    // connection's current limit.
    EXPECT_EQ(limit, sqlite3_limit(engine.handle(), SQLITE_LIMIT_LENGTH, -1));
    EXPECT_GE(limit, 1000000) << "the engine's own limit, a billion bytes unless built otherwise";

    // With the limit lowered to 4000 bytes, a 4001-byte file is one byte too long, while the
    // 1000-byte file at the end still fits.
    sqlite3_limit(engine.handle(), SQLITE_LIMIT_LENGTH, 4000);
    const QString path = writeFile("大文件.bin", QByteArray(4001, 'x'));
    const SaveOutcome refused = add(path);
    EXPECT_EQ(refused.result, SaveOutcome::Result::Refused);
    // ArchiveTexts builds the message from the path, the file size and the limit. The outcome is a
    // refusal, not a failure, and no row is written.
    EXPECT_EQ(refused.message, ArchiveTexts::fileTooLarge(path, 4001, 4000));
    EXPECT_TRUE(refused.message.contains("4000"));
    EXPECT_EQ(refused.messageKind, MessRefusal);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(add(writeFile("小文件.bin", QByteArray(1000, 'x'))).result, SaveOutcome::Result::Saved);
}

TEST_F(AttachmentTest, AChangeReplacesTheContentOnlyWithANewlyChosenFileInTheSameTransaction)
{
    const qint64 id = storedAttachment("a.doc", "old content");
    Record changed = attachment(writeFile("b.doc", "new content"));
    changed.set("F_ID", id);
    changed.set("F_memo1", "只改备注");
    // A change with the fourth field false writes the memo but keeps F_mainID at 7 even though 99
    // is passed, and leaves the stored content alone.
    ASSERT_EQ(AttachmentRecordService(data).save({changed, true, 99, false, {}}).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_memo1 from t_FJrec"), QStringList({"7|只改备注"}));
    EXPECT_EQ(stored(id), "old content") << "no file chosen, the content stays";

    // With the fourth field set, the chosen file's bytes replace the content.
    ASSERT_EQ(AttachmentRecordService(data).save({changed, true, 99, true, {}}).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(stored(id), "new content");

    // The trigger aborts any update of F_fileOLE, so the content write fails. The memo check then
    // shows that the row's other columns, written in the same save, were rolled back with it.
    data.connection().execute("create trigger refuse before update of F_fileOLE on t_FJrec begin select raise(abort, 'no'); end");
    changed.set("F_memo1", "不应写入");
    const SaveOutcome failed = AttachmentRecordService(data).save({changed, true, 99, true, {}});
    EXPECT_EQ(failed.result, SaveOutcome::Result::Failed);
    EXPECT_EQ(failed.message, "保存失败，请检测数据库连接！");
    EXPECT_EQ(data.textValue("select F_memo1 from t_FJrec"), "只改备注") << "the first statement is rolled back too";
}

TEST_F(AttachmentTest, EachAttachmentIsOpenedFromACopyOfItsOwnRewrittenWhenTheStoredContentDiffers)
{
    const qint64 first = storedAttachment("合同.doc", "first");
    const qint64 second = storedAttachment("合同.doc", "second");
    const AttachmentCopies::Outcome one = AttachmentCopies::extract(data.connection(), first, "合同.doc");
    const AttachmentCopies::Outcome two = AttachmentCopies::extract(data.connection(), second, "合同.doc");
    ASSERT_TRUE(one.ok() && two.ok()) << one.message.toStdString() << two.message.toStdString();
    // Two attachments with the same name get separate copies, because each copy sits in a folder
    // named by its own F_ID under temp/.
    EXPECT_NE(one.path, two.path);
    EXPECT_EQ(contents(one.path), "first");
    EXPECT_EQ(contents(two.path), "second");
    EXPECT_TRUE(one.path.startsWith(program.file("temp/")));

    // Extracting again after the stored bytes change rewrites the copy instead of reusing the
    // existing file.
    data.connection().execute("update t_FJrec set F_fileOLE = 'changed' where F_ID = :id", {{"id", first}});
    EXPECT_EQ(contents(AttachmentCopies::extract(data.connection(), first, "合同.doc").path), "changed");

    // Empty stored content still produces a file, of size zero.
    const qint64 empty = storedAttachment("空.doc", QByteArray());
    const AttachmentCopies::Outcome emptyCopy = AttachmentCopies::extract(data.connection(), empty, "空.doc");
    ASSERT_TRUE(emptyCopy.ok());
    EXPECT_TRUE(QFileInfo(emptyCopy.path).isFile());
    EXPECT_EQ(QFileInfo(emptyCopy.path).size(), 0);
}

TEST_F(AttachmentTest, ATypedNameNeverLeadsTheCopyOutOfItsFolder)
{
    const qint64 id = storedAttachment("x", "x");
    // The expected folder for this attachment's copies: temp/<F_ID>/ under the program folder.
    const QString folder = program.file(QStringLiteral("temp/%1/").arg(id));
    EXPECT_EQ(AttachmentCopies::copyPath(id, "../../config.ini"), folder + "config.ini");
    EXPECT_EQ(AttachmentCopies::copyPath(id, "..\\..\\evil.exe"), folder + "evil.exe");
    // An empty name, or a name of just .., falls back to the F_ID as the file name.
    EXPECT_EQ(AttachmentCopies::copyPath(id, ""), folder + QString::number(id));
    EXPECT_EQ(AttachmentCopies::copyPath(id, ".."), folder + QString::number(id));
}

TEST_F(AttachmentTest, AMissingTempFolderIsMadeAndOneThatCannotBeMadeIsReported)
{
    const qint64 id = storedAttachment("a.txt", "text");
    // With temp removed, extract creates the folder again before writing the copy.
    QDir(program.file("temp")).removeRecursively();
    const AttachmentCopies::Outcome made = AttachmentCopies::extract(data.connection(), id, "a.txt");
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(contents(made.path), "text");

    // A regular file where the folder should be: nobody, not even the administrator, can make folders under it.
    QDir(program.file("temp")).removeRecursively();
    writeProgramFile("temp", "not a folder");
    const AttachmentCopies::Outcome refused = AttachmentCopies::extract(data.connection(), id, "a.txt");
    EXPECT_FALSE(refused.ok());
    // Creating temp/<id> fails, and the message names that folder with native separators as a
    // failure.
    EXPECT_EQ(refused.message, ArchiveTexts::copyFolderFailed(QDir::toNativeSeparators(program.file(QStringLiteral("temp/%1").arg(id)))));
    EXPECT_EQ(refused.messageKind, MessFailure);
}

TEST_F(AttachmentTest, ATempFolderWithoutWritePermissionOrACopyThatCannotBeWrittenIsReported)
{
    const qint64 first = storedAttachment("a.txt", "text");
    const qint64 second = storedAttachment("b.txt", "more");
    QDir().mkpath(program.file("temp"));
    {
        Unwritable locked(program.file("temp"));
        // The probe tests whether the lock really holds. Where it does not, as when running with
        // rights that ignore permissions, the check is left out instead of failing.
        if (!QDir().mkpath(program.file("temp/probe"))) {
            const AttachmentCopies::Outcome refused = AttachmentCopies::extract(data.connection(), first, "a.txt");
            EXPECT_FALSE(refused.ok());
            EXPECT_EQ(refused.message,
                      ArchiveTexts::copyFolderFailed(QDir::toNativeSeparators(program.file(QStringLiteral("temp/%1").arg(first)))));
            EXPECT_EQ(refused.messageKind, MessFailure);
        }
    }
    // A folder where the copy should be written.
    QDir().mkpath(program.file(QStringLiteral("temp/%1/b.txt").arg(second)));
    // Writing fails because a folder already occupies the copy's path, and the message names that
    // path.
    const AttachmentCopies::Outcome unwritten = AttachmentCopies::extract(data.connection(), second, "b.txt");
    EXPECT_FALSE(unwritten.ok());
    EXPECT_EQ(unwritten.message,
              ArchiveTexts::fileNotWritten(QDir::toNativeSeparators(program.file(QStringLiteral("temp/%1/b.txt").arg(second)))));
    EXPECT_EQ(unwritten.messageKind, MessFailure);
}

TEST_F(AttachmentTest, AFailingReadOfTheStoredContentIsReportedAsTheDataModuleReportsIt)
{
    // Dropping the table makes reading the stored content fail. The outcome carries the data
    // module's general operation-failed text.
    data.connection().execute("drop table t_FJrec");
    const AttachmentCopies::Outcome failed = AttachmentCopies::extract(data.connection(), 1, "a.txt");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message, DataMessages::kOperationFailed);
}

}
