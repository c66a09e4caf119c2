/*
 * Tests the detail pane's borrowing editor and reminder editor, opened through the window commands
 * Action901 (add, titled 新增) and Action902 (modify, titled 修改) by inEditor, which hands the shown
 * editor to a lambda. Each test seeds archives, codes or records through the fixture, drives the
 * editor with focus changes, typed keys and clicks, and then reads back t_JYrec or t_TXrec and the
 * pane's row lists. The fixture's clock gives a fixed today, so date and time fields are compared
 * with literals. Message boxes are recorded in seams.messages instead of being shown, which lets
 * the tests check their text and kind.
 */
#include "main/ui/DetailFixture.h"

#include "borrowing/BorrowingTexts.h"
#include "borrowing/ui/TfrmAwokeEdit.h"
#include "borrowing/ui/TfrmJYJLedit.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The borrowing and reminder editors as the detail commands open them.
class DetailEditorTest : public DetailPaneTest {
protected:
    // Archives get keys 1 and 2 in the order they are added, as later checks show: selecting pane
    // row 1 lends from A2, and that borrowing is stored with F_mainID 2.
    DetailEditorTest()
    {
        addArchive({.code = "A1", .name = "甲"});
        addArchive({.code = "A2", .name = "乙"});
    }

    // Clicks btnOK through QTest, so the editor's accept path runs as it would from a real mouse
    // click.
    static void ok(QWidget& editor) { QTest::mouseClick(in<QPushButton>(editor, "btnOK"), Qt::LeftButton); }
    // Empties the box with Select All and Backspace before typing, so the combo sees key edits
    // rather than a programmatic setEditText. Focusing it first lets focus handlers run, such as
    // the department box filling its list on focus. An empty text leaves the box empty.
    static void enter(QWidget& editor, const char* box, const QString& text)
    {
        auto* combo = in<QComboBox>(editor, box);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        typeText(combo->lineEdit(), text);
    }
    // Orders by F_ID, so rows come back in insertion order; each row is one string with its
    // columns joined by '|', as the expected lists show.
    QStringList borrowings(const char* columns = "F_mainID,F_JYdate,F_JYdept,F_JYemp,F_GHqiXian,F_GHdate,F_PZemp,F_editDate")
    {
        return rowTexts(data.connection(), QStringLiteral("select %1 from t_JYrec order by F_ID").arg(QLatin1String(columns)));
    }
    // Renders the window's own archive summary into a throwaway box, so the editor's summary can
    // be compared with it character for character.
    QString summaryLines() const
    {
        QPlainTextEdit box;
        window->showArchiveSummary(&box);
        return box.toPlainText();
    }
};

TEST_F(DetailEditorTest, ANewBorrowingIsLentFromTheCurrentArchiveAndAppearsInThePane)
{
    addCode("gddept", "财务部");
    addCode("empname", "张三");
    // Sets the lent count on archive 2 beforehand, so the final check shows that saving a
    // borrowing leaves the count alone.
    data.connection().execute("update t_Files set F_JCnum = '1' where F_mainID = 2");
    showWindow();
    // Pane row 1 is the second archive, so the new borrowing must be stored with F_mainID 2.
    selectArchive(1);
    inEditor<TfrmJYJLedit>("Action901", [this](TfrmJYJLedit& editor) {
        EXPECT_EQ(editor.windowTitle(), "档案借阅 - 新增");
        EXPECT_EQ(editor.summaryBox()->toPlainText(), summaryLines());
        EXPECT_TRUE(editor.summaryBox()->toPlainText().contains("  档案编号:A2"));
        EXPECT_TRUE(in<QCheckBox>(editor, "chkContinuous")->isChecked());
        EXPECT_FALSE(in<QWidget>(editor, "navigator")->isVisible());
        auto* department = in<QComboBox>(editor, "cbJYdept");
        EXPECT_EQ(editor.focusWidget(), department) << "the focus starts in the department box";
        EXPECT_EQ(department->count(), 1) << "filled from the coded list on receiving the focus";
        EXPECT_EQ(department->itemText(0), "财务部");
        EXPECT_EQ(in<QComboBox>(editor, "cbPZemp")->currentText(), "admin");
        // The entry date is filled with the fixture's today and is read-only text rather than a
        // date box.
        EXPECT_EQ(in<QLineEdit>(editor, "edtEditDate")->text(), "2026-12-11");
        EXPECT_FALSE(in<DateBox>(editor, "dtGHqiXian")->isChecked());
        EXPECT_FALSE(in<DateBox>(editor, "dtGHdate")->isChecked());
        enter(editor, "cbJYdept", "财务部");
        // The spaces around the borrower are dropped on saving: the stored F_JYemp has none.
        enter(editor, "cbJYemp", " 张三 ");
        // Continuous adding is ticked by default; unticking it makes OK save and close the editor
        // instead of clearing it for the next record.
        in<QCheckBox>(editor, "chkContinuous")->setChecked(false);
        ok(editor);
        EXPECT_FALSE(editor.isVisible());
    });
    // Both unticked date boxes, due date and return date, are stored as the same 1900-08-14 value.
    EXPECT_EQ(borrowings(), QStringList({"2|2026-12-11|财务部|张三|1900-08-14|1900-08-14|admin|2026-12-11"}))
        << "outstanding and without a due date";
    EXPECT_EQ(rows(1).recordCount(), 1);
    EXPECT_EQ(gridColumnTexts(1, "F_JYemp"), QStringList({"张三"}));
    EXPECT_EQ(data.textValue("select F_JCnum from t_Files where F_mainID = 2"), "1") << "the lent count is kept by hand";
}

TEST_F(DetailEditorTest, ContinuousAddingSavesThreeBorrowingsInARow)
{
    showWindow();
    inEditor<TfrmJYJLedit>("Action901", [](TfrmJYJLedit& editor) {
        for (const char* borrower : {"甲", "乙", "丙"}) {
            enter(editor, "cbJYemp", QString::fromUtf8(borrower));
            ok(editor);
            ASSERT_TRUE(editor.isVisible()) << "the editor stays open for the next one";
            EXPECT_EQ(in<QComboBox>(editor, "cbJYemp")->currentText(), "") << "the values are cleared";
            EXPECT_EQ(editor.focusWidget(), in<DateBox>(editor, "dtJYdate")->dateEdit());
            EXPECT_EQ(editor.windowTitle(), "档案借阅 - 新增");
        }
    });
    // No archive was selected, so all three borrowings go to archive 1, in the order they were
    // typed.
    EXPECT_EQ(borrowings("F_mainID,F_JYemp"), QStringList({"1|甲", "1|乙", "1|丙"}));
    // currentRow counts from zero, so 2 is the third and last of the three saved rows.
    EXPECT_EQ(rows(1).currentRow(), 2) << "the pane ends on the last row";
}

TEST_F(DetailEditorTest, TheNavigatorChoosesTheBorrowingThatTickingTheReturnDateMarksReturned)
{
    addBorrowing(1, {.borrowed = "2026-11-01", .department = "一"});
    addBorrowing(1, {.borrowed = "2026-11-02", .department = "二", .due = "2026-12-31"});
    showWindow();
    // Puts the pane on the first borrowing, which Action902 opens; tbNext then moves within the
    // editor to the second.
    rows(1).first();
    inEditor<TfrmJYJLedit>("Action902", [](TfrmJYJLedit& editor) {
        EXPECT_EQ(editor.windowTitle(), "档案借阅 - 修改");
        EXPECT_FALSE(in<QCheckBox>(editor, "chkContinuous")->isVisible());
        EXPECT_EQ(in<QComboBox>(editor, "cbJYdept")->currentText(), "一");
        EXPECT_FALSE(in<DateBox>(editor, "dtGHqiXian")->isChecked()) << "an empty due date opens unticked";
        // An unticked date box still holds a date; here it shows today, although the record has no
        // due date.
        EXPECT_EQ(in<DateBox>(editor, "dtGHqiXian")->date(), QDate(2026, 12, 11)) << "showing today";
        QTest::mouseClick(in<QToolButton>(editor, "tbNext"), Qt::LeftButton);
        EXPECT_EQ(in<QComboBox>(editor, "cbJYdept")->currentText(), "二");
        EXPECT_TRUE(in<DateBox>(editor, "dtGHqiXian")->isChecked());
        // Ticking the return date on the second borrowing marks it returned with the box's date,
        // today, as the stored F_GHdate shows.
        in<DateBox>(editor, "dtGHdate")->setChecked(true);
        ok(editor);
        EXPECT_FALSE(editor.isVisible()) << "a change closes the editor";
    });
    // The first row is untouched, and both rows keep their old F_editDate: a change does not
    // rewrite the entry date.
    EXPECT_EQ(borrowings("F_JYdept,F_GHqiXian,F_GHdate,F_editDate"),
              QStringList({"一|1900-08-14|1900-08-14|2026-12-01", "二|2026-12-31|2026-12-11|2026-12-01"}));
    EXPECT_EQ(rows(1).fieldText("F_JYdept"), "二") << "the pane stands on the saved borrowing";
}

TEST_F(DetailEditorTest, AClearedApproverIsStoredEmptyAndAFailedSaveKeepsTheInput)
{
    showWindow();
    inEditor<TfrmJYJLedit>("Action901", [this](TfrmJYJLedit& editor) {
        // Clearing the approver, which defaults to the operator name, stores an empty string
        // rather than the default.
        enter(editor, "cbPZemp", "");
        in<QCheckBox>(editor, "chkContinuous")->setChecked(false);
        // The trigger makes every insert into t_JYrec abort, so the next OK fails inside the
        // database after the editor's own checks have passed.
        data.connection().execute("create trigger refuse before insert on t_JYrec begin select raise(abort, 'no'); end");
        enter(editor, "cbJYemp", "张三");
        ok(editor);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(seams.messages.texts(), QStringList({BorrowingTexts::kSaveFailed}));
        EXPECT_EQ(in<QComboBox>(editor, "cbJYemp")->currentText(), "张三");
        // With the trigger gone the second OK succeeds and closes the editor; the final check
        // shows a single row, so the failed attempt left nothing behind.
        data.connection().execute("drop trigger refuse");
        ok(editor);
    });
    EXPECT_EQ(borrowings("F_JYemp,F_PZemp"), QStringList({"张三|"}));
}

TEST_F(DetailEditorTest, AReminderDatedTodayIsStoredWithItsDateAndAuthor)
{
    addCode("txcaption", "续借提醒");
    addCode("awoketime", "上午");
    showWindow();
    // Switches the pane to reminders, so Action901 opens the reminder editor instead of the
    // borrowing editor.
    chooseKind("档案提醒");
    inEditor<TfrmAwokeEdit>("Action901", [](TfrmAwokeEdit& editor) {
        EXPECT_EQ(editor.windowTitle(), "事务提醒记录 - 新增");
        EXPECT_EQ(editor.focusWidget(), in<DateBox>(editor, "dtAwokeDate")->dateEdit());
        EXPECT_EQ(in<DateBox>(editor, "dtAwokeDate")->date(), QDate(2026, 12, 11));
        EXPECT_EQ(in<QLineEdit>(editor, "edtOperName")->text(), "admin");
        // A reminder's entry stamp carries the time from the fixture clock, unlike a borrowing's,
        // which is a date only.
        EXPECT_EQ(in<QLineEdit>(editor, "edtEditDate")->text(), "2026-12-11 10:00:00");
        enter(editor, "cbAwokeTime", "上午");
        // A count of 1 shows that the caption list was filled from the txcaption codes alone. The
        // spaces around the caption are trimmed on saving.
        enter(editor, "cbCaption", "  续借提醒 ");
        EXPECT_EQ(in<QComboBox>(editor, "cbCaption")->count(), 1);
        // The memo is stored exactly as typed, with its leading space and trailing newline, unlike
        // the trimmed combo texts.
        in<QPlainTextEdit>(editor, "memo1")->setPlainText(" 带原件\n");
        in<QCheckBox>(editor, "chkContinuous")->setChecked(false);
        ok(editor);
    });
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_awokeDate,F_awokeTime,F_caption,F_memo1,F_operName,F_editDate from t_TXrec"),
              QStringList({"1|2026-12-11|上午|续借提醒| 带原件\n|admin|2026-12-11 10:00:00"}));
    EXPECT_EQ(rows(4).recordCount(), 1);
}

TEST_F(DetailEditorTest, AReminderWithoutASubjectIsRefusedBeforeAnythingIsWritten)
{
    showWindow();
    chooseKind("档案提醒");
    inEditor<TfrmAwokeEdit>("Action901", [this](TfrmAwokeEdit& editor) {
        // A caption of spaces only counts as empty: the editor refuses it with a notice, puts the
        // focus back in the caption box and writes nothing.
        enter(editor, "cbCaption", "   ");
        ok(editor);
        EXPECT_TRUE(editor.isVisible());
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text, "事务主题不能为空！");
        EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
        EXPECT_EQ(editor.focusWidget(), in<QComboBox>(editor, "cbCaption"));
    });
    EXPECT_EQ(data.integerValue("select count(*) from t_TXrec"), 0);
}

TEST_F(DetailEditorTest, AReminderOfAnotherOperatorKeepsItsAuthorWhenChanged)
{
    // The reminder is stored with its own entry stamp and author, both different from the current
    // operator and the fixture's clock.
    addReminder(1, "2026-12-20", "旧主题", "2026-11-30 16:45:00", "王芳");
    showWindow();
    chooseKind("档案提醒");
    inEditor<TfrmAwokeEdit>("Action902", [](TfrmAwokeEdit& editor) {
        EXPECT_EQ(editor.windowTitle(), "事务提醒记录 - 修改");
        EXPECT_EQ(in<QLineEdit>(editor, "edtOperName")->text(), "王芳");
        EXPECT_EQ(in<QLineEdit>(editor, "edtEditDate")->text(), "2026-11-30 16:45:00");
        enter(editor, "cbCaption", "新主题");
        // Saving the change keeps the stored author and stamp; only the caption is replaced.
        ok(editor);
    });
    EXPECT_EQ(rowTexts(data.connection(), "select F_caption,F_operName,F_editDate from t_TXrec"),
              QStringList({"新主题|王芳|2026-11-30 16:45:00"}));
}

TEST_F(DetailEditorTest, AfterSavingTheReminderPaneStandsOnTheFirstReminderOfThatDate)
{
    // Two reminders share a date and a third lies between them in insertion order, so relocating
    // by date can be told apart from relocating by record.
    addReminder(1, "2026-12-20", "第一件");
    addReminder(1, "2026-12-24", "其他");
    addReminder(1, "2026-12-20", "第二件");
    showWindow();
    chooseKind("档案提醒");
    // The last row is the second reminder of that date; after it is saved the pane moves to the
    // first reminder of the same date, not to the edited one.
    rows(4).last();
    inEditor<TfrmAwokeEdit>("Action902", [](TfrmAwokeEdit& editor) {
        enter(editor, "cbCaption", "第二件改");
        ok(editor);
    });
    EXPECT_EQ(rows(4).fieldText("F_caption"), "第一件");
}

}
