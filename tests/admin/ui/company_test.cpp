/*
 * Tests three admin windows. TFrmUserInfo edits the single SysInfo row. A save trims the company
 * name, updates the session's companyName only when it succeeds, keeps the window open, and on a
 * length refusal shows the refused field's page. Double clicks on the mail and home page fields
 * open links through the desktop seam. TfrmZDYset shows the session's fifteen system values, its
 * input method and the automatic code switch. OK writes the KeyValue rows and config.ini, while
 * Close stores nothing. TfrmAboutInfo hands its mail link to the desktop seam.
 */
#include "AdminFixture.h"

#include "admin/ui/TFrmUserInfo.h"
#include "admin/ui/TfrmAboutInfo.h"
#include "admin/ui/TfrmZDYset.h"
#include "support/ui/WindowTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

class CompanyWindowTest : public AdminTest {
protected:
    CompanyWindowTest()
    {
        Session::current().operatorName = "admin";
        // Known company values are stored before each window opens.
        data.connection().execute("update SysInfo set F_Code = '甲公司', F_Homepage = 'www.jia.cn', F_Email = 'a@jia.cn', "
                                  "F_Mem = '简介'");
    }
    TFrmUserInfo& openWindow()
    {
        window = std::make_unique<TFrmUserInfo>(data);
        showActive(*window);
        return *window;
    }
    // Looks up the editor for a column; the cast gives null if the field is not a line edit.
    QLineEdit* line(const char* column) { return qobject_cast<QLineEdit*>(window->field(QString::fromLatin1(column))); }
    void click(const char* button) { QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton); }
    void retype(const char* column, const QString& text)
    {
        line(column)->clear();
        // typeText sends the new text as key input after the box is emptied.
        typeText(line(column), text);
    }
    void doubleClick(const char* column) { QTest::mouseDClick(line(column), Qt::LeftButton); }
    QString storedCompany() { return data.connection().scalar("select F_Code from SysInfo").toString(); }

    std::unique_ptr<TFrmUserInfo> window;
};

}

TEST_F(CompanyWindowTest, ShowsTheCompanyRowAndSavesItWithAQuote)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "公司信息");
    EXPECT_EQ(window->pages()->tabText(1), " 其他资料 ");
    EXPECT_EQ(line("F_Code")->text(), "甲公司");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(window->field("F_Mem"))->toPlainText(), "简介");

    // The outer spaces are dropped on save and the quote is stored as typed.
    retype("F_Code", " O'Brien 公司 ");
    click("btnSave");
    EXPECT_EQ(seams.messages.texts(), QStringList({"当前更改成功！"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
    EXPECT_EQ(storedCompany(), "O'Brien 公司");
    EXPECT_EQ(Session::current().companyName, "O'Brien 公司");
    EXPECT_EQ(auditRows().size(), 1u);
}

TEST_F(CompanyWindowTest, ClearEmptiesTheFieldsAndModifyReadsTheRowAgain)
{
    openWindow();
    // Clear only empties the fields.
    click("btnClear");
    EXPECT_EQ(line("F_Code")->text(), "");
    EXPECT_EQ(line("F_Email")->text(), "");
    EXPECT_EQ(storedCompany(), "甲公司") << "nothing is stored";
    // Modify reads the stored row again.
    click("btnModify");
    EXPECT_EQ(line("F_Code")->text(), "甲公司");
    click("btnClear");
    click("btnSave");
    // An empty company name is saved, not refused.
    EXPECT_EQ(storedCompany(), "") << "an empty company name is stored";
    EXPECT_EQ(Session::current().companyName, "");
}

TEST_F(CompanyWindowTest, AFailingSaveIsReportedAndTheInputStays)
{
    Session::current().companyName = "甲公司";
    openWindow();
    // The trigger fires before updates of SysInfo, so the save fails. The input stays, the session
    // keeps the old name and no entry is written.
    failOn("SysInfo", "before update");
    retype("F_Code", "乙公司");
    click("btnSave");
    EXPECT_EQ(seams.messages.texts(), QStringList({"保存失败，请检测数据库连接！"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_EQ(line("F_Code")->text(), "乙公司");
    EXPECT_EQ(Session::current().companyName, "甲公司");
    EXPECT_TRUE(auditRows().empty());

    seams.messages.clear();
    // 51 characters go one past the limit of 50; the field sits on page 1, which the refusal
    // brings to the front.
    qobject_cast<QLineEdit*>(window->field("F_Enroler"))->setText(QString(51, 'x'));
    click("btnSave");
    EXPECT_EQ(seams.messages.texts(), QStringList({"“注册法人”最多只能输入 50 个字符，请修改后再保存！"}));
    EXPECT_EQ(window->pages()->currentIndex(), 1) << "the refused field's page is shown";
}

TEST_F(CompanyWindowTest, ADoubleClickOnTheMailFieldWritesOnlyToAValidAddress)
{
    openWindow();
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {{"a@bc.def", true}, {"a@bc.de", false}, {"@bc.def", false}, {"a..b@cd.efg", false},
                          {"a b@cd.efg", false}, {"张@cd.efg", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        seams.desktop.opened.clear();
        seams.messages.clear();
        retype("F_Email", QString::fromUtf8(c.address));
        doubleClick("F_Email");
        // The link opened is "mailto:" plus the address plus "?subject".
        EXPECT_EQ(seams.desktop.opened, c.opened ? QStringList({"mailto:a@bc.def?subject"}) : QStringList());
        EXPECT_EQ(seams.messages.messages.size(), c.opened ? 0u : 1u);
    }
}

TEST_F(CompanyWindowTest, ADoubleClickOnTheHomePageOpensItWithTheWebScheme)
{
    openWindow();
    doubleClick("F_Homepage");
    retype("F_Homepage", "https://www.jia.cn/about");
    doubleClick("F_Homepage");
    retype("F_Homepage", "  ");
    doubleClick("F_Homepage");
    EXPECT_EQ(seams.desktop.opened, QStringList({"http://www.jia.cn", "https://www.jia.cn/about"}));
}

// ---------------------------------------------------------------- settings

namespace {

class SettingsWindowTest : public AdminTest {
protected:
    SettingsWindowTest()
    {
        Session::current().operatorName = "admin";
        // Values 1 to 11 become 名称 plus n and 12 to 15 become n minus 10, for example n = 12 gives
        // "2".
        for (int n = 1; n <= 15; ++n)
            Session::current().systemValues[n - 1] = n <= 11 ? "名称" + QString::number(n) : QString::number(n - 10);
        Session::current().inputMethod = "fcitx";
    }
    void setKeyValueRows(int count)
    {
        // Replaces the KeyValue rows with count rows holding old1 up to old plus count.
        data.connection().execute("delete from KeyValue");
        for (int n = 1; n <= count; ++n)
            data.connection().execute("insert into KeyValue(F_Value) values(:v)", {{"v", "old" + QString::number(n)}});
    }
    QStringList stored() { return columnTexts(data.connection(), "select F_Value from KeyValue order by F_ID"); }
};

}

TEST_F(SettingsWindowTest, ShowsTheSessionsValuesAndTheSwitch)
{
    // The window reads the switch from the "sys" section of the settings.
    data.settings().writeBool("sys", "bZDDAcode", true);
    TfrmZDYset window(data);
    showActive(window);
    EXPECT_EQ(window.windowTitle(), "自定义设置");
    EXPECT_EQ(window.pages()->tabText(0), " 软件设置 ");
    EXPECT_EQ(window.pages()->tabText(1), "自定义项目");
    EXPECT_EQ(window.captionBox(1)->text(), "名称1");
    EXPECT_EQ(window.captionBox(11)->text(), "名称11");
    EXPECT_EQ(window.inputMethodBox()->currentText(), "fcitx");
    EXPECT_TRUE(window.automaticCodeBox()->isChecked());
    EXPECT_EQ(window.findChild<QLabel*>("lblNote")->text(),
              "合同信息中的自定义项目，根据你的需要，可以自定义字段名称 \n字符项1--字符项5为文本型;  数值项1--数值项3为数值型;  \n日期项1--日期项3为日期型");
    // seDecimals1 exists but is not shown.
    EXPECT_FALSE(window.findChild<QWidget*>("seDecimals1")->isVisible()) << "the decimals are kept hidden";
}

TEST_F(SettingsWindowTest, OkWritesTheRowsUpToTheFifteenthSaysSoAndCloses)
{
    // OK only overwrites rows that already exist, up to the fifteenth. With 14 rows the first 14
    // values are written and none is added; with 20 rows the first 15 are overwritten and old16 to
    // old20 stay.
    for (const int rows : {14, 20}) {
        SCOPED_TRACE(rows);
        setKeyValueRows(rows);
        seams.messages.clear();
        TfrmZDYset window(data);
        showActive(window);
        window.captionBox(1)->clear();
        typeText(window.captionBox(1), "合同号");
        // The switch differs between the two passes, so its write to config.ini is checked both
        // ways.
        window.automaticCodeBox()->setChecked(rows == 20);
        QTest::mouseClick(window.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        EXPECT_EQ(seams.messages.texts(), QStringList({"当前软件设置更改成功！"}));
        EXPECT_FALSE(window.isVisible());

        QStringList expected = {"合同号"};
        for (int n = 2; n <= 11; ++n)
            expected << "名称" + QString::number(n);
        expected << "2" << "3" << "4" << "5";
        expected = expected.mid(0, qMin(rows, 15));
        for (int n = 16; n <= rows; ++n)
            expected << "old" + QString::number(n);
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(Session::current().systemValue(1), "合同号");
        // config.ini in the program folder gets the switch and the input method name.
        EXPECT_EQ(IniSettings(program.file("config.ini")).readBool("sys", "bZDDAcode"), rows == 20);
        EXPECT_EQ(IniSettings(program.file("config.ini")).readString("Config", "CurImeName"), "fcitx");
    }
}

TEST_F(SettingsWindowTest, CloseStoresNothing)
{
    setKeyValueRows(15);
    TfrmZDYset window(data);
    showActive(window);
    typeText(window.captionBox(2), "x");
    QTest::mouseClick(window.findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    // Close leaves both the first row and the session value untouched and shows no message.
    EXPECT_EQ(stored().first(), "old1");
    EXPECT_EQ(Session::current().systemValue(2), "名称2");
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(SettingsWindowTest, TheAboutBoxShowsTheTitleLineAndOpensItsLinks)
{
    TfrmAboutInfo about;
    showActive(about);
    EXPECT_EQ(about.windowTitle(), "关于我们");
    EXPECT_EQ(about.findChild<QLabel*>("lblTitle")->text(), "Veltra档案管理软件 v1.50(企业版) ");
    // Emitting the label's linkActivated signal with the mailto link makes the desktop seam
    // receive that link unchanged.
    Q_EMIT about.findChild<QLabel*>("lblMail")->linkActivated("mailto:" + TfrmAboutInfo::kMailAddress);
    EXPECT_EQ(seams.desktop.opened, QStringList({"mailto:" + TfrmAboutInfo::kMailAddress}));
}
