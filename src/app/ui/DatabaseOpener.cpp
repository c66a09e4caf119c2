/*
 * Opens the database at start-up and recovers from failed opens. open() keeps calling tryOpen,
 * which maps the connection's OpenOutcome to a next step. Opened ends the loop after cleanup and
 * the search index check. A missing file may be replaced from a recovery copy; a busy one may be
 * retried; a damaged one is refused. Anything else asks the operator for a data folder. The splash
 * is deleted before each message or file dialog and made again before the next try.
 * confirmSoundDatabase later waits for the file check that runs during login.
 */
#include "app/ui/DatabaseOpener.h"

#include "app/AppTexts.h"
#include "app/IniSettings.h"
#include "app/ui/SearchIndexUpgrade.h"
#include "app/ui/TfrmSplash.h"
#include "db/DataModule.h"
#include "db/DatabaseFiles.h"
#include "maintenance/Backup.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {


// Asks for a database file; writes its folder as the data folder. False when cancelled.
bool chooseDataFolder(TdmData& data)
{
    // An empty result means the chooser was cancelled. The folder of the chosen file, with a
    // trailing separator, is stored under config/ds.
    const QString chosen = FileChooserSeam::get().openFile(AppTexts::kDataFolderTitle, AppTexts::kDataFolderFilter, ProgramFolder::path());
    if (chosen.isEmpty())
        return false;
    const QString folder = QFileInfo(chosen).absolutePath() + QDir::separator();
    data.settings().writeString(QStringLiteral("config"), QStringLiteral("ds"), folder);
    return true;
}

QString shown(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

}

DatabaseOpener::DatabaseOpener(TdmData& data, TfrmSplash*& splash) : m_data(data), m_splash(splash) {}

bool DatabaseOpener::open()
{
    // Retry loops straight back. AskForFolder loops only after a folder was chosen, so the
    // operator can end the loop by cancelling or by declining a retry.
    for (;;) {
        switch (tryOpen()) {
        case Next::Opened:
            return true;
        case Next::Retry:
            break;
        case Next::AskForFolder:
            if (!askForFolder())
                return false;
            break;
        case Next::GiveUp:
            return false;
        }
    }
}

DatabaseOpener::Next DatabaseOpener::tryOpen()
{
    showLine(QStringLiteral("正在连接数据库 ....."));
    // Closes any connection left from an earlier try before opening again.
    m_data.connection().close();
    const QString file = m_data.databaseFile();
    // Starts as NotADatabase, so an outcome the switch does not handle leads to asking for a
    // folder.
    OpenOutcome outcome = OpenOutcome::NotADatabase;
    const bool opened = m_data.connection().open(file, nullptr, &outcome);
    m_data.setConnected(opened);
    switch (outcome) {
    case OpenOutcome::Opened:
        showLine(QStringLiteral("连接成功，正在登录 ..."));
        // Work files left by interrupted runs are removed only once the database is open, in the
        // database's folder and then through Backup.
        DatabaseFiles::removeLeftovers(QFileInfo(file).absolutePath());
        Backup::removeLeftovers(m_data);
        bringSearchIndexUpToDate(m_data);
        return Next::Opened;
    case OpenOutcome::Missing:
        return offerRecoveryCopy(file);
    case OpenOutcome::Busy:
        return offerRetry(file);
    case OpenOutcome::Damaged:
        return refuseDamaged(file);
    case OpenOutcome::NotADatabase:
        break;
    }
    return Next::AskForFolder;
}

DatabaseOpener::Next DatabaseOpener::offerRecoveryCopy(const QString& databaseFile)
{
    // Only the first copy listed is offered, with its modification time shown as yyyy-MM-dd
    // hh:mm:ss.
    const QStringList copies = DatabaseFiles::recoveryCopies(databaseFile);
    if (copies.isEmpty())
        return Next::AskForFolder;
    const QString& copy = copies.first();
    // The splash stays on top, so it is deleted before any message, or it could cover the
    // question.
    removeSplash();
    const QString question = AppTexts::recoveryCopyQuestion(
        shown(databaseFile), shown(copy), QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (ShowMess(question, MessQuestion) != MessYes)
        return Next::AskForFolder;
    QString reason;
    // If the copy cannot be renamed to the database name, the failure is shown with its reason and
    // the operator is asked for a folder instead.
    if (!DatabaseFiles::replace(copy, databaseFile, &reason)) {
        ShowMess(AppTexts::recoveryCopyFailed(shown(copy), shown(databaseFile), reason), MessFailure);
        return Next::AskForFolder;
    }
    showNewSplash();
    return Next::Retry;
}

DatabaseOpener::Next DatabaseOpener::offerRetry(const QString& databaseFile)
{
    removeSplash();
    const QString question = AppTexts::databaseHeldElsewhere(shown(databaseFile));
    // Declining a retry ends the whole open; here there is no fallback to choosing a folder.
    if (ShowMess(question, MessQuestion) != MessYes)
        return Next::GiveUp;
    showNewSplash();
    return Next::Retry;
}

DatabaseOpener::Next DatabaseOpener::refuseDamaged(const QString& databaseFile)
{
    removeSplash();
    ShowMess(DataMessages::damagedDatabase(databaseFile), MessFailure);
    return Next::AskForFolder;
}

bool DatabaseOpener::askForFolder()
{
    removeSplash();
    if (!chooseDataFolder(m_data))
        return false;
    // Clears the folder override that main sets from --data, so the folder just written takes its
    // place for the next try.
    m_data.setDataFolderOverride(QString());
    showNewSplash();
    return true;
}

void DatabaseOpener::removeSplash()
{
    delete m_splash;
    m_splash = nullptr;
}

void DatabaseOpener::showNewSplash()
{
    m_splash = new TfrmSplash;
    m_splash->show();
    m_splash->repaint();
}

void DatabaseOpener::showLine(const QString& text)
{
    if (m_splash)
        m_splash->setLine(text);
}

void chooseNetworkDataFolder(TdmData& data)
{
    // Whether a folder was chosen is not needed here; the setting takes effect on the next start.
    chooseDataFolder(data);
}

bool confirmSoundDatabase(TdmData& data)
{
    // Blocks until the file check is done. Only a Damaged result stops the program; every other
    // result lets it go on.
    if (data.connection().awaitFileCheck() != FileCheck::Damaged)
        return true;
    ShowMess(DataMessages::damagedDatabase(data.connection().databaseFile()), MessFailure);
    data.connection().close();
    data.setConnected(false);
    return false;
}
