/*
 * Shows the company-information record on two tab pages and loads and saves it through m_service.
 * Each edit box is bound to its column in m_fields when it is built, so reloading, clearing and
 * saving all go through that one binding: show() fills the boxes from a Record, and read() copies
 * them back. The constructor installs the window as event filter on every child once the pages
 * exist, and that filter handles double clicks on the home page and mail boxes and Return in
 * single-line boxes. showCompany() runs the window modally.
 */
#include "admin/ui/TFrmUserInfo.h"

#include "admin/AdminTexts.h"
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Messages.h"
#include "platform/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrmUserInfo::TFrmUserInfo(TdmData& data, QWidget* parent)
    : QDialog(parent), m_service(data), m_fields(RecordTables::companyInfo())
{
    setObjectName(QStringLiteral("FrmUserInfo"));
    setWindowTitle(AdminTexts::kCompanyCaption);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addTab(buildMainPage(), QStringLiteral(" 基本资料 "));
    m_pages->addTab(buildOtherPage(), QStringLiteral(" 其他资料 "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buildButtons());
    // Only children that exist at this point get the filter, so all controls must be built before
    // this loop.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The size is fixed at the layout's hint, grown to at least 480 by 360.
    setFixedSize(sizeHint().expandedTo(QSize(480, 360)));
    // The record is read last, because show() fills only the boxes already bound.
    readCompany();
}

void TFrmUserInfo::showCompany(TdmData& data, QWidget* parent)
{
    TFrmUserInfo window(data, parent);
    DispFormPos(&window, 1);
    window.exec();
}

// ---------------------------------------------------------------- layout

QLineEdit* TFrmUserInfo::addLine(QGridLayout* grid, int row, const QString& label, const char* column)
{
    auto* box = new QLineEdit(grid->parentWidget());
    // The object name is "ed" plus the column name from its third character on, e.g. "F_Phone"
    // gives "edPhone".
    box->setObjectName(QStringLiteral("ed") + QLatin1String(column).mid(2));
    // Every box starts with Chinese input on; the home page and mail boxes turn it off after
    // creation.
    box->setProperty("chineseInput", true);
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    grid->addWidget(box, row, 1);
    m_fields.bind(QLatin1String(column), box);
    return box;
}

QWidget* TFrmUserInfo::buildMainPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    addLine(grid, 0, QStringLiteral("公司名称："), "F_Code");
    addLine(grid, 1, QStringLiteral("联系地址："), "F_Name");
    addLine(grid, 2, QStringLiteral("负 责 人："), "F_Manager");
    addLine(grid, 3, QStringLiteral("联系电话："), "F_Phone");
    addLine(grid, 4, QStringLiteral("手    机："), "F_HandPhone");
    m_homePage = addLine(grid, 5, QStringLiteral("主    页："), "F_Homepage");
    m_homePage->setToolTip(QStringLiteral("双击打开主页"));
    m_mail = addLine(grid, 6, QStringLiteral("电子邮箱："), "F_Email");
    m_mail->setToolTip(QStringLiteral("双击发送邮件"));
    for (QLineEdit* box : {m_homePage, m_mail})
        box->setProperty("chineseInput", false);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget* TFrmUserInfo::buildOtherPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    addLine(grid, 0, QStringLiteral("注册法人："), "F_Enroler");
    m_profile = new QPlainTextEdit(page);
    m_profile->setObjectName(QStringLiteral("memoMem"));
    m_profile->setProperty("chineseInput", true);
    grid->addWidget(new QLabel(QStringLiteral("公司简介："), page), 1, 0, Qt::AlignTop);
    grid->addWidget(m_profile, 1, 1);
    m_fields.bind(QStringLiteral("F_Mem"), m_profile);
    return page;
}

QLayout* TFrmUserInfo::buildButtons()
{
    struct Button {
        const char* name;
        const char16_t* caption;
        void (TFrmUserInfo::*command)();
    };
    // Modify reloads the stored record, discarding unsaved edits, and Clear shows an empty
    // companyInfo record; neither one writes anything.
    const Button buttons[] = {
        {"btnModify", u"修改", &TFrmUserInfo::readCompany},
        {"btnClear", u"重填", &TFrmUserInfo::clearFields},
        {"btnSave", u"保存", &TFrmUserInfo::saveCompany},
        {"btnClose", u"关闭", &TFrmUserInfo::reject},
    };
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (const Button& button : buttons) {
        auto* push = new QPushButton(QString::fromUtf16(button.caption), this);
        push->setObjectName(QLatin1String(button.name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, button.command);
        row->addWidget(push);
    }
    return row;
}

// ---------------------------------------------------------------- commands

void TFrmUserInfo::readCompany()
{
    m_fields.show(m_service.load(), clockToday());
}

void TFrmUserInfo::clearFields()
{
    m_fields.show(Record(RecordTables::companyInfo()), clockToday());
}

void TFrmUserInfo::saveCompany()
{
    Record company(RecordTables::companyInfo());
    m_fields.read(company);
    const SaveOutcome outcome = m_service.save(company);
    // When saving fails, the column named in the outcome gets focus, on its tab; a success is
    // confirmed with a notice.
    if (!DataMessages::saved(outcome)) {
        focusColumn(outcome.column);
        return;
    }
    ShowMess(AdminTexts::kCompanyChanged, MessNotice);
}

void TFrmUserInfo::focusColumn(const QString& column)
{
    QWidget* control = m_fields.control(column);
    // A column with no bound control leaves the focus where it is.
    if (!control)
        return;
    for (int page = 0; page < m_pages->count(); ++page) {
        // The tab holding the control is made current first, because a control on a hidden page
        // cannot take focus.
        if (m_pages->widget(page)->isAncestorOf(control))
            m_pages->setCurrentIndex(page);
    }
    control->setFocus();
}

void TFrmUserInfo::openHomePage()
{
    // homePageTarget decides what to open, and an empty target opens nothing.
    const QString target = CompanyInfo::homePageTarget(m_homePage->text());
    if (!target.isEmpty())
        openWithDesktop(target);
}

void TFrmUserInfo::writeMail()
{
    const QString address = m_mail->text().trimmed();
    // An empty box is ignored silently, while a non-empty text that fails the address check gets a
    // notice.
    if (address.isEmpty())
        return;
    if (!CompanyInfo::isMailAddress(address)) {
        ShowMess(AdminTexts::kNotAMailAddress, MessNotice);
        return;
    }
    openWithDesktop(CompanyInfo::mailTarget(address));
}

bool TFrmUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Double clicks are acted on but not consumed, so the box still gets its normal handling as
    // well.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_homePage)
            openHomePage();
        else if (watched == m_mail)
            writeMail();
    }
    // Return or Enter in a single-line box moves to the next control and is consumed; the profile
    // memo is left out, so Enter still breaks lines there.
    if (event->type() == QEvent::KeyPress && watched != m_profile) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
