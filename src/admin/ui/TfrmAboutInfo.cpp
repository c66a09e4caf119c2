/*
 * Builds the modal about window: an icon beside a column with the bold title made of the product
 * name and version, a description line, the vendor line, and two clickable link rows for the web
 * page and a mail address. The helper turns each link into a rich-text label whose activation
 * passes the address to the desktop opener. showAbout creates the window on the stack, places it
 * and runs it modally. The Cancel button is hidden, so OK, which accepts, is the only button.
 */
#include "admin/ui/TfrmAboutInfo.h"

#include "admin/AdminTexts.h"
#include "app/AppTexts.h"
#include "main/DesktopTools.h"
#include "platform/Desktop.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/ProgramIcons.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* link(const char* name, const QString& target, const QString& text, QWidget* parent)
{
    // Both target and text are HTML-escaped so that characters such as & or quotes in them cannot
    // break the anchor markup.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The lambda captures nothing and uses parent as its context object, so the connection ends
    // with the dialog; the activated href goes to openWithDesktop unchanged.
    QObject::connect(label, &QLabel::linkActivated, parent, [](const QString& address) { openWithDesktop(address); });
    return label;
}

}

TfrmAboutInfo::TfrmAboutInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutInfo"));
    setWindowTitle(AdminTexts::kAboutCaption);

    auto* picture = new QLabel(this);
    picture->setPixmap(programIcon(QStringLiteral("view-pim-journal")).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(AppTexts::kProductName + AppTexts::kVersion, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);

    auto* lines = new QVBoxLayout;
    lines->addWidget(title);
    lines->addSpacing(8);
    lines->addWidget(new QLabel(QStringLiteral("档案的归档、借阅、附件、提醒与统计，一套软件全部管理。"), this));
    lines->addSpacing(8);
    lines->addWidget(new QLabel(QStringLiteral("开发与技术支持：") + AppTexts::kVendorLine.trimmed(), this));
    auto* web = new QHBoxLayout;
    web->addWidget(new QLabel(QStringLiteral("网    址："), this));
    web->addWidget(link("lblWeb", DesktopTools::kVendorHomePage, DesktopTools::kVendorHomePage, this), 1);
    lines->addLayout(web);
    auto* mail = new QHBoxLayout;
    mail->addWidget(new QLabel(QStringLiteral("电子邮件："), this));
    // The mailto: prefix sits only in the target, so the desktop opens the mail program while the
    // label shows the bare address.
    mail->addWidget(link("lblMail", QStringLiteral("mailto:") + kMailAddress, kMailAddress, this), 1);
    lines->addLayout(mail);

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addSpacing(12);
    body->addLayout(lines, 1);

    const DialogButtons buttons = makeDialogButtons(this);
    buttons.cancel->hide();
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 12);
    layout->addLayout(body);
    layout->addSpacing(12);
    layout->addLayout(buttons.row);
    // Fixing the size at the size hint only after every layout is filled gives a size that fits
    // the whole content and stops resizing.
    setFixedSize(sizeHint());
}

void TfrmAboutInfo::showAbout(QWidget* parent)
{
    TfrmAboutInfo window(parent);
    // Placement runs before exec, since exec shows the window at once.
    DispFormPos(&window, 1);
    window.exec();
}
