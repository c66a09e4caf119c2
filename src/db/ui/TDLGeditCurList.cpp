/*
 * A single-line input dialog that is used again and again. ask() sets the caption and the starting
 * text, runs the dialog modally and returns the text only when it was accepted. The overridden
 * accept() checks the text first, and when the text is refused it shows a notice and leaves the
 * dialog open. enterValue and enterName differ only in their caption.
 */
#include "db/ui/TDLGeditCurList.h"
#include "platform/ui/DialogButtons.h"

#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A plain name (no folder part) of a file in the images folder.
bool isImageFileName(const QString& name)
{
    // A name that contains a folder separator is never counted as an existing image, so
    // "sub/a.jpg" is accepted even if that file exists.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // The name is joined to the program's images folder and accepted only when no regular file
    // exists there.
    return QFileInfo(QDir(ProgramFolder::file(QStringLiteral("images"))).filePath(name)).isFile();
}

}

TDLGeditCurList::TDLGeditCurList(QWidget* parent)
    : QDialog(parent), m_prompt(new QLabel(QStringLiteral("请输入要填写的字段值："), this)), m_text(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("批量修改当前列"));
    setFixedSize(340, 130);
    m_text->setObjectName(QStringLiteral("edtValue"));

    const DialogButtons buttons = makeDialogButtons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TDLGeditCurList::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &TDLGeditCurList::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_text);
    layout->addStretch();
    layout->addLayout(buttons.row);
}

QString TDLGeditCurList::enterValue(const QString& initial)
{
    return ask(QStringLiteral("批量修改当前列"), initial);
}

QString TDLGeditCurList::enterName(const QString& initial)
{
    return ask(QStringLiteral("提示 "), initial);
}

void TDLGeditCurList::setPrompt(const QString& text)
{
    if (m_prompt->text() != text)
        m_prompt->setText(text);
}

QString TDLGeditCurList::ask(const QString& caption, const QString& initial)
{
    setWindowTitle(caption);
    m_text->setText(initial);
    m_text->setFocus();
    // accept() refuses text that is blank after trimming, so an empty result can only come from a
    // cancel.
    return exec() == QDialog::Accepted ? m_text->text() : QString();
}

void TDLGeditCurList::accept()
{
    const QString text = m_text->text();
    // Refusing returns before QDialog::accept(), so exec() keeps running and the typed text stays
    // for correction.
    if (text.trimmed().isEmpty())
        return refuse(QStringLiteral("当前输入不能为空！"));
    if (isImageFileName(text))
        return refuse(QStringLiteral("当前文件名已经存在，请更换图片名！"));
    QDialog::accept();
}

void TDLGeditCurList::refuse(const QString& message)
{
    ShowMess(message, MessNotice);
    // Focus goes back to the line edit after the message so that the text can be corrected at
    // once.
    m_text->setFocus();
}
