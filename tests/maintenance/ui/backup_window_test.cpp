/*
 * Drives the backup-and-restore window, its folder chooser and the restore flow through real
 * widgets. Message boxes, file dialogs and program exit are answered from the scripted seams
 * instead of by an operator. Each test scripts its answers first, then clicks a button. It then
 * checks the messages shown in order, what reached SysInfo and the settings, the database and its
 * safety copies on disk, and the signals the window emits. The fixture points SysInfo's backup
 * folder at a fresh bak folder.
 */
#include "MaintenanceFixture.h"

#include "app/IniSettings.h"
#include "maintenance/Backup.h"
#include "maintenance/MaintenanceTexts.h"
#include "maintenance/MountPoints.h"
#include "maintenance/ui/TDlgSelectPath.h"
#include "maintenance/ui/TFrmDataBack.h"
#include "platform/Passwords.h"
#include "support/ui/WindowTools.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

class BackupWindowTest : public MaintenanceWindowTest {
protected:
    BackupWindowTest()
    {
        QDir().mkpath(program.file("bak"));
        // The window shows this stored folder in its path box when it opens.
        db().execute("update SysInfo set F_BakPath = :p", {{"p", program.file("bak")}});
    }
    // Types the password into the restore's prompt once it shows.
    static void answerPassword(const QString& password)
    {
        // The handler is registered before the click that opens the prompt, so callers must call
        // this before clicking restore. It also checks the caption, the prompt text and the masked
        // echo.
        whenModal<QInputDialog>([password](QInputDialog& prompt) {
            EXPECT_EQ(prompt.windowTitle(), MaintenanceTexts::kPasswordCaption);
            EXPECT_EQ(prompt.labelText(), MaintenanceTexts::kPasswordPrompt);
            EXPECT_EQ(prompt.textEchoMode(), QLineEdit::Password);
            prompt.setTextValue(password);
            prompt.accept();
        });
    }
    QStringList beforeRestoreCopies() const
    {
        // Safety copies carry a before-restore suffix after the database file name, so this
        // pattern finds those left in the data folder.
        return QDir(program.file("data")).entryList({"*.before-restore-*"}, QDir::Files);
    }
};

}

TEST_F(BackupWindowTest, OpensWithTheFolderOfSysInfoAndTheFrequencyOfThisRun)
{
    // The second argument is the frequency ticked on opening; ids 0 to 3 follow the captions
    // listed below.
    TFrmDataBack window(data, 2);
    EXPECT_EQ(window.windowTitle(), "系统备份及恢复");
    EXPECT_EQ(window.pathBox()->text(), program.file("bak"));
    EXPECT_EQ(window.frequencyChoice()->checkedId(), 2);
    QStringList captions;
    for (QAbstractButton* choice : window.frequencyChoice()->buttons())
        captions << choice->text();
    EXPECT_EQ(captions, QStringList({"不备份", "每次系统启动备份", "每周星期一备份", "每月一号备份"}));
}

TEST_F(BackupWindowTest, OkMakesAMissingFolderOnYesAndStoresFolderAndFrequency)
{
    const QString folder = program.file("new/backups");
    TFrmDataBack window(data, 0);
    showActive(window);
    QSignalSpy saved(&window, &TFrmDataBack::frequencySaved);
    window.pathBox()->setText(folder);
    window.frequencyChoice()->button(3)->setChecked(true);

    // First click: No to creating the folder leaves the window open with focus in the path box, no
    // folder made and nothing saved.
    seams.messages.answers = {MessNo};
    window.okButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::createFolderQuestion(folder)});
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.pathBox()->hasFocus()) << "No puts the operator back on the path";
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(saved.count(), 0);

    seams.messages.clear();
    // Second click: Yes creates the folder and stores it in SysInfo. It also writes the frequency
    // under config/ibak, emits frequencySaved once with 3, reports the change and closes the
    // window.
    seams.messages.answers = {MessYes};
    window.okButton()->click();
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(data.textValue("select F_BakPath from SysInfo"), folder);
    EXPECT_EQ(data.settings().readInteger("config", "ibak", 0), 3);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(seams.messages.saw(MaintenanceTexts::kSettingsChanged));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(BackupWindowTest, AFolderWithAQuoteIsStoredAsTyped)
{
    // The apostrophe checks that the folder reaches SysInfo exactly as typed.
    const QString folder = program.file("O'Brien");
    QDir().mkpath(folder);
    TFrmDataBack window(data, 0);
    window.pathBox()->setText(folder);
    window.okButton()->click();
    EXPECT_EQ(data.textValue("select F_BakPath from SysInfo"), folder);
    EXPECT_TRUE(seams.messages.saw(MaintenanceTexts::kSettingsChanged));
}

TEST_F(BackupWindowTest, TheBackupButtonCopiesTheOpenDatabaseAndAsksBeforeReplacingTheDaysBackup)
{
    addCode("办公室");
    TFrmDataBack window(data, 0);
    // The first message after a backup asks about compaction; No leads straight to the success
    // message.
    seams.messages.answers = {MessNo}; // no compaction
    window.backupButton()->click();
    // The target name is derived from the folder and the day, so a second backup on the same day
    // aims at the same file.
    const QString target = Backup::targetFile(program.file("bak"), QDate(2026, 12, 11));
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_EQ(seams.messages.texts(), QStringList({MaintenanceTexts::kCompactAfterBackup, MaintenanceTexts::kBackupSucceeded}));

    seams.messages.clear();
    // With no answer scripted, the overwrite question is the only message shown on the second
    // click.
    window.backupButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::overwriteBackupQuestion(target)}) << "No keeps the first backup";
}

TEST_F(BackupWindowTest, AWrongRestorePasswordIsRefusedAndTheConnectionStaysOpen)
{
    db().execute("update OperList set F_PassWord = :p where F_Name = 'admin'", {{"p", SavePass("秘密")}});
    TFrmDataBack window(data, 0);
    showActive(window);
    answerPassword("582946");
    window.restoreButton()->click();
    // A wrong password ends the restore at the prompt: one refusal message, no file dialog, the
    // connection still open and the button usable again.
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kWrongRestorePassword});
    EXPECT_TRUE(seams.files.requests.empty()) << "no file is asked for";
    EXPECT_TRUE(db().isOpen());
    EXPECT_TRUE(window.restoreButton()->isEnabled());
}

TEST_F(BackupWindowTest, CancellingTheFileDialogEndsTheRestoreWithTheButtonAndCaptionBack)
{
    db().execute("update OperList set F_PassWord = :p where F_Name = 'admin'", {{"p", SavePass("秘密")}});
    TFrmDataBack window(data, 0);
    showActive(window);
    answerPassword("秘密");
    window.restoreButton()->click();
    // No file answer is scripted, so the dialog returns nothing, as if cancelled. It must have
    // opened on the backup folder with the restore filter.
    ASSERT_EQ(seams.files.requests.size(), 1u);
    EXPECT_EQ(seams.files.requests[0].filter, MaintenanceTexts::kRestoreFilter);
    EXPECT_EQ(seams.files.requests[0].start, program.file("bak"));
    EXPECT_TRUE(seams.messages.messages.empty());
    EXPECT_TRUE(window.restoreButton()->isEnabled());
    EXPECT_EQ(window.windowTitle(), MaintenanceTexts::kRestoredCaption);
    EXPECT_TRUE(db().isOpen());
}

TEST_F(BackupWindowTest, ATextFileChosenForTheRestoreIsRefusedNamingItAndNothingChanges)
{
    addCode("办公室");
    const QString text = program.file("bak/dp20261201.back");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("档案编号,档案名称\nA1,甲\n");
    }
    // These are the database bytes before the attempt, kept to show afterwards that the refused
    // restore wrote nothing.
    const QByteArray before = [&] {
        QFile file(program.databaseFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();
    TFrmDataBack window(data, 0);
    showActive(window);
    answerPassword(QString()); // a new database: admin's password is empty
    seams.files.answers = {text};
    // Two Yes answers are offered but only one message may appear: the refusal naming the chosen
    // file. The confirmation question is never reached.
    seams.messages.answers = {MessYes, MessYes};
    window.restoreButton()->click();
    ASSERT_EQ(seams.messages.messages.size(), 1u) << seams.messages.texts().join("|").toStdString();
    EXPECT_TRUE(seams.messages.messages[0].text.contains(text));
    EXPECT_EQ(seams.messages.messages[0].kind, MessRefusal);
    EXPECT_EQ(codes(), QStringList{"办公室"});
    EXPECT_TRUE(beforeRestoreCopies().isEmpty());
    QFile after(program.databaseFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(window.windowTitle(), MaintenanceTexts::kRestoredCaption);
}

TEST_F(BackupWindowTest, ARestoredBackupIsInTheOpenDatabaseAndTheFormerOneIsNamed)
{
    addCode("办公室");
    const QString backup = program.file("bak/dp20261210.back");
    Backup::copyOpenDatabase(data, backup);
    addCode("财务部");
    TFrmDataBack window(data, 0);
    QSignalSpy restored(&window, &TFrmDataBack::restored);
    showActive(window);
    answerPassword(QString());
    seams.files.answers = {backup};
    seams.messages.answers = {MessYes, MessNo}; // continue; no restart
    window.restoreButton()->click();
    ASSERT_EQ(seams.messages.messages.size(), 2u) << seams.messages.texts().join("|").toStdString();
    // The first message is the restore question. The second, the restart question, names the
    // absolute path of the safety copy.
    EXPECT_EQ(seams.messages.messages[0].text, MaintenanceTexts::kRestoreQuestion);
    const QStringList copies = beforeRestoreCopies();
    ASSERT_EQ(copies.size(), 1);
    // The safety copy is the database file name followed by the before-restore suffix and a
    // date-time stamp.
    EXPECT_EQ(copies[0], "Dossara.mdb.before-restore-20261211-100000");
    EXPECT_EQ(seams.messages.messages[1].text,
              MaintenanceTexts::restoredQuestion(QDir(program.file("data")).absoluteFilePath(copies[0])));
    EXPECT_TRUE(seams.desktop.endCodes.empty());
    EXPECT_EQ(codes(), QStringList{"办公室"});
    EXPECT_EQ(restored.count(), 1);

    Connection former;
    ASSERT_TRUE(former.open(program.file("data/" + copies[0])));
    // The former database kept both codes, while the open one now holds only the code that was
    // backed up.
    EXPECT_EQ(former.scalar("select count(*) from t_code where F_type = 'gddept'").toInt(), 2);
}

TEST_F(BackupWindowTest, YesToTheRestartEndsTheProgram)
{
    const QString backup = program.file("bak/dp20261210.back");
    Backup::copyOpenDatabase(data, backup);
    TFrmDataBack window(data, 0);
    showActive(window);
    answerPassword(QString());
    seams.files.answers = {backup};
    // The second Yes answers the restart question, which ends the program with exit code 0 through
    // the desktop seam.
    seams.messages.answers = {MessYes, MessYes};
    window.restoreButton()->click();
    EXPECT_EQ(seams.desktop.endCodes, std::vector<int>{0});
}

TEST(FolderChooser, OpensOnTheDriveAndFolderOfThePathAndGivesTheChosenFolderOnOkOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("备份/二"));
    const QString start = folder.filePath("备份");
    TDlgSelectPath dialog(start);
    // The root mount comes first, and the current item is the mount that holds the start folder.
    EXPECT_EQ(dialog.driveBox()->itemText(0), "/") << "the root comes first";
    EXPECT_EQ(dialog.driveBox()->currentText(), MountPoints::holding(start, MountPoints::list()));
    EXPECT_EQ(dialog.pathLine()->text(), start);

    auto* model = qobject_cast<QFileSystemModel*>(dialog.folderTree()->model());
    ASSERT_NE(model, nullptr);
    const QString inner = folder.filePath("备份/二");
    // Selecting a folder in the tree writes its path into the path line.
    dialog.folderTree()->setCurrentIndex(model->index(inner));
    EXPECT_EQ(dialog.pathLine()->text(), inner);
    // Rejecting returns the path the dialog opened with; accepting returns the folder last
    // selected.
    dialog.reject();
    EXPECT_EQ(dialog.chosenPath(), start) << "取消 keeps the path it opened with";
    dialog.accept();
    EXPECT_EQ(dialog.chosenPath(), inner);

    // Another mount is tried only when the last one differs from the current one, since with a
    // single mount there is nothing to switch to.
    const QString other = dialog.driveBox()->itemText(dialog.driveBox()->count() - 1);
    if (other != dialog.driveBox()->currentText()) {
        dialog.driveBox()->setCurrentText(other);
        EXPECT_EQ(dialog.pathLine()->text(), other) << "another drive shows its root";
    }
}
