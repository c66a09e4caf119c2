/*
 * Drives the operator login window through the AdminTest fixture and a FakeHost, then checks the
 * session, the host, the log rows and the recorded messages after each way of leaving the window.
 * openLogin builds and shows a window for a mode, tryLogin types a name and password and clicks
 * OK, and accepted or rejected read the hidden window's dialog result, so most tests run these in
 * that order. The login tests cover first login and change of operator, the limit on wrong
 * passwords, names refused before any password check, and closing only by Cancel, Esc or a
 * finished login. SessionSetupTest calls startSession directly and checks which session fields
 * come from the tables and the settings.
 */
#include "AdminFixture.h"

#include "admin/Login.h"
#include "admin/ui/TfrmOperLogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// The notice each wrong password before the last try raises; tests compare it by exact text and
// count.
const QString kWrongPassword = QStringLiteral("用户名或密码不正确，请重新输入！");

class LoginTest : public AdminTest {
protected:
    // The window is returned owned so it lives to the end of the test, and it reports to the
    // fixture's host, so host counters show only what this window caused.
    std::unique_ptr<TfrmOperLogin> openLogin(LoginMode mode)
    {
        auto window = std::make_unique<TfrmOperLogin>(mode, host);
        window->show();
        return window;
    }
    // The name goes into the combo box's line edit, so the typed text is what the window reads,
    // not a list choice; the single OK click makes each call exactly one attempt.
    void tryLogin(TfrmOperLogin& window, const QString& name, const QString& password)
    {
        retype(window.nameBox()->lineEdit(), name);
        retype(window.passwordBox(), password);
        QTest::mouseClick(window.okButton(), Qt::LeftButton);
    }
    // A dialog ended by accept or reject is hidden and keeps its result; checking both rules out
    // an open window whose result merely happens to match.
    static bool accepted(const TfrmOperLogin& window) { return !window.isVisible() && window.result() == QDialog::Accepted; }
    static bool rejected(const TfrmOperLogin& window) { return !window.isVisible() && window.result() == QDialog::Rejected; }

    // Gives change-of-operator tests a previous session, then drops the messages that start-up
    // produced so later counts see only the window's own messages.
    void logInAsAdministrator()
    {
        startSession("admin", host);
        seams.messages.clear();
    }

    // One host is shared by every window a test opens, so host.started accumulates across logins,
    // for example 1 after logInAsAdministrator and 2 after a later successful change.
    FakeHost host;
};

}

TEST_F(LoginTest, AdministratorLogsInWithTheEmptyPasswordByKeyboardAlone)
{
    host.showEverything(false);
    auto window = openLogin(LoginMode::FirstLogin);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(window->nameBox()->hasFocus()) << "no name proposed: the name box has the focus";

    QTest::keyClicks(window->nameBox()->lineEdit(), "admin");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->passwordBox()->hasFocus());
    // The password is left empty here, so this Enter must move on rather than submit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(window->okButton()->hasFocus()) << "Enter on the last field moves on to the OK button";
    // Two presses of Enter must not have ended the window yet.
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_TRUE(accepted(*window));
    EXPECT_EQ(Session::current().operatorName, "admin");
    // A successful login also records the name, so it is proposed the next time the window opens.
    EXPECT_EQ(proposedName(), "admin");
    EXPECT_EQ(host.started, 1);
    EXPECT_TRUE(host.shown("Action32"));
    EXPECT_TRUE(logRows().empty()) << "a successful login writes no log entry";
    EXPECT_TRUE(seams.messages.messages.empty());
}

// Names come from the operator table with the all-blank one dropped, and the name stored under
// Config/CurOperName is preselected, which moves the first focus to the password box.
TEST_F(LoginTest, WindowListsTheOperatorsProposesTheLastNameAndMasksThePassword)
{
    addOperator("clerk", "pw");
    addOperator("   ", "pw");
    data.settings().writeString("Config", "CurOperName", "clerk");
    auto window = openLogin(LoginMode::FirstLogin);

    EXPECT_EQ(window->windowTitle(), "登录窗口");
    // No close button is offered; the window may end only through its buttons, as the later close
    // test checks.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    QStringList names;
    for (int i = 0; i < window->nameBox()->count(); ++i)
        names << window->nameBox()->itemText(i);
    EXPECT_EQ(names, (QStringList{"admin", "clerk"})) << "blank names are left out";
    EXPECT_TRUE(window->nameBox()->isEditable());
    EXPECT_EQ(window->nameBox()->currentText(), "clerk");
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->passwordBox()->hasFocus()) << "a proposed name leaves only the password to type";
    EXPECT_EQ(window->passwordBox()->text(), "");
    EXPECT_EQ(window->passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordCharacter(window->passwordBox()), u'*');
    EXPECT_EQ(window->okButton()->text(), "确定");
    EXPECT_EQ(window->cancelButton()->text(), "取消");
    QStringList labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("请输入正确的操作员编号及密码，系统管理员编号“admin”，系统初始密码为空："));
    EXPECT_TRUE(labels.contains("姓  名："));
    EXPECT_TRUE(labels.contains("密  码："));
}

// Each case is submitted kTries + 1 times, matching the five identical notices expected, and the
// window stays open with no session, no host start and no log row, so a refused name never uses up
// a try. Quote-bearing names must be refused as unknown rather than match a row. After the
// refusals a correct administrator login still succeeds.
TEST_F(LoginTest, RefusedNamesShowTheirMessageAndNeverUseUpATry)
{
    // The trailing true marks this operator disabled, so even his right password is refused.
    addOperator("frozen", "pw", {"101"}, true);
    struct Case {
        const char* name;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "请选择用户！"},
        {"   ", "", "请选择用户！"},
        {"nobody", "", "此操作员并不存在，请重新选择操作员！"},
        {"x' or '1'='1", "", "此操作员并不存在，请重新选择操作员！"},
        {"admin' --", "wrong", "此操作员并不存在，请重新选择操作员！"},
        {"frozen", "pw", "此操作员已被禁用，不能登录！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages are cleared per case so the count of five belongs to this case alone.
        seams.messages.clear();
        auto window = openLogin(LoginMode::FirstLogin);
        for (int attempt = 0; attempt < LoginAttempts::kTries + 1; ++attempt)
            tryLogin(*window, c.name, c.password);
        ASSERT_EQ(seams.messages.messages.size(), 5u);
        for (const RecordedMessage& message : seams.messages.messages) {
            EXPECT_EQ(message.text, c.message);
            EXPECT_EQ(message.kind, MessNotice);
        }
        EXPECT_TRUE(window->isVisible()) << "five refusals, and the window still waits";
        EXPECT_EQ(Session::current().operatorName, "");
        EXPECT_EQ(host.started, 0);
        EXPECT_TRUE(logRows().empty());

        tryLogin(*window, "admin", "");
        EXPECT_TRUE(accepted(*window));
        // Resets the session and the start count so the next case begins with nobody logged in.
        Session::current() = Session{};
        host.started = 0;
    }
}

// Three wrong passwords each raise the notice and leave the window open with no log row; the
// fourth raises a failure message, rejects the window and writes one log row. In first-login mode
// nobody is logged in yet, so the row's operator name is empty and no session or host start
// follows.
TEST_F(LoginTest, FourthWrongPasswordEndsTheFirstLoginAndIsLoggedWithoutAnOperator)
{
    addOperator("clerk", "secret");
    auto window = openLogin(LoginMode::FirstLogin);
    tryLogin(*window, "clerk", "guess");
    // OK is clicked without retyping, so these two tries also prove that both boxes kept the first
    // try's input; with the first try that makes three.
    for (int again = 2; again <= 3; ++again) {
        EXPECT_EQ(window->nameBox()->currentText(), "clerk");
        EXPECT_EQ(window->passwordBox()->text(), "guess") << "both boxes keep what was typed";
        QTest::mouseClick(window->okButton(), Qt::LeftButton);
    }
    ASSERT_EQ(seams.messages.texts(), QStringList(3, kWrongPassword));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(logRows().empty());

    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    ASSERT_EQ(seams.messages.messages.size(), 4u);
    EXPECT_EQ(seams.messages.messages.back().text, "非法操作员!");
    EXPECT_EQ(seams.messages.messages.back().kind, MessFailure);
    EXPECT_TRUE(rejected(*window));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "");
    EXPECT_EQ(rows[0].operation, "登录失败！");
    EXPECT_EQ(rows[0].date, "2026-12-11");
    EXPECT_EQ(rows[0].time, "10:00:00");
    EXPECT_EQ(Session::current().operatorName, "");
    EXPECT_EQ(host.started, 0);
}

// In change-of-operator mode the current operator is proposed. After four wrong passwords the
// failure is logged under the still-current administrator, whose session, proposed name and
// commands stay, and the host is not started again, so started remains at the 1 from
// logInAsAdministrator.
TEST_F(LoginTest, ChangeOfOperatorGivenUpAfterFourTriesKeepsThePreviousSession)
{
    logInAsAdministrator();
    addOperator("clerk", "secret", {"201"});
    auto window = openLogin(LoginMode::ChangeOfOperator);
    EXPECT_EQ(window->nameBox()->currentText(), "admin");
    for (const char* guess : {"a", "b", "c", "d"})
        tryLogin(*window, "clerk", guess);

    EXPECT_EQ(seams.messages.texts(), (QStringList{kWrongPassword, kWrongPassword, kWrongPassword, "更换操作员失败!"}));
    EXPECT_EQ(seams.messages.messages.back().kind, MessFailure);
    EXPECT_TRUE(rejected(*window));
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "admin");
    EXPECT_EQ(rows[0].operation, "更换操作员失败！");
    EXPECT_EQ(Session::current().operatorName, "admin");
    EXPECT_EQ(proposedName(), "admin");
    EXPECT_EQ(host.started, 1);
    EXPECT_TRUE(host.shown("Action32")) << "the administrator's commands stay";
}

// A right password on the last allowed try still logs in: the session is replaced, the host is
// started a second time and for clerk, and only the action matching clerk's single right 201 is
// shown.
TEST_F(LoginTest, ChangeOfOperatorReplacesTheSessionAndTheRights)
{
    logInAsAdministrator();
    addOperator("clerk", "secret", {"201"});
    auto window = openLogin(LoginMode::ChangeOfOperator);
    tryLogin(*window, "clerk", "a");
    tryLogin(*window, "clerk", "b");
    tryLogin(*window, "clerk", "c");
    tryLogin(*window, "clerk", "secret");

    EXPECT_TRUE(accepted(*window)) << "a right password on the fourth try still counts";
    EXPECT_EQ(Session::current().operatorName, "clerk");
    EXPECT_EQ(proposedName(), "clerk");
    EXPECT_EQ(host.started, 2);
    EXPECT_EQ(host.startedFor, "clerk");
    EXPECT_EQ(host.shownActions(), QStringList{"Action201"});
    EXPECT_TRUE(logRows().empty());
}

// For both modes the window system's close and Alt+F4 leave the window open, while Cancel and Esc
// reject it; neither changes the session or starts the host, and nothing is said or logged.
TEST_F(LoginTest, OnlyTheButtonsEndTheWindowAndCancelLeavesTheSessionAlone)
{
    for (LoginMode mode : {LoginMode::FirstLogin, LoginMode::ChangeOfOperator}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each mode starts from no session; change of operator then logs the administrator in so
        // there is a session to keep.
        Session::current() = Session{};
        if (mode == LoginMode::ChangeOfOperator)
            logInAsAdministrator();
        const QString before = Session::current().operatorName;
        const int startedBefore = host.started;

        auto window = openLogin(mode);
        // close() returns false when the window ignores the close request.
        EXPECT_FALSE(window->close()) << "the window system's close is ignored";
        QTest::keyClick(window.get(), Qt::Key_F4, Qt::AltModifier);
        EXPECT_TRUE(window->isVisible());
        retype(window->nameBox()->lineEdit(), "admin");
        QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
        EXPECT_TRUE(rejected(*window));

        auto escaped = openLogin(mode);
        QTest::keyClick(escaped->passwordBox(), Qt::Key_Escape);
        EXPECT_TRUE(rejected(*escaped)) << "Esc presses Cancel";

        EXPECT_EQ(Session::current().operatorName, before);
        EXPECT_EQ(host.started, startedBefore);
    }
    EXPECT_TRUE(seams.messages.messages.empty());
    EXPECT_TRUE(logRows().empty());
}

// The stored password holds a trailing blank, so dropping it, changing case or adding a leading
// blank all fail; those three misses use three tries and the fourth, exact, still logs in.
TEST_F(LoginTest, PasswordMustBeTypedExactlyAndAWrongTryBeforeTheLastDoesNotEndIt)
{
    addOperator("clerk", "Pass ");
    auto window = openLogin(LoginMode::FirstLogin);
    for (const char* near : {"Pass", "pass ", " Pass "})
        tryLogin(*window, "clerk", near);
    EXPECT_EQ(seams.messages.texts(), QStringList(3, kWrongPassword));
    tryLogin(*window, "clerk", "Pass ");
    EXPECT_TRUE(accepted(*window));
    EXPECT_EQ(Session::current().operatorName, "clerk");
}

// The administrator is recognised regardless of case and with the trailing blank dropped; the
// session keeps the trimmed name Admin as typed. With everything hidden beforehand, every menu and
// the administrator commands are shown afterwards.
TEST_F(LoginTest, CapitalisedAdminWithATrailingBlankIsTheAdministrator)
{
    host.showEverything(false);
    auto window = openLogin(LoginMode::FirstLogin);
    tryLogin(*window, "Admin ", "");
    EXPECT_TRUE(accepted(*window));
    EXPECT_EQ(Session::current().operatorName, "Admin");
    EXPECT_EQ(proposedName(), "Admin");
    EXPECT_TRUE(host.shown("Action32"));
    EXPECT_TRUE(host.shown("Action907"));
    EXPECT_EQ(host.shownMenus(), FakeHost::kMenus);
}

// The department and restriction mode must come from the quote-bearing operator's own row, and no
// failure message may appear, so the name has to reach the statements intact.
TEST_F(LoginTest, AnOperatorWhoseNameHoldsAQuoteLogsInWithHisOwnRow)
{
    addOperator("o'brien", "pw", {"201"});
    data.connection().execute("update OperList set F_dept = '档案室', F_deptFlag = 1 where F_Name = :name", {{"name", "o'brien"}});
    auto window = openLogin(LoginMode::FirstLogin);
    tryLogin(*window, "o'brien", "pw");
    EXPECT_TRUE(accepted(*window));
    EXPECT_EQ(Session::current().operatorName, "o'brien");
    EXPECT_EQ(Session::current().department, "档案室");
    EXPECT_EQ(Session::current().restrictionMode, 1);
    EXPECT_EQ(host.shownActions(), QStringList{"Action201"});
    EXPECT_TRUE(seams.messages.messages.empty()) << "no statement failed";
}

// run shows the window modally and blocks until it ends. Each zero-delay timer fires inside that
// modal loop and acts on the active modal window: Cancel makes run return false, a correct
// administrator login makes it return true.
TEST_F(LoginTest, RunOpensTheWindowModallyAndTellsWhetherTheLoginSucceeded)
{
    const auto drive = [this](const char* password, bool cancel) {
        // this is captured for tryLogin; the password and cancel flag are copied because the
        // callback runs after drive has returned.
        QTimer::singleShot(0, [=, this] {
            auto* window = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            if (cancel)
                QTest::mouseClick(window->cancelButton(), Qt::LeftButton);
            else
                tryLogin(*window, "admin", password);
        });
    };
    drive("", true);
    EXPECT_FALSE(TfrmOperLogin::run(LoginMode::FirstLogin, host));
    drive("", false);
    EXPECT_TRUE(TfrmOperLogin::run(LoginMode::FirstLogin, host));
    EXPECT_EQ(Session::current().operatorName, "admin");
}

// ---- the session a correct login establishes ----

class SessionSetupTest : public AdminTest {
protected:
    // Replaces the table with ids 10, 20 up to rows*10 holding v1 to vN; with rows 3 the inserts
    // are (30, v3), (20, v2), (10, v1), so reading by F_ID still yields v1, v2, v3.
    void replaceSystemValues(int rows)
    {
        data.connection().execute("delete from KeyValue");
        // Inserted backwards with gaps: only the F_ID order counts.
        for (int n = rows; n >= 1; --n)
            data.connection().execute("insert into KeyValue(F_ID,F_Value) values(:id,:value)",
                                      {{"id", n * 10}, {"value", QStringLiteral("v%1").arg(n)}});
    }

    FakeHost host;
};

// startSession takes the company code from SysInfo, the department, department list and
// restriction mode from the operator's row, the archive-code switch and input method from the
// settings, and clears approvalFlag before telling the host. A second start for an operator with
// no row sets the department fields back to empty and zero.
TEST_F(SessionSetupTest, TakesCompanyDepartmentAndSwitchesThenTellsTheHost)
{
    data.connection().execute("update SysInfo set F_Code = '华东档案馆'");
    addOperator("clerk", "pw");
    // The doubled quotes store the list as 'A','B', quotes included.
    data.connection().execute("update OperList set F_dept = 'A', F_deptQX = '''A'',''B''', F_deptFlag = 2 where F_Name = 'clerk'");
    data.settings().writeBool("sys", "bZDDAcode", true);
    data.settings().writeString("Config", "CurImeName", "fcitx");
    Session::current().approvalFlag = true;

    startSession("clerk", host);
    const Session& session = Session::current();
    EXPECT_EQ(session.operatorName, "clerk");
    EXPECT_EQ(session.companyName, "华东档案馆");
    EXPECT_EQ(session.department, "A");
    EXPECT_EQ(session.departmentList, "'A','B'");
    EXPECT_EQ(session.restrictionMode, 2);
    EXPECT_TRUE(session.autoArchiveCode);
    EXPECT_EQ(session.inputMethod, "fcitx") << "the default input method chosen in an earlier run";
    EXPECT_FALSE(session.approvalFlag);
    EXPECT_EQ(session.systemValue(1), "字符项一");
    EXPECT_EQ(proposedName(), "clerk");
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.startedFor, "clerk") << "the host hears of the session once it is set up";
    // clerk was added with no rights, so these two commands stay hidden.
    EXPECT_FALSE(host.shown("tbSH"));
    EXPECT_FALSE(host.shown("tbPZ"));

    data.settings().writeBool("sys", "bZDDAcode", false);
    startSession("ghost", host);
    EXPECT_EQ(session.department, "") << "no operator row: no restriction";
    EXPECT_EQ(session.departmentList, "");
    EXPECT_EQ(session.restrictionMode, 0);
    EXPECT_FALSE(session.autoArchiveCode);
}

// Fifteen value slots are filled from KeyValue in F_ID order: 7 rows fill slots 1 to 7 and leave 8
// to 15 as they were, 20 rows fill only the first 15, and an empty table leaves all 15 untouched.
TEST_F(SessionSetupTest, SystemValuesComeByPositionAndMissingRowsKeepEarlierValues)
{
    struct Case {
        int rows;
        int readFromTable; // values 1..readFromTable come from the table
    };
    for (const Case c : {Case{7, 7}, Case{20, 15}, Case{0, 0}}) {
        SCOPED_TRACE(c.rows);
        // Each slot is seeded with oldN so a slot the start did not fill is recognisable.
        for (int n = 1; n <= 15; ++n)
            Session::current().systemValues[n - 1] = QStringLiteral("old%1").arg(n);
        replaceSystemValues(c.rows);

        startSession("admin", host);
        QStringList expected;
        for (int n = 1; n <= 15; ++n)
            expected << (n <= c.readFromTable ? QStringLiteral("v%1") : QStringLiteral("old%1")).arg(n);
        EXPECT_EQ(Session::current().systemValues, expected);
    }
}
