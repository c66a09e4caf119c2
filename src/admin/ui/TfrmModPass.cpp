/*
 * Changes the current operator's password. PasswordChange::apply does the checking and storing
 * against the OperList table: it looks the operator up by name, checks the old password with
 * CheckPass against the stored value, compares the two new entries and stores SavePass of the new
 * one, returning a single outcome. TfrmModPass is the window over it, with three masked boxes and
 * OK and Cancel. Its event filter turns Enter into moving on or pressing the focused button, and
 * confirm reports the outcome by message and then accepts whatever that outcome is.
 */
#include "admin/ui/TfrmModPass.h"

#include "admin/AdminTexts.h"
#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Passwords.h"
#include "platform/ui/WindowUtilities.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace PasswordChange {

Result apply(const QString& operatorName, const QString& oldPassword, const QString& newPassword, const QString& repeated)
{
    // A failed open and a name with no row both give NoOperator, so the later steps can rely on
    // row 0 existing.
    Query row(dmData->connection());
    if (!dmData->open(QStringLiteral("Select F_ID,F_PassWord From OperList Where (F_Name = :name)"), row,
                      {{QStringLiteral("name"), operatorName}})
        || row.recordCount() == 0)
        return Result::NoOperator;
    // Column 1 of row 0 is the stored F_PassWord; the old password is checked first, so a wrong
    // old password is reported even when the new entries also differ.
    if (!CheckPass(oldPassword, row.text(0, 1)))
        return Result::WrongOldPassword;
    // The comparison is exact with no trimming: "abc " and "abc" count as a mismatch.
    if (newPassword != repeated)
        return Result::Mismatch;
    // The update targets the row by its F_ID from column 0, not by name; the new text is stored in
    // the form SavePass gives, which CheckPass reads back at the next change.
    const bool saved = dmData->execute(QStringLiteral("update OperList set F_PassWord = :password where F_ID = :id"),
                                       {{QStringLiteral("password"), SavePass(newPassword)}, {QStringLiteral("id"), row.intValue(0, 0)}});
    // A failed update gives NotSaved, for which the window shows no message.
    return saved ? Result::Changed : Result::NotSaved;
}

}

namespace {

QLineEdit* makePasswordBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    Utilities::maskAsPassword(box);
    return box;
}

QPushButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // Enter is handled by the window itself: it moves on, or presses the focused button.
    button->setAutoDefault(false);
    // Default is turned off too, so no button takes Enter behind the event filter's back.
    button->setDefault(false);
    button->setMinimumWidth(80);
    return button;
}

}

TfrmModPass::TfrmModPass(QWidget* parent)
    : QDialog(parent),
      m_old(makePasswordBox(this)),
      m_new(makePasswordBox(this)),
      m_repeated(makePasswordBox(this)),
      m_ok(makeButton(QStringLiteral("确定(&O)"), this)),
      m_cancel(makeButton(QStringLiteral("取消(&C)"), this))
{
    setWindowTitle(QStringLiteral("更改密码"));
    buildLayout();
    // Each box and each button gets the filter, so Enter is caught wherever the focus is.
    for (QObject* control : std::initializer_list<QObject*>{m_old, m_new, m_repeated, m_ok, m_cancel})
        control->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &TfrmModPass::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmModPass::reject);
    m_old->setFocus();
}

void TfrmModPass::buildLayout()
{
    auto* title = new QLabel(QStringLiteral("更改登录密码"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    // The header shows the session's operator, and confirm passes that same name, so the change
    // always applies to the logged-in operator.
    auto* header = new QLabel(QStringLiteral("当前操作员：") + Session::current().operatorName + QLatin1Char(' '), this);
    header->setObjectName(QStringLiteral("lbOperator"));
    header->setContentsMargins(24, 0, 24, 0);

    auto* fields = new QFormLayout;
    fields->setContentsMargins(24, 4, 24, 4);
    fields->setVerticalSpacing(10);
    fields->addRow(QStringLiteral("旧 密 码："), m_old);
    fields->addRow(QStringLiteral("新 密 码："), m_new);
    fields->addRow(QStringLiteral("再输一遍："), m_repeated);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(header);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedSize(340, 240);
}

void TfrmModPass::confirm()
{
    switch (PasswordChange::apply(Session::current().operatorName, m_old->text(), m_new->text(), m_repeated->text())) {
    case PasswordChange::Result::WrongOldPassword:
        ShowMess(AdminTexts::kOldPasswordWrong, MessRefusal);
        break;
    case PasswordChange::Result::Mismatch:
        ShowMess(AdminTexts::kNewPasswordWrong, MessNotice);
        // On a mismatch both new boxes are emptied, although the window still closes below.
        m_new->clear();
        m_repeated->clear();
        break;
    case PasswordChange::Result::Changed:
        ShowMess(AdminTexts::kPasswordChanged, MessNotice);
        break;
    case PasswordChange::Result::NoOperator:
    // These two outcomes close the window without a message.
    case PasswordChange::Result::NotSaved:
        break;
    }
    // accept runs for every outcome, a wrong old password included, so each new try means opening
    // the window again.
    accept();
}

bool TfrmModPass::eventFilter(QObject* watched, QEvent* event)
{
    const bool enter = event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (!enter)
        return QDialog::eventFilter(watched, event);
    // On a button, Enter clicks it; in a box it moves focus along the creation order (old, new,
    // repeated, OK, Cancel), so Enter in the last box moves to OK rather than confirming.
    if (auto* button = qobject_cast<QPushButton*>(watched))
        button->click();
    else
        focusNextChild();
    // Returning true consumes Enter, so QDialog does not act on it as well.
    return true;
}
