/*
 * Runs the login: an editable name combo filled from OperList and preset to the name remembered in
 * the settings, a masked password box, and OK and Cancel. Each OK hands the name and password to
 * LoginAttempts, whose outcome sends focus back to the name or the password, or accepts or rejects
 * the window. Close events are ignored until done has run, so the window ends only through accept
 * or reject. The event filter turns Enter into moving focus or pressing the focused button.
 */
#include "admin/ui/TfrmOperLogin.h"

#include "admin/AdminTexts.h"
#include "platform/ui/DialogButtons.h"
#include "db/ui/DataWidgets.h"

#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "platform/ui/WindowUtilities.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


// True only for a key press of Return or the keypad Enter.
bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}

TfrmOperLogin::TfrmOperLogin(LoginMode mode, SessionHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_attempts(mode, host),
      m_name(new QComboBox(this)),
      m_password(new QLineEdit(this)),
      m_buttons(makeDialogButtons(this, false)),
      m_ok(m_buttons.ok),
      m_cancel(m_buttons.cancel)
{
    // Enter is handled by the window itself: it moves on, or presses the focused button.
    for (QPushButton* button : {m_ok, m_cancel})
        button->setMinimumWidth(80);
    setWindowTitle(QStringLiteral("登录窗口"));
    m_name->setObjectName(QStringLiteral("cbName"));
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_password->setObjectName(QStringLiteral("edPassword"));
    Utilities::maskAsPassword(m_password);
    buildLayout();

    // The combo's inner line edit gets the filter too, since typing in an editable combo goes to
    // that line edit.
    for (QObject* control : std::initializer_list<QObject*>{m_name, m_name->lineEdit(), m_password, m_ok, m_cancel})
        control->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &TfrmOperLogin::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmOperLogin::reject);

    // Focus is chosen after fillNames: with a remembered name it starts in the password box,
    // otherwise in the name box.
    fillNames();
    if (m_name->currentText().isEmpty())
        m_name->setFocus();
    else
        m_password->setFocus();
}

bool TfrmOperLogin::run(LoginMode mode, SessionHost& host, QWidget* parent)
{
    TfrmOperLogin window(mode, host, parent);
    // The window is destroyed when run returns; Accepted comes only from the LoggedIn outcome in
    // confirm.
    return window.exec() == QDialog::Accepted;
}

void TfrmOperLogin::buildLayout()
{
    auto* banner = new QLabel(AdminTexts::kLoginBanner, this);
    banner->setWordWrap(true);
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setMargin(8);
    banner->setStyleSheet(QStringLiteral("QLabel { background: #f4f7fb; color: #1f3f77; }"));

    auto* fields = new QFormLayout;
    fields->setContentsMargins(24, 4, 24, 4);
    fields->setVerticalSpacing(10);
    fields->addRow(QStringLiteral("姓  名："), m_name);
    fields->addRow(QStringLiteral("密  码："), m_password);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(fields);
    layout->addLayout(m_buttons.row);
    setFixedSize(380, 210);
}

void TfrmOperLogin::fillNames()
{
    // Operators with an empty name are left out of the list.
    DataWidgets::fillList(*dmData, QStringLiteral("select F_name from OperList where F_name <> '' "), m_name);
    // setEditText shows the remembered name in the edit field even when it is not among the listed
    // names.
    m_name->setEditText(dmData->settings().readString(QStringLiteral("Config"), QStringLiteral("CurOperName")));
}

void TfrmOperLogin::confirm()
{
    // The two retry outcomes move focus for another try; LoggedIn accepts and GivenUp rejects.
    switch (m_attempts.submit(m_name->currentText(), m_password->text())) {
    case LoginAttempts::Outcome::RetryName:
        m_name->setFocus();
        break;
    case LoginAttempts::Outcome::RetryPassword:
        m_password->setFocus();
        break;
    case LoginAttempts::Outcome::LoggedIn:
        accept();
        break;
    case LoginAttempts::Outcome::GivenUp:
        reject();
        break;
    }
}

void TfrmOperLogin::done(int result)
{
    // The flag is set before QDialog::done ends the window, so any close event that arrives while
    // it ends is accepted.
    m_finishing = true;
    QDialog::done(result);
}

void TfrmOperLogin::closeEvent(QCloseEvent* event)
{
    // Only the buttons end the window; the window system's close (Alt+F4) is ignored.
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}

bool TfrmOperLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnter(event))
        return QDialog::eventFilter(watched, event);
    // On a button, Enter clicks it; in the name or password box it moves on to the next control.
    // Returning true consumes the key.
    if (auto* button = qobject_cast<QPushButton*>(watched))
        button->click();
    else
        focusNextChild();
    return true;
}
