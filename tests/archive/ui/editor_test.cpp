/*
 * Exercises the archive editor dialog on an archive list through the archive fixture. Each test
 * seeds t_Files rows and session settings, opens the list, opens the editor in Add, Copy or Modify
 * mode and types into named controls as an operator would. It then presses OK or a key and checks
 * stored columns, the list's current row, the status text and the scripted messages. Parameterized
 * suites cover duplicate codes, duplicate names and field refusals, each with its message and
 * focused control. Two tests hold a write transaction on a second connection in another thread, to
 * check the group key and the code check when two saves overlap.
 */
#include "archive/ui/ArchiveFixture.h"

#include "archive/ui/TfrmDangAnEdit.h"
#include "db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <chrono>
#include <future>
#include <thread>

namespace {

class EditorTest : public ArchiveTest {
protected:
    // Opens the editor on the list in the given mode, shown and active.
    TfrmDangAnEdit& openEditor(TfrmDangAnEdit::Mode mode)
    {
        // A new editor replaces any earlier one, so a test can reopen it in another mode. The
        // status callback keeps the last status text, which shows whether the list was reopened.
        editor = std::make_unique<TfrmDangAnEdit>(data, list);
        editor->setStatusPanel([this](const QString& text) { status = text; });
        // prepare runs before the dialog is shown, so title, controls and the proposed code are
        // set for the chosen mode before the first check.
        editor->prepare(mode);
        showActive(*editor);
        return *editor;
    }

    template <typename T>
    T* child(const QString& name) const
    {
        T* found = editor->findChild<T*>(name);
        // The control's name goes into the failure message, so a missing control is named in the
        // output.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return child<QComboBox>(name); }
    DateBox* date(const QString& name) const { return child<DateBox>(name); }

    // Types into a control as the operator does: click into it, select what it holds, type.
    void type(QWidget* control, const QString& text)
    {
        control->setFocus();
        // Ctrl+A selects what the control holds, so the typed text replaces it instead of being
        // added to it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        typeText(control, text);
    }
    void typeNumber(const QString& name, const QString& text) { type(child<QDoubleSpinBox>(name), text); }
    void typeDate(const QString& name, const QDate& day)
    {
        DateBox* box = date(name);
        // A date box with a check box can start unchecked; clicking it first makes the typed date
        // count.
        if (box->checkBox() && !box->isChecked())
            QTest::mouseClick(box->checkBox(), Qt::LeftButton);
        QDateEdit* edit = box->dateEdit();
        edit->setFocus();
        // With the year section selected, typing yyyyMMdd fills year, month and day in turn; for
        // example 20240305 sets the filed date.
        edit->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, day.toString("yyyyMMdd"));
    }
    void pressOk() { QTest::mouseClick(child<QPushButton>("btnOK"), Qt::LeftButton); }
    void fillNameAndCode(const QString& code, const QString& name)
    {
        type(edit("edtCode"), code);
        type(edit("edtName"), name);
    }
    QStringList messageTexts() const { return seams.messages.texts(); }

    // Owned by the fixture so the dialog outlives openEditor and the child lookups reach it.
    std::unique_ptr<TfrmDangAnEdit> editor;
    // Last text passed to the status callback; stays empty until the editor reports one.
    QString status;
};

TEST_F(EditorTest, AddWithEveryFieldStoresTheRowAndLocatesItInTheList)
{
    // systemValues[2] captions the third custom field, so label lblItem3 reads "合同号：".
    Session::current().systemValues[2] = QStringLiteral("合同号");
    // The existing archive has group key 4, so the new one is expected to get key 5.
    insert({"Z-9", "已有档案", 4});
    openList();
    QFile document(program.file("temp/合同.pdf"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    // 5120 bytes written into the file, shown as "5 KB" in F_DZdx once Browse picks it.
    document.write(QByteArray(5120, 'x'));
    document.close();
    seams.files.answers = {document.fileName()};
    // The type picker answers with this path; picker->given later shows it started from the box's
    // empty text.
    picker->answers = {"\\\\文书\\合同"};

    openEditor(TfrmDangAnEdit::Add);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("档案 - 新增"));
    EXPECT_EQ(child<QLabel>("lblItem3")->text(), QStringLiteral("合同号："));
    // Code and name arrive with spaces around them; the stored code is trimmed to "A-0007", while
    // custom texts keep their leading space.
    fillNameAndCode("  A-0007 ", "购房合同");
    QTest::mouseClick(child<QToolButton>("btnDAtype"), Qt::LeftButton);
    typeDate("dtGDdate", QDate(2024, 3, 5));
    typeNumber("numDAnum", "3");
    typeNumber("numJCnum", "1");
    type(combo("cbBMjibie"), "机密");
    type(combo("cbCFaddress"), "一号柜");
    type(combo("cbGDdept"), "行政部");
    type(combo("cbGDemp"), "张三");
    QTest::mouseClick(child<QPushButton>("btnBrowse"), Qt::LeftButton);
    type(child<QPlainTextEdit>("memo1"), "第一行");
    // The custom text, number and date fields are on the second page.
    child<QTabWidget>("pcPages")->setCurrentIndex(1);
    for (int i = 1; i <= 5; ++i)
        type(edit(QStringLiteral("edtZF%1").arg(i)), QStringLiteral(" 文本%1").arg(i));
    for (int i = 1; i <= 3; ++i)
        typeNumber(QStringLiteral("numSZ%1").arg(i), QStringLiteral("%1.5").arg(i));
    for (int i = 1; i <= 3; ++i)
        typeDate(QStringLiteral("dtRQ%1").arg(i), QDate(2025, i, 10 + i));
    // Ctrl+S from any field saves as OK does.
    QTest::keyClick(edit("edtZF1"), Qt::Key_S, Qt::ControlModifier);

    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_FALSE(editor->isVisible()) << "without continuous add the dialog closes";
    ASSERT_EQ(list.recordCount(), 2) << "the list was reopened";
    EXPECT_EQ(list.fieldText("F_code"), QStringLiteral("A-0007")) << "the list stands on the saved archive";
    EXPECT_EQ(status, QStringLiteral("档案总数：2"));
    const QStringList expected{
        "F_mainID=5", "F_code=A-0007", "F_name=购房合同", "F_DAtype=\\\\文书\\合同", "F_GDdate=2024-03-05",
        "F_DAnum=3", "F_JCnum=1", "F_BMjibie=机密", "F_CFaddress=一号柜", "F_GDdept=行政部", "F_GDemp=张三",
        "F_DZpath=" + document.fileName(), "F_DZdx=5 KB", "F_memo1=第一行", "F_editDate=2026-12-11",
        "F_ZF1= 文本1", "F_ZF5= 文本5", "F_SZ1=1.5", "F_SZ3=3.5", "F_RQ1=2025-01-11", "F_RQ3=2025-03-13",
    };
    // Each pair is rebuilt as field=value from the list, so a mismatch names its field.
    for (const QString& pair : expected) {
        const QString field = pair.section('=', 0, 0);
        EXPECT_EQ(field + "=" + list.fieldText(field), pair);
    }
    EXPECT_EQ(picker->given, QStringList{""}) << "the picker starts from the box's text";
}

TEST_F(EditorTest, ContinuousAddWithAutomaticCodesNumbersEachArchive)
{
    Session::current().autoArchiveCode = true;
    openList();
    openEditor(TfrmDangAnEdit::Add);
    // With automatic codes on, the proposed code is the four-digit counter, here 0001 for an empty
    // table.
    EXPECT_EQ(edit("edtCode")->text(), QStringLiteral("0001"));
    EXPECT_EQ(edit("edtCode")->focusPolicy(), Qt::ClickFocus) << "a proposed code leaves the tab order";
    QTest::mouseClick(child<QCheckBox>("chkAuto"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("chkContinuous"), Qt::LeftButton);
    // Each save stores the shown code and proposes the next: three saves store 0001 to 0003 with
    // keys 1 to 3 and leave 0004 in the box.
    for (const char* name : {"甲", "乙", "丙"}) {
        type(edit("edtName"), QString::fromUtf8(name));
        pressOk();
    }

    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_TRUE(editor->isVisible()) << "continuous add keeps the dialog open";
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("档案 - 新增"));
    EXPECT_EQ(column("select F_code || '/' || F_name || '/' || F_mainID from t_Files order by F_ID"),
              (QStringList{"0001/甲/1", "0002/乙/2", "0003/丙/3"}));
    EXPECT_EQ(edit("edtCode")->text(), QStringLiteral("0004"));
    EXPECT_EQ(edit("edtName")->text(), QString()) << "the controls are cleared after each save";
    EXPECT_EQ(QApplication::focusWidget(), edit("edtName"));
    EXPECT_EQ(list.fieldText("F_code"), QStringLiteral("0003"));
}

TEST_F(EditorTest, ContinuousAddWithoutAutomaticLeavesTheCodeAsItWas)
{
    openList();
    openEditor(TfrmDangAnEdit::Add);
    QTest::mouseClick(child<QCheckBox>("chkContinuous"), Qt::LeftButton);
    fillNameAndCode("K-1", "甲");
    pressOk();
    // Without automatic codes the code box keeps what was typed for the next entry, while the name
    // is cleared.
    EXPECT_EQ(edit("edtCode")->text(), QStringLiteral("K-1"));
    EXPECT_EQ(edit("edtName")->text(), QString());
    EXPECT_EQ(archiveCount(), 1);
}

TEST_F(EditorTest, CopyIsInsertedUnderANewGroupKey)
{
    const qint64 original = insert({"C-1", "原件", 7, "财务部"});
    data.connection().execute("update t_Files set F_memo1 = '备注', F_GDdate = '2020-01-02' where F_ID = :id", {{"id", original}});
    openList();
    // Copy fills the controls from the current row, keeps its code, department, memo and filed
    // date, and gives the copy key 8, one above the original's 7.
    openEditor(TfrmDangAnEdit::Copy);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("档案 - 新增"));
    EXPECT_TRUE(date("dtGDdate")->isChecked());
    type(edit("edtName"), "副本");
    pressOk();

    EXPECT_EQ(column("select F_code || '/' || F_name || '/' || F_mainID || '/' || F_GDdept || '/' || F_memo1 || '/' || F_GDdate "
                     "from t_Files order by F_ID"),
              (QStringList{"C-1/原件/7/财务部/备注/2020-01-02", "C-1/副本/8/财务部/备注/2020-01-02"}));
}

TEST_F(EditorTest, ModifyingAnArchiveWithoutGroupKeyGivesItItsOwnId)
{
    insert({"A", "第一", 3});
    // A group key of 0 is saved in Modify as the row's own F_ID.
    const qint64 keyless = insert({"B", "第二", 0});
    openList();
    list.locate("F_ID", keyless);
    openEditor(TfrmDangAnEdit::Modify);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("档案 - 修改"));
    // In Modify the automatic check box is disabled, continuous add is hidden and the navigator is
    // shown.
    EXPECT_FALSE(child<QCheckBox>("chkAuto")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("chkContinuous")->isVisible());
    EXPECT_TRUE(child<QWidget>("navigator")->isVisible());
    type(edit("edtName"), "第二（改）");
    pressOk();

    EXPECT_FALSE(editor->isVisible()) << "modify closes after one save";
    EXPECT_EQ(stored(keyless, "F_mainID"), QString::number(keyless));
    EXPECT_EQ(stored(keyless, "F_name"), QStringLiteral("第二（改）"));
    EXPECT_EQ(archiveCount(), 2);
    EXPECT_EQ(list.fieldValue("F_ID").toLongLong(), keyless);
}

TEST_F(EditorTest, NavigatorMovesTheListAndTheSaveChangesTheRowShown)
{
    const qint64 first = insert({"A", "第一", 1});
    const qint64 second = insert({"B", "第二", 2});
    openList();
    openEditor(TfrmDangAnEdit::Modify);
    // Next shows the second row; First then Last comes back to it, so the save must write to the
    // row shown last and leave the first untouched.
    QTest::mouseClick(child<QToolButton>("tbNext"), Qt::LeftButton);
    EXPECT_EQ(edit("edtName")->text(), QStringLiteral("第二"));
    QTest::mouseClick(child<QToolButton>("tbFirst"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>("tbLast"), Qt::LeftButton);
    type(edit("edtName"), "第二号");
    pressOk();
    EXPECT_EQ(stored(first, "F_name"), QStringLiteral("第一"));
    EXPECT_EQ(stored(second, "F_name"), QStringLiteral("第二号"));
}

// One case of the duplicate-code suite: whether automatic codes are on, and whether the save is
// then refused.
struct DuplicateCodeCase {
    bool automaticCodes;
    bool refused;
};

class DuplicateCode : public EditorTest, public ::testing::WithParamInterface<DuplicateCodeCase> {};

TEST_P(DuplicateCode, IsRefusedOnlyWhileAutomaticCodesAreOn)
{
    Session::current().autoArchiveCode = GetParam().automaticCodes;
    // The apostrophe in the code makes the lookup handle quoting; the same code is typed again
    // below.
    insert({"O'Neil-0001", "已有", 1});
    openList();
    openEditor(TfrmDangAnEdit::Add);
    fillNameAndCode("O'Neil-0001", "新的");
    pressOk();
    if (GetParam().refused) {
        EXPECT_EQ(messageTexts(), QStringList{"档案编号重复，请重新输入！"});
        EXPECT_EQ(seams.messages.messages.front().kind, MessNotice);
        EXPECT_EQ(QApplication::focusWidget(), edit("edtCode"));
        EXPECT_EQ(archiveCount(), 1);
        EXPECT_TRUE(editor->isVisible());
    } else {
        EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
        EXPECT_EQ(archiveCount(), 2);
    }
}

// Two cases: refused with automatic codes on, stored as a second row with them off.
INSTANTIATE_TEST_SUITE_P(Switch, DuplicateCode, ::testing::Values(DuplicateCodeCase{true, true}, DuplicateCodeCase{false, false}));

TEST_F(EditorTest, ModifyingWithAnUnchangedCodeIsNoDuplicate)
{
    Session::current().autoArchiveCode = true;
    // Apostrophes in both code and name; a Modify that keeps the code must not count the row as
    // its own duplicate.
    const qint64 id = insert({"Q'1", "名'称", 1});
    openList();
    openEditor(TfrmDangAnEdit::Modify);
    type(child<QPlainTextEdit>("memo1"), "改了");
    pressOk();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_EQ(stored(id, "F_memo1"), QStringLiteral("改了"));
}

// The answer given to the duplicate-name question, and how many archives should exist afterwards.
struct NameQuestionCase {
    int answer;
    qint64 archivesAfter;
};

class DuplicateName : public EditorTest, public ::testing::WithParamInterface<NameQuestionCase> {};

TEST_P(DuplicateName, AsksWhetherToEnterItAgain)
{
    insert({"X", "同名 '档案'", 1});
    openList();
    seams.messages.answers = {GetParam().answer};
    openEditor(TfrmDangAnEdit::Add);
    // The typed name has a trailing space yet still matches the stored name; the question quotes
    // it as typed, space included.
    fillNameAndCode("Y", "同名 '档案' ");
    pressOk();
    ASSERT_EQ(messageTexts(), QStringList{"档案名称“同名 '档案' ”重复，重新输入吗？"}) << "the name as typed";
    EXPECT_EQ(seams.messages.messages.front().kind, MessQuestion);
    EXPECT_EQ(archiveCount(), GetParam().archivesAfter);
    // Answering Yes keeps the dialog without saving and puts focus in the name box; No saves a
    // second archive.
    if (GetParam().answer == MessYes)
        EXPECT_EQ(QApplication::focusWidget(), edit("edtName"));
}

INSTANTIATE_TEST_SUITE_P(Answers, DuplicateName,
                         ::testing::Values(NameQuestionCase{MessYes, 1}, NameQuestionCase{MessNo, 2}));

// title names the generated test, code and name are typed, automaticChecked clicks chkAuto first,
// message is the expected notice and focus the object name of the control that must get focus.
struct RefusalCase {
    const char* title;
    QString code;
    QString name;
    bool automaticChecked;
    QString message;
    const char* focus;
};

class Refusal : public EditorTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageAndFocusesTheField)
{
    const RefusalCase& c = GetParam();
    // systemValues[1] captions the second custom field, so its refusal message quotes "合同号".
    Session::current().systemValues[1] = QStringLiteral("合同号");
    openList();
    openEditor(TfrmDangAnEdit::Add);
    if (c.automaticChecked)
        QTest::mouseClick(child<QCheckBox>("chkAuto"), Qt::LeftButton);
    fillNameAndCode(c.code, c.name);
    // Only the custom-field case types 51 characters on the second page and then returns to the
    // first, so the refusal has to focus a control on the other page.
    if (QString(c.focus) == "edtZF2") {
        child<QTabWidget>("pcPages")->setCurrentIndex(1);
        type(edit("edtZF2"), QString(51, QChar(u'号')));
        child<QTabWidget>("pcPages")->setCurrentIndex(0);
    }
    pressOk();
    EXPECT_EQ(messageTexts(), QStringList{c.message});
    EXPECT_EQ(seams.messages.messages.front().kind, MessNotice);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(c.focus));
    EXPECT_EQ(archiveCount(), 0);
    EXPECT_TRUE(editor->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, Refusal,
    ::testing::Values(
        RefusalCase{"EmptyCode", "   ", "名称", false, "当前档案编号不能为空！", "edtCode"},
        RefusalCase{"AutomaticCodeWithoutCounter", "A-12x4", "名称", true, "采用自动编号，档案编号最后四位必须全为数字！", "edtCode"},
        RefusalCase{"EmptyName", "A-1", " ", false, "当前档案名称不能为空！", "edtName"},
        RefusalCase{"CodeTooWide", QString(60, QLatin1Char('C')), "名称", false, "“档案编号”最多只能输入 50 个字符，请修改后再保存！", "edtCode"},
        RefusalCase{"NameTooWide", "A-1", QString(51, QChar(u'名')), false, "“档案名称”最多只能输入 50 个字符，请修改后再保存！", "edtName"},
        RefusalCase{"CustomTextTooWide", "A-1", "名称", false, "“合同号”最多只能输入 50 个字符，请修改后再保存！", "edtZF2"}),
    [](const auto& info) { return std::string(info.param.title); });

// Unchecked dates are stored as 1900-08-14, which a grid column with emptyDateRule shows blank,
// while a checked custom date is stored and shown as typed.
TEST_F(EditorTest, UncheckedDatesAreStoredAsNoDateAndShownBlank)
{
    openList();
    openEditor(TfrmDangAnEdit::Add);
    EXPECT_FALSE(date("dtGDdate")->isChecked()) << "a new archive starts without dates";
    fillNameAndCode("D-1", "无日期");
    child<QTabWidget>("pcPages")->setCurrentIndex(1);
    typeDate("dtRQ2", QDate(2025, 6, 1));
    pressOk();
    const qint64 id = list.fieldValue("F_ID").toLongLong();
    EXPECT_EQ(stored(id, "F_GDdate"), QStringLiteral("1900-08-14"));
    EXPECT_EQ(stored(id, "F_RQ1"), QStringLiteral("1900-08-14"));
    EXPECT_EQ(stored(id, "F_RQ2"), QStringLiteral("2025-06-01"));

    // A grid built here reads the list's current row, so cell text shows how a stored date
    // appears.
    DataGrid grid;
    GridColumn filed;
    filed.fieldName = "F_GDdate";
    filed.emptyDateRule = true;
    GridColumn custom = filed;
    custom.fieldName = "F_RQ2";
    grid.setColumns({filed, custom});
    grid.setDataSet(&list);
    EXPECT_EQ(grid.cellText(list.currentRow(), 0), QString());
    EXPECT_EQ(grid.cellText(list.currentRow(), 1), QStringLiteral("2025-06-01"));

    // Reopened in Modify on the saved row: the stored no-date value brings back an unchecked box
    // showing the clock day.
    openEditor(TfrmDangAnEdit::Modify);
    EXPECT_FALSE(date("dtGDdate")->isChecked());
    EXPECT_EQ(date("dtGDdate")->date(), QDate(2026, 12, 11)) << "an empty date shows today, unchecked";
    EXPECT_TRUE(date("dtRQ2")->isChecked());
}

TEST_F(EditorTest, RestrictedOperatorAlwaysWritesHisOwnDepartment)
{
    // Restriction mode 1 ties the operator to the session department: the box shows it, is
    // disabled and gets a (0,255,255) disabled background.
    Session::current().restrictionMode = 1;
    Session::current().department = QStringLiteral("财务部");
    const qint64 id = insert({"R-1", "别部门的", 1, "行政部"});
    openList();
    openEditor(TfrmDangAnEdit::Modify);
    QComboBox* department = combo("cbGDdept");
    EXPECT_EQ(department->currentText(), QStringLiteral("财务部"));
    EXPECT_FALSE(department->isEnabled());
    EXPECT_EQ(department->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(department->palette().color(QPalette::Disabled, QPalette::Base), QColor(0, 255, 255));
    // Saving without changes still overwrites the row's other department with the operator's.
    pressOk();
    EXPECT_EQ(stored(id, "F_GDdept"), QStringLiteral("财务部"));
}

TEST_F(EditorTest, DepartmentListFollowsTheRestrictionAndCodedListsFillOnEntering)
{
    for (const char* dept : {"行政部", "财务部", "技术部"})
        addCode("gddept", QString::fromUtf8(dept));
    addCode("bmjibie", "秘密");
    addCode("bmjibie", "  ");
    // Restriction mode 2 limits the department list to the quoted names in departmentList, so only
    // two of the three coded departments appear.
    Session::current().restrictionMode = 2;
    Session::current().departmentList = QStringLiteral("'财务部','技术部'");
    openList();
    openEditor(TfrmDangAnEdit::Add);
    QStringList departments;
    for (int i = 0; i < combo("cbGDdept")->count(); ++i)
        departments << combo("cbGDdept")->itemText(i);
    departments.sort();
    EXPECT_EQ(departments, (QStringList{"技术部", "财务部"}));

    // The secrecy-level list is empty until the box gets focus; then it loads its codes and leaves
    // out the blank one.
    EXPECT_EQ(combo("cbBMjibie")->count(), 0);
    combo("cbBMjibie")->setFocus();
    EXPECT_EQ(combo("cbBMjibie")->count(), 1);
    EXPECT_EQ(combo("cbBMjibie")->itemText(0), QStringLiteral("秘密"));
}

TEST_F(EditorTest, AKeyTakenMeanwhileIsReplacedInsideTheSave)
{
    openList();
    openEditor(TfrmDangAnEdit::Add); // reserves group key 1
    // Another row takes the reserved key 1 before the save, so the save has to pick 2 inside its
    // own transaction.
    insert({"other", "另一工作站", 1});
    fillNameAndCode("mine", "本机");
    pressOk();
    EXPECT_EQ(column("select F_mainID from t_Files where F_code = 'mine'"), QStringList{"2"});
}

TEST_F(EditorTest, TwoWorkstationsSavingAtOnceNeverShareAKey)
{
    openList();
    openEditor(TfrmDangAnEdit::Add); // reserves group key 1
    fillNameAndCode("mine", "本机");
    std::promise<void> writing;
    // The other connection inserts key 1 and holds its transaction for 300 ms; the promise makes
    // sure the insert has run before OK is pressed.
    std::thread otherWorkstation([&] {
        Connection connection;
        connection.open(program.databaseFile());
        Transaction transaction(connection);
        connection.execute("insert into t_Files(F_code,F_name,F_mainID) values('other','另一工作站',1)");
        writing.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
    });
    writing.get_future().wait();
    pressOk(); // waits for the other workstation's write lock
    // join waits until the other workstation has committed, so both rows can be read.
    otherWorkstation.join();
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('|').toStdString();
    EXPECT_EQ(column("select F_code || '/' || F_mainID from t_Files order by F_mainID"), (QStringList{"other/1", "mine/2"}));
}

TEST_F(EditorTest, TwoWorkstationsSavingOneCodeAtOnceStoreItOnce)
{
    Session::current().autoArchiveCode = true;
    openList();
    openEditor(TfrmDangAnEdit::Add);
    fillNameAndCode("WS-0001", "本机");
    std::promise<void> writing;
    std::thread otherWorkstation([&] {
        Connection connection;
        connection.open(program.databaseFile());
        Transaction transaction(connection);
        // Same code as typed here, inserted by the other connection and held uncommitted.
        connection.execute("insert into t_Files(F_code,F_name,F_mainID) values('WS-0001','另一工作站',7)");
        writing.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transaction.commit();
    });
    writing.get_future().wait();
    pressOk(); // checks before the other workstation committed, then waits for its write lock
    otherWorkstation.join();
    EXPECT_EQ(messageTexts(), QStringList{"档案编号重复，请重新输入！"});
    EXPECT_EQ(column("select F_name from t_Files where F_code = 'WS-0001'"), QStringList{"另一工作站"});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit("edtCode"));
    // The refused save leaves no open transaction on the editor's connection.
    EXPECT_FALSE(data.connection().inTransaction());
}

TEST_F(EditorTest, AFailingInsertIsRolledBackAndKeepsTheInput)
{
    // The row is inserted before the trigger exists; after that every insert into t_Files aborts.
    insert({});
    data.connection().execute("create trigger refuse before insert on t_Files begin select raise(abort, 'refused'); end");
    openList();
    openEditor(TfrmDangAnEdit::Add);
    fillNameAndCode("F-1", "失败的");
    pressOk();
    EXPECT_EQ(messageTexts(), QStringList{"保存失败，请检测数据库连接！"});
    EXPECT_EQ(seams.messages.messages.front().kind, MessFailure);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(edit("edtName")->text(), QStringLiteral("失败的"));
    // The failed save does not reopen the list, so no status text was reported.
    EXPECT_TRUE(status.isEmpty()) << "the list is not reopened";
}

TEST_F(EditorTest, EnterMovesOnOutsideTheMemoAndEscapeCancels)
{
    openList();
    openEditor(TfrmDangAnEdit::Add);
    edit("edtCode")->setFocus();
    // Enter outside the memo moves focus to the next control, from the code box to edtDAtype.
    QTest::keyClick(edit("edtCode"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edtDAtype"));
    QPlainTextEdit* memo = child<QPlainTextEdit>("memo1");
    memo->setFocus();
    typeText(memo, "一");
    // In the memo, Enter starts a new line and focus stays there.
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, "二");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("一\n二"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    fillNameAndCode("E-1", "不保存");
    // Escape rejects the dialog without saving the typed code and name.
    QTest::keyClick(edit("edtName"), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Rejected);
    EXPECT_EQ(archiveCount(), 0);
}

TEST_F(EditorTest, OpenHandsTheTrimmedPathToTheShellAndNamesAMissingFile)
{
    const QString document = program.file("扫描件.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    openList();
    openEditor(TfrmDangAnEdit::Add);
    // The path is typed with spaces around it; Open hands the trimmed path to the shell and leaves
    // the size label empty.
    type(edit("edtDZpath"), "  " + document + " ");
    QTest::mouseClick(child<QPushButton>("btnOpenFile"), Qt::LeftButton);
    EXPECT_EQ(seams.desktop.opened, QStringList{document});
    EXPECT_TRUE(child<QLabel>("lblDZdx")->text().isEmpty()) << "typing a path leaves the size alone";
    // No answer is scripted, so the file dialog is cancelled and the path text stays as typed.
    QTest::mouseClick(child<QPushButton>("btnBrowse"), Qt::LeftButton);
    ASSERT_EQ(seams.files.requests.size(), 1u);
    EXPECT_EQ(seams.files.requests[0].title, QStringLiteral("请选择文件"));
    EXPECT_EQ(edit("edtDZpath")->text(), "  " + document + " ") << "a cancelled choice changes nothing";

    // A path to a file that does not exist is not opened; the message names it instead.
    edit("edtDZpath")->setText("D:\\电子文档\\合同.doc");
    QTest::mouseClick(child<QPushButton>("btnOpenFile"), Qt::LeftButton);
    EXPECT_EQ(seams.desktop.opened.size(), 1) << "a missing file is not handed on";
    ASSERT_FALSE(seams.messages.messages.empty());
    EXPECT_TRUE(seams.messages.messages.back().text.contains("D:\\电子文档\\合同.doc"));
}

}
