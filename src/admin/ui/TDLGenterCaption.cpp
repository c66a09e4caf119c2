/*
 * Modal prompt for a category name: a label showing the title, a name box filled with the given
 * name, and OK and Cancel. confirm refuses a blank name with a notice and puts the focus back in
 * the box. enterCaption shows the dialog and returns what was typed, or an empty string when it is
 * cancelled.
 */
#include "admin/ui/TDLGenterCaption.h"

#include "admin/AdminTexts.h"
#include "platform/ui/DialogButtons.h"

#include "platform/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGenterCaption::TDLGenterCaption(const QString& title, const QString& name, QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit(name, this))
{
    setWindowTitle(title);
    m_name->setObjectName(QStringLiteral("edName"));
    // Selected, so typing replaces the given name at once.
    m_name->selectAll();

    const DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TDLGenterCaption::confirm);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("lblTitle"));
    label->setBuddy(m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addLayout(buttons.row);
    setMinimumWidth(340);
}

QString TDLGenterCaption::name() const
{
    return m_name->text();
}

void TDLGenterCaption::confirm()
{
    // Trimmed only for this test; name() returns the text untrimmed.
    if (m_name->text().trimmed().isEmpty()) {
        ShowMess(AdminTexts::kDepartmentNameEmpty, MessNotice);
        m_name->setFocus();
        return;
    }
    accept();
}

QString TDLGenterCaption::enterCaption(QWidget* parent, const QString& title, const QString& name)
{
    TDLGenterCaption dialog(title, name, parent);
    DispFormPos(&dialog, 1);
    // An accepted name is never blank, so an empty result can only mean Cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}
