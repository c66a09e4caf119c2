/*
 * Edits the backup folder, read from SysInfo, and the automatic backup frequency, and runs a
 * manual backup or a restore. "确定" stores both through Backup::saveSettings and passes the new
 * frequency back to the caller by a signal. A restore asks for the restore password, the backup
 * file and a confirmation, and runs under a wait cursor. It then either ends the program or
 * reopens the shared connection and signals that the data changed. While a restore is under way
 * the restore button is disabled and the caption says so, and both are set back on every way out.
 */
#include "maintenance/ui/TFrmDataBack.h"

#include "db/DataModule.h"
#include "maintenance/Backup.h"
#include "maintenance/MaintenanceTexts.h"
#include "maintenance/Restore.h"
#include "maintenance/ui/TDlgSelectPath.h"
#include "platform/Desktop.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts of the four frequency choices. The position of each is also its button id and the stored
// frequency, 0 to 3.
const char16_t* const kFrequencies[] = {u"不备份", u"每次系统启动备份", u"每周星期一备份", u"每月一号备份"};

// The restoring state of the window: "恢复" disabled and the caption saying
// so, until the restore ends, however it ends.
class RestoringState {
public:
    // A scoped guard, made just before the restore and destroyed when restore() returns, so every
    // early return in restoreChosenBackup re-enables the button and sets the finished caption.
    RestoringState(QWidget* window, QPushButton* restore) : m_window(window), m_restore(restore)
    {
        m_restore->setEnabled(false);
        m_window->setWindowTitle(MaintenanceTexts::kRestoringCaption);
    }
    ~RestoringState()
    {
        m_restore->setEnabled(true);
        m_window->setWindowTitle(MaintenanceTexts::kRestoredCaption);
    }
    RestoringState(const RestoringState&) = delete;
    RestoringState& operator=(const RestoringState&) = delete;

private:
    QWidget* m_window;
    QPushButton* m_restore;
};

// Shows the wait cursor for its lifetime; the override is undone even if the guarded call throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}

TFrmDataBack::TFrmDataBack(TdmData& data, int frequency, QWidget* parent)
    : QDialog(parent),
      m_data(data),
      m_path(new QLineEdit(this)),
      m_choose(new QToolButton(this)),
      m_frequency(new QButtonGroup(this)),
      m_backup(new QPushButton(QStringLiteral("备份"), this)),
      m_restore(new QPushButton(QStringLiteral("恢复"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setWindowTitle(QStringLiteral("系统备份及恢复"));
    m_path->setObjectName(QStringLiteral("edtBakPath"));
    m_choose->setObjectName(QStringLiteral("btnSelectPath"));
    m_choose->setText(QStringLiteral("..."));
    m_backup->setObjectName(QStringLiteral("btnBackup"));
    m_restore->setObjectName(QStringLiteral("btnRestore"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton* button : {m_backup, m_restore, m_ok, m_close})
        button->setAutoDefault(false);
    buildLayout();

    m_path->setText(m_data.textValue(QStringLiteral("Select F_BakPath from SysInfo")));
    // A frequency outside 0 to 3 finds no button, which leaves every choice unticked.
    if (QAbstractButton* chosen = m_frequency->button(frequency))
        chosen->setChecked(true);

    connect(m_choose, &QToolButton::clicked, this, &TFrmDataBack::chooseFolder);
    connect(m_ok, &QPushButton::clicked, this, &TFrmDataBack::saveSettings);
    connect(m_backup, &QPushButton::clicked, this, &TFrmDataBack::backUp);
    connect(m_restore, &QPushButton::clicked, this, &TFrmDataBack::restore);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataBack::buildLayout()
{
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("备份路径"), this));
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_choose);
    auto* note = new QLabel(QStringLiteral("注意：路径指的是数据库所在机器上的目录"), this);

    auto* group = new QGroupBox(QStringLiteral("自动备份"), this);
    auto* choices = new QVBoxLayout(group);
    for (int i = 0; i < 4; ++i) {
        auto* choice = new QRadioButton(QString::fromUtf16(kFrequencies[i]), group);
        choice->setObjectName(QStringLiteral("rbBak%1").arg(i));
        m_frequency->addButton(choice, i);
        choices->addWidget(choice);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_backup);
    buttons->addWidget(m_restore);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addWidget(note);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(440, 300);
}

void TFrmDataBack::chooseFolder()
{
    const QString typed = m_path->text().trimmed();
    const QString chosen = TDlgSelectPath::choose(typed, this);
    // choose returns the typed text itself when cancelled, so the box is rewritten only for a
    // different folder.
    if (chosen != typed)
        m_path->setText(chosen);
}

void TFrmDataBack::saveSettings()
{
    // checkedId is -1 when no choice is ticked, and that is stored as 0.
    const int frequency = qMax(0, m_frequency->checkedId());
    switch (Backup::saveSettings(m_data, m_path->text(), frequency)) {
    case Backup::SettingsSaved::Saved:
        Q_EMIT frequencySaved(frequency);
        accept();
        break;
    case Backup::SettingsSaved::Declined:
        // A declined folder puts the cursor back in the path box for correction; NotSaved leaves
        // the window as it is.
        m_path->setFocus();
        break;
    case Backup::SettingsSaved::NotSaved:
        break;
    }
}

void TFrmDataBack::backUp()
{
    Backup::manual(m_data, m_path->text());
}

void TFrmDataBack::restore()
{
    bool entered = false;
    const QString typed = QInputDialog::getText(this, MaintenanceTexts::kPasswordCaption, MaintenanceTexts::kPasswordPrompt,
                                                QLineEdit::Password, QString(), &entered);
    // Cancelling the password prompt ends here without a message.
    if (!entered)
        return;
    if (!Restore::passwordAccepted(m_data, typed)) {
        ShowMess(MaintenanceTexts::kWrongRestorePassword, MessFailure);
        return;
    }
    RestoringState restoring(this, m_restore);
    restoreChosenBackup();
}

void TFrmDataBack::restoreChosenBackup()
{
    // The file chooser opens in the backup folder typed in the box.
    const QString file = FileChooserSeam::get().openFile(MaintenanceTexts::kRestoreDialogTitle, MaintenanceTexts::kRestoreFilter,
                                                         m_path->text().trimmed());
    if (file.isEmpty())
        return;
    QString reason;
    if (!Restore::isRestorable(m_data, file, &reason)) {
        ShowMess(MaintenanceTexts::notARestorableBackup(file, reason), MessRefusal);
        return;
    }
    if (ShowMess(MaintenanceTexts::kRestoreQuestion, MessQuestion) != MessYes)
        return;
    Restore::Outcome outcome;
    {
        // The scope ends the wait cursor before any message box below is shown.
        WaitCursor wait;
        outcome = Restore::run(m_data, file);
    }
    switch (outcome.result) {
    // An in-use database reports that reason first, then the general failure.
    case Restore::Result::InUse:
        ShowMess(MaintenanceTexts::kDatabaseInUse, MessRefusal);
        ShowMess(MaintenanceTexts::kRestoreFailed, MessFailure);
        return;
    case Restore::Result::Failed:
        ShowMess(MaintenanceTexts::kRestoreFailed, MessFailure);
        return;
    case Restore::Result::Restored:
        break;
    }
    // Answering yes ends the program with exit code 0. Otherwise the connection is closed and
    // reopened so that it reads the restored database.
    if (ShowMess(MaintenanceTexts::restoredQuestion(outcome.safetyCopy), MessQuestion) == MessYes) {
        DesktopSeam::get().endProgram(0);
        return;
    }
    m_data.connection().close();
    if (!m_data.connection().reopen())
        ShowMess(MaintenanceTexts::kReopenFailed, MessFailure);
    // Emitted after the reopen whether or not the reopen succeeded; a failed reopen has already
    // shown its message.
    Q_EMIT restored();
}
