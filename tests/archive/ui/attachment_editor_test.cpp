/*
 * Drives the archive attachment editor through the detail-pane fixture. Each test adds attachments
 * or writes source files under the program folder, shows the attachment view and runs the editor
 * through an Action command, with scripted file-dialog, desktop and message seams. It then checks
 * the t_FJrec rows, the stored blob and the messages. The helpers write a file, read one back and
 * fetch the stored blob by id, so what the editor saved is compared byte for byte with what it was
 * given.
 */
#include "main/ui/DetailFixture.h"

#include "archive/ArchiveTexts.h"
#include "archive/ui/TfrmDAFJedit.h"
#include "db/SqliteEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <sqlite3.h>

namespace {

class AttachmentEditorTest : public DetailPaneTest {
protected:
    // Every test starts with one archive, so new attachments and those added with main id 1 all
    // belong to it, which is why saved rows show F_mainID 1.
    AttachmentEditorTest() { addArchive({.code = "A1", .name = "甲"}); }

    // The window is shown before the kind is chosen, so the detail grid the tests read as 3 and
    // the editor commands act on attachments.
    void showAttachments()
    {
        showWindow();
        chooseKind("档案附件");
    }
    // Fixes the fixture's template to this editor type, so a test passes only the command name and
    // a lambda that runs while the editor is open.
    void inEditor(const char* command, const std::function<void(TfrmDAFJedit&)>& operate)
    {
        DetailPaneTest::inEditor<TfrmDAFJedit>(command, operate);
    }
    // Finds the button by object name as any QAbstractButton, so push buttons and tool buttons
    // share this helper.
    static void click(QWidget& editor, const char* button) { QTest::mouseClick(in<QAbstractButton>(editor, button), Qt::LeftButton); }
    QString writeFile(const QString& name, const QByteArray& content)
    {
        // mkpath creates the files folder when it is missing; without it the open below fails on a
        // fresh program folder.
        QDir().mkpath(program.file("files"));
        const QString path = program.file(QStringLiteral("files/") + name);
        QFile file(path);
        // EXPECT rather than ASSERT: a failed open is reported, but the path is still returned and
        // later checks fail on their own.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray stored(qint64 id)
    {
        DataSet rows;
        data.connection().load("select F_fileOLE from t_FJrec where F_ID = :id", rows, {{"id", id}});
        return rows.bytes(0, 0);
    }
};

TEST_F(AttachmentEditorTest, AFileChosenWithTheBrowseButtonIsStoredWithItsNameAndType)
{
    showAttachments();
    const QString path = writeFile("报告.final.docx", "docx content");
    // The scripted file dialog answers its first request with this path, as if the operator picked
    // it after Browse.
    seams.files.answers = {path};
    inEditor("Action901", [&](TfrmDAFJedit& editor) {
        EXPECT_EQ(editor.windowTitle(), "档案附件 - 新增");
        EXPECT_EQ(editor.focusWidget(), in<QLineEdit>(editor, "edtFilePos"));
        EXPECT_EQ(in<QComboBox>(editor, "cbEmpName")->currentText(), "admin");
        // The edit date shows date and time here, but only the date part is expected in F_editDate
        // below.
        EXPECT_EQ(in<QLineEdit>(editor, "edtEditDate")->text(), "2026-12-11 10:00:00");
        EXPECT_TRUE(editor.summaryBox()->toPlainText().contains("  档案名称:甲"));
        click(editor, "btnBrowse");
        EXPECT_EQ(in<QLineEdit>(editor, "edtFilePos")->text(), QDir::toNativeSeparators(path));
        // The extension is taken after the last dot: "报告.final.docx" gives ".docx", not
        // ".final.docx", while the name keeps both dots.
        EXPECT_EQ(in<QLineEdit>(editor, "edtFileName")->text(), "报告.final.docx");
        EXPECT_EQ(in<QLineEdit>(editor, "edtFileExt")->text(), ".docx");
        // With continuous add off, OK closes the editor, so the lambda returns and the stored row
        // can be checked.
        in<QCheckBox>(editor, "chkContinuous")->setChecked(false);
        click(editor, "btnOK");
    });
    ASSERT_FALSE(seams.files.requests.empty());
    EXPECT_EQ(seams.files.requests[0].title, "请选择文件");
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_fileName,F_fileExt,F_empName,F_editDate from t_FJrec"),
              QStringList({"1|报告.final.docx|.docx|admin|2026-12-11"}));
    EXPECT_EQ(stored(lastId("t_FJrec")), "docx content");
    EXPECT_EQ(gridColumnTexts(3, "F_fileName"), QStringList({"报告.final.docx"}));
}

TEST_F(AttachmentEditorTest, OpenUsesTheSourceFileWhileItIsThere)
{
    const QString source = writeFile("source.txt", "from the source");
    // The source path exists, so Open hands that file itself to the desktop rather than writing
    // out the stored copy.
    addAttachment(1, "source.txt", "stored copy", source);
    showAttachments();
    inEditor("Action902", [](TfrmDAFJedit& editor) { click(editor, "btnOpenFile"); });
    EXPECT_EQ(seams.desktop.opened, QStringList({QFileInfo(source).absoluteFilePath()}));
}

// Two attachments of one name whose source files are gone each open their own stored content.
TEST_F(AttachmentEditorTest, AttachmentsOfOneNameOpenTheirOwnContent)
{
    // Both source paths are gone, so each Open has to write the stored content out; the expected
    // temp/<id>/ folders keep two files of one name apart.
    const qint64 first = addAttachment(1, "合同.txt", "first", "/gone/合同.txt");
    const qint64 second = addAttachment(1, "合同.txt", "second", "/elsewhere/合同.txt");
    showAttachments();
    // Starts on the first row, so the editor opens on the first attachment and tbNext moves to the
    // second.
    rows(3).first();
    inEditor("Action902", [](TfrmDAFJedit& editor) {
        click(editor, "btnOpenFile");
        QTest::mouseClick(in<QToolButton>(editor, "tbNext"), Qt::LeftButton);
        click(editor, "btnOpenFile");
    });
    ASSERT_EQ(seams.desktop.opened.size(), 2) << seams.messages.texts().join(" | ").toStdString();
    EXPECT_NE(seams.desktop.opened[0], seams.desktop.opened[1]);
    EXPECT_EQ(contents(seams.desktop.opened[0]), "first");
    EXPECT_EQ(contents(seams.desktop.opened[1]), "second");
    EXPECT_TRUE(seams.desktop.opened[0].contains(QStringLiteral("/temp/%1/").arg(first)));
    EXPECT_TRUE(seams.desktop.opened[1].contains(QStringLiteral("/temp/%1/").arg(second)));
}

TEST_F(AttachmentEditorTest, ATempFolderThatCannotBeMadeIsReportedAndNothingIsOpened)
{
    addAttachment(1, "a.txt", "content", "/gone/a.txt");
    // A plain file named temp stands where the folder must go, so creating the folder fails.
    QDir(program.file("temp")).removeRecursively();
    QFile blocker(program.file("temp"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    showAttachments();
    inEditor("Action902", [](TfrmDAFJedit& editor) { click(editor, "btnOpenFile"); });
    EXPECT_TRUE(seams.desktop.opened.isEmpty());
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith("不能建立文件夹："));
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
}

TEST_F(AttachmentEditorTest, AFileThatCannotBeReadOrIsTooLargeFailsTheSaveAndKeepsTheInput)
{
    showAttachments();
    // Lowers SQLite's length limit on this connection to 5000 bytes, so the 6000-byte file exceeds
    // it and the message carries the path, 6000 and 5000.
    auto& engine = static_cast<SqliteEngine&>(data.connection().engine());
    sqlite3_limit(engine.handle(), SQLITE_LIMIT_LENGTH, 5000);
    const QString large = writeFile("large.bin", QByteArray(6000, 'x'));
    inEditor("Action901", [&](TfrmDAFJedit& editor) {
        auto* position = in<QLineEdit>(editor, "edtFilePos");
        position->setText(large);
        click(editor, "btnOK");
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text, ArchiveTexts::fileTooLarge(large, 6000, 5000));
        EXPECT_EQ(seams.messages.messages[0].kind, MessRefusal);
        // After a refusal, focus goes back to the position box so the operator can correct the
        // path.
        EXPECT_EQ(editor.focusWidget(), position);

        // Runs only where /proc/self/mem exists: it reports as a regular file, but a read from its
        // start fails, giving the read-error text as the second message.
        if (QFileInfo("/proc/self/mem").isFile()) {
            position->setText("/proc/self/mem");
            click(editor, "btnOK");
            EXPECT_EQ(seams.messages.texts().value(1), "读取文件：/proc/self/mem时发生错误！");
        }
        EXPECT_TRUE(editor.isVisible());
    });
    // Neither refused attempt inserted a row.
    EXPECT_EQ(data.integerValue("select count(*) from t_FJrec"), 0);
}

// A file chosen for one attachment is not stored into another one the navigator moved to.
TEST_F(AttachmentEditorTest, AChosenFileStaysWithTheAttachmentItWasChosenFor)
{
    const qint64 first = addAttachment(1, "一.txt", "one", "/gone/一.txt");
    const qint64 second = addAttachment(1, "二.txt", "two", "/gone/二.txt");
    showAttachments();
    rows(3).first();
    seams.files.answers = {writeFile("新.txt", "new")};
    inEditor("Action902", [](TfrmDAFJedit& editor) {
        // The file is chosen while the first attachment is shown; after tbNext only the memo of
        // the second one changes, and both blobs must keep their old content.
        click(editor, "btnBrowse");
        QTest::mouseClick(in<QToolButton>(editor, "tbNext"), Qt::LeftButton);
        in<QPlainTextEdit>(editor, "memo1")->setPlainText("只改备注");
        click(editor, "btnOK");
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(stored(first), "one");
    EXPECT_EQ(stored(second), "two");
    EXPECT_EQ(data.textValue("select F_memo1 from t_FJrec where F_ID = :id", {{"id", second}}), "只改备注");
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join(" | ").toStdString();
}

TEST_F(AttachmentEditorTest, ChoosingAnotherFileReplacesTheStoredContent)
{
    const qint64 id = addAttachment(1, "旧.txt", "old", "/gone/旧.txt");
    showAttachments();
    seams.files.answers = {writeFile("新.txt", "new")};
    inEditor("Action902", [](TfrmDAFJedit& editor) {
        EXPECT_EQ(editor.windowTitle(), "档案附件 - 修改");
        click(editor, "btnBrowse");
        click(editor, "btnOK");
    });
    EXPECT_EQ(stored(id), "new");
    // The file name follows the chosen file, and the edit date is rewritten with the fixture's
    // clock day.
    EXPECT_EQ(rowTexts(data.connection(), "select F_fileName,F_editDate from t_FJrec"), QStringList({"新.txt|2026-12-02"}));
}

}
