/*
 * Tests the change-password window for the operator named in Session::current(). The fixture adds
 * clerk with password old and makes him current, change fills the old, new and repeated boxes and
 * clicks OK, and passwordIs checks clerk's stored value through CheckPass. The tests cover the
 * labels and masking, the message and outcome for each combination of input, the clearing of the
 * new boxes on a mismatch, Cancel and a missing operator, quote-bearing names and the Enter key.
 */
#include "AdminFixture.h"

#include "admin/ui/TfrmModPass.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

class ModPassTest : public AdminTest {
protected:
    // Every test starts with clerk, password old, as the current operator.
    ModPassTest()
    {
        addOperator("clerk", "old");
        Session::current().operatorName = "clerk";
    }
    std::unique_ptr<TfrmModPass> openWindow()
    {
        auto window = std::make_unique<TfrmModPass>();
        window->show();
        return window;
    }
    void change(TfrmModPass& window, const QString& oldPassword, const QString& newPassword, const QString& repeated)
    {
        retype(window.oldPasswordBox(), oldPassword);
        retype(window.newPasswordBox(), newPassword);
        retype(window.repeatedBox(), repeated);
        QTest::mouseClick(window.okButton(), Qt::LeftButton);
    }
    // The table holds SavePass output, not plain text, so the check goes through CheckPass.
    bool passwordIs(const QString& plain) { return CheckPass(plain, storedPassword("clerk")); }
};

}

TEST_F(ModPassTest, WindowNamesTheOperatorAndMasksEveryBox)
{
    auto window = openWindow();
    EXPECT_EQ(window->windowTitle(), "更改密码");
    QStringList labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"更改登录密码", "当前操作员：clerk ", "旧 密 码：", "新 密 码：", "再输一遍："})
        EXPECT_TRUE(labels.contains(text)) << text;
    for (QLineEdit* box : {window->oldPasswordBox(), window->newPasswordBox(), window->repeatedBox()}) {
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(passwordCharacter(box), u'*');
    }
    EXPECT_EQ(window->okButton()->text(), "确定(&O)");
    EXPECT_EQ(window->cancelButton()->text(), "取消(&C)");
}

// The old password must match exactly, case and trailing blank included, or a refusal is shown;
// the new pair must match exactly or a notice is shown; an empty pair is a valid new password.
// Every OK shows exactly one message and closes the window, and only a fully valid case changes
// the stored password.
TEST_F(ModPassTest, EveryOkShowsItsVerdictClosesTheWindowAndStoresOnlyWhatWasTypedTwice)
{
    struct Case {
        const char* oldPassword;
        const char* newPassword;
        const char* repeated;
        const char* message;
        int kind;
        const char* passwordAfter;
    };
    const Case cases[] = {
        {"old", "new1", "new1", "更改口令成功！", MessNotice, "new1"},
        {"OLD", "new1", "new1", "旧口令输入错误，不能更改！", MessRefusal, "old"},
        {"old ", "new1", "new1", "旧口令输入错误，不能更改！", MessRefusal, "old"},
        {"old", "abc ", "abc", "新口令错误，不能更改！", MessNotice, "old"},
        {"old", "abc", "Abc", "新口令错误，不能更改！", MessNotice, "old"},
        {"old", "abc ", "abc ", "更改口令成功！", MessNotice, "abc "},
        {"old", "", "", "更改口令成功！", MessNotice, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.oldPassword, c.newPassword, c.repeated).toStdString());
        // Resets clerk's password to old so each case starts from the same state whatever the last
        // one stored.
        data.connection().execute("update OperList set F_PassWord = :stored where F_Name = 'clerk'", {{"stored", SavePass("old")}});
        seams.messages.clear();
        auto window = openWindow();
        change(*window, c.oldPassword, c.newPassword, c.repeated);

        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text, c.message);
        EXPECT_EQ(seams.messages.messages[0].kind, c.kind);
        EXPECT_FALSE(window->isVisible()) << "the window closes after every OK";
        EXPECT_TRUE(passwordIs(c.passwordAfter));
    }
}

// After a mismatch the old password box keeps its text while both new boxes are emptied.
TEST_F(ModPassTest, AMismatchEmptiesBothNewPasswordBoxes)
{
    auto window = openWindow();
    change(*window, "old", "abc ", "abc");
    EXPECT_EQ(window->oldPasswordBox()->text(), "old");
    EXPECT_EQ(window->newPasswordBox()->text(), "");
    EXPECT_EQ(window->repeatedBox()->text(), "");
}

// Cancel closes without saving. With a current operator that has no row, OK closes the window and
// says nothing, and clerk's password stays old.
TEST_F(ModPassTest, CancelAndAMissingOperatorChangeNothingAndSayNothing)
{
    auto window = openWindow();
    retype(window->oldPasswordBox(), "old");
    retype(window->newPasswordBox(), "x");
    retype(window->repeatedBox(), "x");
    QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(passwordIs("old"));

    Session::current().operatorName = "ghost";
    auto orphan = openWindow();
    change(*orphan, "old", "x", "x");
    EXPECT_FALSE(orphan->isVisible());
    EXPECT_TRUE(passwordIs("old"));
    EXPECT_TRUE(seams.messages.messages.empty());
}

// Only the row of the current, quote-bearing operator changes; clerk and the administrator keep
// their passwords.
TEST_F(ModPassTest, OnlyTheCurrentOperatorsRowChangesEvenWithAQuoteInTheName)
{
    addOperator("o'brien", "old");
    Session::current().operatorName = "o'brien";
    auto window = openWindow();
    change(*window, "old", "neu", "neu");
    EXPECT_EQ(seams.messages.texts(), QStringList{"更改口令成功！"});
    EXPECT_TRUE(CheckPass("neu", storedPassword("o'brien")));
    EXPECT_TRUE(passwordIs("old")) << "clerk keeps his password";
    EXPECT_TRUE(CheckPass("", storedPassword("admin")));
}

// The focus starts in the old password box, Enter moves it through the three boxes to OK, and only
// Enter on OK saves and closes.
TEST_F(ModPassTest, EnterWalksThroughTheBoxesAndPressesOk)
{
    auto window = openWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(window->oldPasswordBox()->hasFocus());
    for (const char* text : {"old", "kbd", "kbd"}) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_TRUE(window->okButton()->hasFocus());
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(passwordIs("kbd"));
}
