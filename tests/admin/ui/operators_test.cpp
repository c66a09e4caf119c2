/*
 * Tests the operator management window, its record editor and the department selection dialog
 * against the AdminTest data. The fixture keeps the window and editor as members; openEditor
 * builds the editor over the window's own operator list, so after OK the list's current row shows
 * what was saved, and select positions that list before Modify or Delete. modalOpenedBy and
 * whenModal let a test handle the modal dialogs an action opens. The tests cover listing disabled
 * operators, protecting the administrator, confirming deletes, saving and renaming with rights,
 * password rules in modify mode, department lists, and the list's shortcut keys.
 */
#include "AdminFixture.h"

#include "admin/AdminTexts.h"
#include "admin/ui/TDLGselectDeptSTR.h"
#include "admin/ui/TFrmLimitGl.h"
#include "admin/ui/TfrmOperGl.h"
#include "platform/ui/DataGrid.h"
#include "support/ui/WindowTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

class OperatorWindowTest : public AdminTest {
protected:
    // Every test runs as the administrator.
    OperatorWindowTest() { Session::current().operatorName = "admin"; }

    TfrmOperGl& openWindow()
    {
        // Replaces any window an earlier call made; showActive makes it the active window so focus
        // and keys reach it.
        window = std::make_unique<TfrmOperGl>(data);
        showActive(*window);
        return *window;
    }
    // trigger() fires the window's action directly, so no toolbar or menu click is needed.
    void click(ListWindow::Button button) { window->button(button)->trigger(); }
    // Stands the window's list on the operator.
    void select(const QString& name) { ASSERT_TRUE(window->operators().locate("F_Name", name)) << name.toStdString(); }

    // The editor over the window's list, prepared for the mode and shown.
    TFrmLimitGl& openEditor(RecordEditor::Mode mode)
    {
        // The editor shares the window's list and has the window as parent; prepare must run
        // before showing it so the boxes are filled for the mode.
        editor = std::make_unique<TFrmLimitGl>(data, window->operators(), window.get());
        editor->prepare(mode);
        showActive(*editor);
        return *editor;
    }
    // The OK button is found by its object name.
    void pressOk() { QTest::mouseClick(editor->findChild<QPushButton*>("btnOK"), Qt::LeftButton); }
    // Clears and types into the editable box's line edit, so the typed text rather than a list
    // item is what the editor reads.
    static void retypeChoice(QComboBox* box, const QString& text)
    {
        box->lineEdit()->clear();
        typeText(box->lineEdit(), text);
    }
    // Finds the right's box by its display text right(code); when none matches, it records a
    // non-fatal failure and returns nullptr.
    QCheckBox* rightBox(const QString& code)
    {
        for (QCheckBox* box : editor->rightBoxes()) {
            if (box->text() == right(code))
                return box;
        }
        ADD_FAILURE() << "no right " << code.toStdString();
        return nullptr;
    }
    // Texts of the ticked right boxes, in the editor's own order.
    QStringList tickedRights()
    {
        QStringList ticked;
        for (const QCheckBox* box : editor->rightBoxes()) {
            if (box->isChecked())
                ticked << box->text();
        }
        return ticked;
    }
    // The class of the modal window an action opens (closed at once), or empty.
    template <typename Action>
    QString modalOpenedBy(Action action)
    {
        // The zero-delay timer fires inside the dialog's modal loop, records its class name and
        // rejects it, which ends that loop and lets the action return.
        QString opened;
        QTimer::singleShot(0, [&opened] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        action();
        return opened;
    }
    // Names in the window's list, in the list's order.
    QStringList listedNames() { return columnTexts(window->operators(), window->operators().fieldIndex("F_Name")); }
    QString currentName() { return window->operators().fieldText("F_Name"); }

    std::unique_ptr<TfrmOperGl> window;
    std::unique_ptr<TFrmLimitGl> editor;
};

}

// ---------------------------------------------------------------- the operator window

TEST_F(OperatorWindowTest, DisabledOperatorsAreListedOnlyOnRequestAndInRed)
{
    // addOperator with an empty rights list and true adds a disabled operator, listed only once
    // the show-disabled box is ticked.
    addOperator("bob", "pw");
    addOperator("off", "pw", {}, true);
    openWindow();
    EXPECT_EQ(window->windowTitle(), "操作员权限管理");
    EXPECT_EQ(listedNames(), QStringList({"admin", "bob"}));
    // Ticking the box reads the list again with the disabled operator included.
    window->showDisabledBox()->click();
    EXPECT_EQ(listedNames(), QStringList({"admin", "bob", "off"}));
    const QAbstractItemModel* rows = window->grid()->model();
    // Row 1, bob, has no foreground colour; row 2, the disabled one, is red.
    EXPECT_FALSE(rows->index(1, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(rows->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), "操作员");
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), "部门");
}

// The memo, approval box and restriction buttons follow the current row; the department list box
// is visible only under restriction mode 2.
TEST_F(OperatorWindowTest, TheDetailsFollowTheCurrentRow)
{
    addOperator("bob", "pw");
    data.connection().execute("update OperList set F_Mem = '出纳', F_shFlag = 1, F_deptFlag = 2, F_deptQX = '''A'',''B''' "
                              "where F_Name = 'bob'");
    openWindow();
    select("bob");
    EXPECT_EQ(window->memoBox()->toPlainText(), "出纳");
    EXPECT_TRUE(window->approvalBox()->isChecked());
    EXPECT_TRUE(window->restrictionButton(2)->isChecked());
    EXPECT_TRUE(window->departmentListBox()->isVisible());
    EXPECT_EQ(window->departmentListBox()->text(), "'A','B'");
    select("admin");
    EXPECT_TRUE(window->restrictionButton(0)->isChecked());
    EXPECT_FALSE(window->departmentListBox()->isVisible()) << "the list belongs to the listed departments alone";
}

// For each casing of row 1's name, Modify by action and by double-click opens no editor and raises
// the cannot-modify failure, and Delete raises the cannot-delete failure, three messages in all.
// The row survives every round and ends with the last casing, ADMIN.
TEST_F(OperatorWindowTest, TheAdministratorIsNeitherModifiedNorDeletedWhateverTheCase)
{
    openWindow();
    for (const char* name : {"admin", "Admin", "ADMIN"}) {
        SCOPED_TRACE(name);
        data.connection().execute("update OperList set F_Name = :name where F_ID = 1", {{"name", name}});
        window->showDisabledBox()->click(); // reads the list again
        select(name);
        seams.messages.clear();
        EXPECT_EQ(modalOpenedBy([&] { click(ListWindow::Modify); }), "");
        // The administrator is the first row, so the double-click aims at the centre of its first
        // cell.
        const QPoint firstRow = window->grid()->visualRect(window->grid()->model()->index(0, 0)).center();
        EXPECT_EQ(modalOpenedBy([&] {
                      QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, firstRow);
                      QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, firstRow);
                  }),
                  "");
        click(ListWindow::Delete);
        ASSERT_EQ(seams.messages.messages.size(), 3u);
        EXPECT_EQ(seams.messages.messages[0].text, "此用户为系统默认用户，不能修改和编辑！");
        EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
        EXPECT_EQ(seams.messages.messages[1].text, "此用户为系统默认用户，不能修改和编辑！");
        EXPECT_EQ(seams.messages.messages[2].text, "此用户为系统默认用户，不能删除！");
        EXPECT_EQ(seams.messages.messages[2].kind, MessFailure);
    }
    EXPECT_EQ(operatorNames(), QStringList({"ADMIN"}));
}

// F_Flag = 1 marks every operator disabled, so the list is empty. Modify then opens nothing and
// says nothing, Delete raises the empty-table failure, and New still opens the editor.
TEST_F(OperatorWindowTest, AnEmptyListHasNothingToModifyOrDelete)
{
    data.connection().execute("update OperList set F_Flag = 1");
    openWindow();
    ASSERT_EQ(listedNames(), QStringList());
    EXPECT_EQ(modalOpenedBy([&] { click(ListWindow::Modify); }), "");
    click(ListWindow::Delete);
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "此表为空，没有记录需要修改！");
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_EQ(modalOpenedBy([&] { click(ListWindow::New); }), "TFrmLimitGl");
}

TEST_F(OperatorWindowTest, DeleteAsksWithTheNameBetweenStraightQuotesAndTakesTheRightsAlong)
{
    addOperator("bob", "pw", {"101", "201"});
    openWindow();
    select("bob");
    // Each question takes the next queued answer; No here must leave both operators in place.
    seams.messages.answers = {MessNo};
    click(ListWindow::Delete);
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "真的要删除当前操作员 \"bob\" 吗？");
    EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
    EXPECT_EQ(operatorNames(), QStringList({"admin", "bob"}));

    // Yes removes bob's row, his rights rows and his line in the window's list, and one audit row
    // is written.
    seams.messages.answers = {MessYes};
    click(ListWindow::Delete);
    EXPECT_EQ(operatorNames(), QStringList({"admin"}));
    EXPECT_EQ(listedNames(), QStringList({"admin"}));
    EXPECT_EQ(rightsOf("bob"), QStringList()) << "no rights are left for a later operator of that name";
    EXPECT_EQ(auditRows().size(), 1u);
}

// ---------------------------------------------------------------- the editor

TEST_F(OperatorWindowTest, ANewOperatorIsSavedWithItsRightsAndTheListStandsOnIt)
{
    // A staff name and a department code supply the editor's name and department choices.
    addCode(data.connection(), "empname", "王芳");
    addCode(data.connection(), "gddept", "财务部");
    openWindow();
    openEditor(RecordEditor::Add);
    EXPECT_EQ(editor->windowTitle(), "操作员");
    EXPECT_TRUE(editor->restrictionButton(0)->isChecked());
    EXPECT_FALSE(editor->departmentListBox()->isVisible());
    EXPECT_FALSE(editor->emptyPasswordBox()->isVisible()) << "a new operator's empty pair is its empty password";
    EXPECT_EQ(tickedRights(), QStringList());
    EXPECT_EQ(editor->nameBox()->count(), 1) << "the staff names are offered";

    retypeChoice(editor->nameBox(), "王芳");
    typeText(editor->passwordBox(), "wf 1");
    typeText(editor->confirmationBox(), "wf 1");
    // The department choices are present once the box has focus, as the next check shows.
    editor->departmentBox()->setFocus();
    EXPECT_EQ(editor->departmentBox()->itemText(0), "财务部");
    retypeChoice(editor->departmentBox(), "财务部");
    editor->restrictionButton(1)->click();
    rightBox("201")->click();
    rightBox("101")->click();
    pressOk();

    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join(' ').toStdString();
    EXPECT_EQ(currentName(), "王芳");
    EXPECT_TRUE(CheckPass("wf 1", storedPassword("王芳")));
    // Rights are saved in the order of the list, not in the order they were ticked, 201 before
    // 101.
    EXPECT_EQ(rightsOf("王芳"), QStringList({right("101"), right("201")})) << "in the order of the list";
    // The concatenation reads department, restriction mode 1 and an empty department list, giving
    // 财务部1.
    EXPECT_EQ(columnTexts(data.connection(), "select F_dept || F_deptFlag || F_deptQX from OperList where F_Name = '王芳'"),
              QStringList({"财务部1"}));
}

// In Add mode the duplicate check ignores surrounding blanks and case, so " Bob " clashes with
// bob; the editor stays open with the focus on the name. In Modify mode the operator's own
// unchanged name passes.
TEST_F(OperatorWindowTest, ADuplicateNameIsRefusedInNewModeButNotInModifyMode)
{
    addOperator("bob", "pw", {"101"});
    openWindow();
    openEditor(RecordEditor::Add);
    retypeChoice(editor->nameBox(), " Bob ");
    pressOk();
    ASSERT_EQ(seams.messages.texts(), QStringList({"操作员名称重复，请重新输入！"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->nameBox()->hasFocus());
    EXPECT_EQ(operatorNames(), QStringList({"admin", "bob"}));

    seams.messages.clear();
    select("bob");
    openEditor(RecordEditor::Modify);
    EXPECT_EQ(editor->nameBox()->currentText(), "bob");
    EXPECT_EQ(tickedRights(), QStringList({right("101")}));
    pressOk();
    EXPECT_TRUE(seams.messages.messages.empty());
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(OperatorWindowTest, ARenameGivesTheNewNameTheTickedRightsAndRemovesTheOldOnes)
{
    addOperator("bob", "pw", {"101", "201"});
    openWindow();
    select("bob");
    // whenModal is set up before the click because Modify opens the editor modally and the click
    // returns only once it closes.
    whenModal<TFrmLimitGl>([this](TFrmLimitGl& opened) {
        EXPECT_EQ(opened.nameBox()->currentText(), "bob");
        opened.nameBox()->lineEdit()->clear();
        typeText(opened.nameBox()->lineEdit(), "robert");
        for (QCheckBox* box : opened.rightBoxes()) {
            // Unticks 201 and ticks 301, so robert should hold 101 and 301.
            if (box->text() == right("201") || box->text() == right("301"))
                box->click();
        }
        QTest::mouseClick(opened.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    click(ListWindow::Modify);
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join(' ').toStdString();
    EXPECT_EQ(rightsOf("robert"), QStringList({right("101"), right("301")}));
    EXPECT_EQ(rightsOf("bob"), QStringList());
    EXPECT_EQ(currentName(), "robert");
    EXPECT_TRUE(CheckPass("pw", storedPassword("robert"))) << "the password stays";
}

// In Modify mode both password boxes start empty with a hint: OK on an empty pair keeps secret, a
// typed pair replaces it, and the empty-password box disables and clears the password box and
// stores the empty password.
TEST_F(OperatorWindowTest, InModifyModeThePasswordBoxesStartEmptyAndAnEmptyPairKeepsThePassword)
{
    addOperator("bob", "secret");
    openWindow();
    select("bob");
    openEditor(RecordEditor::Modify);
    EXPECT_EQ(editor->passwordBox()->text(), "");
    EXPECT_EQ(editor->confirmationBox()->text(), "");
    EXPECT_EQ(editor->passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(editor->passwordHint()->isVisible());
    EXPECT_EQ(editor->passwordHint()->text(), "两个密码框都留空，保留原来的密码");
    EXPECT_TRUE(editor->emptyPasswordBox()->isVisible());
    pressOk();
    EXPECT_TRUE(CheckPass("secret", storedPassword("bob")));

    select("bob");
    openEditor(RecordEditor::Modify);
    typeText(editor->passwordBox(), "new");
    typeText(editor->confirmationBox(), "new");
    pressOk();
    EXPECT_TRUE(CheckPass("new", storedPassword("bob")));

    select("bob");
    openEditor(RecordEditor::Modify);
    typeText(editor->passwordBox(), "typed");
    editor->emptyPasswordBox()->click();
    EXPECT_FALSE(editor->passwordBox()->isEnabled());
    EXPECT_EQ(editor->passwordBox()->text(), "");
    pressOk();
    EXPECT_TRUE(CheckPass("", storedPassword("bob")));
    EXPECT_TRUE(seams.messages.messages.empty());
}

// A trailing blank makes the pair differ, so nothing is saved and the focus goes to the
// confirmation box.
TEST_F(OperatorWindowTest, AConfirmationThatDiffersIsRefusedAndTheConfirmationBoxTakesTheFocus)
{
    openWindow();
    openEditor(RecordEditor::Add);
    retypeChoice(editor->nameBox(), "bob");
    typeText(editor->passwordBox(), "abc ");
    typeText(editor->confirmationBox(), "abc");
    pressOk();
    EXPECT_EQ(seams.messages.texts(), QStringList({"验正码不正确，请重新确认输入！"}));
    EXPECT_TRUE(editor->confirmationBox()->hasFocus());
    EXPECT_EQ(operatorNames(), QStringList({"admin"}));
}

// Restriction mode 2 with no listed department is refused with a notice and saves nothing. The
// dialog offers every department code and pre-ticks from the current list; after AB off and C on
// the list reads 'A','C' and is saved that way.
TEST_F(OperatorWindowTest, ListedDepartmentsAreChosenInTheDialogAndNoneIsRefused)
{
    addCode(data.connection(), "gddept", "A");
    addCode(data.connection(), "gddept", "AB");
    addCode(data.connection(), "gddept", "C");
    openWindow();
    openEditor(RecordEditor::Add);
    retypeChoice(editor->nameBox(), "bob");
    editor->restrictionButton(2)->click();
    EXPECT_TRUE(editor->departmentListBox()->isVisible());
    pressOk();
    ASSERT_EQ(seams.messages.texts(), QStringList({"请至少选择一个部门！"}));
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_EQ(operatorNames(), QStringList({"admin"}));

    editor->departmentListBox()->setText("'AB'");
    QStringList offered, ticked;
    QString caption;
    whenModal<TDLGselectDeptSTR>([&](TDLGselectDeptSTR& dialog) {
        caption = dialog.windowTitle();
        for (QCheckBox* box : dialog.boxes()) {
            offered << box->text();
            if (box->isChecked())
                ticked << box->text();
        }
        dialog.boxes()[1]->click(); // AB off, A stays
        dialog.boxes()[2]->click(); // C on
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    editor->departmentListButton()->click();
    EXPECT_EQ(caption, "部门选择 ");
    EXPECT_EQ(offered, QStringList({"A", "AB", "C"}));
    EXPECT_EQ(ticked, QStringList({"A", "AB"})) << "a list holding only 'AB' ticks A as well";
    EXPECT_EQ(editor->departmentListBox()->text(), "'A','C'");
    pressOk();
    EXPECT_EQ(columnTexts(data.connection(), "select F_deptQX from OperList where F_Name = 'bob'"), QStringList({"'A','C'"}));
}

// With no department codes a message is shown and the given list comes back unchanged; Cancel also
// returns it unchanged; a list using full-width commas still ticks A, and unticking every box
// returns an empty list.
TEST_F(OperatorWindowTest, TheDepartmentDialogGivesBackTheListWhenCancelledOrWithoutDepartments)
{
    openWindow();
    EXPECT_EQ(TDLGselectDeptSTR::select(data, "'X'", "部门选择", window.get()), "'X'");
    EXPECT_EQ(seams.messages.texts(), QStringList({"没有部门选择！"}));
    addCode(data.connection(), "gddept", "A");
    whenModal<TDLGselectDeptSTR>([](TDLGselectDeptSTR& dialog) {
        dialog.boxes()[0]->click();
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(TDLGselectDeptSTR::select(data, "'X'", "部门选择", window.get()), "'X'");
    whenModal<TDLGselectDeptSTR>([](TDLGselectDeptSTR& dialog) {
        EXPECT_TRUE(dialog.boxes()[0]->isChecked()) << "full-width commas count as commas";
        dialog.boxes()[0]->click();
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    EXPECT_EQ(TDLGselectDeptSTR::select(data, "'B'，'A'", "部门选择", window.get()), "") << "none ticked, an empty list";
}

// The editor offers 39 right boxes; the All and None buttons tick all 39 or none.
TEST_F(OperatorWindowTest, AllAndNoneTickEveryRightOrNone)
{
    openWindow();
    openEditor(RecordEditor::Add);
    ASSERT_EQ(editor->rightBoxes().size(), 39);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnAll"), Qt::LeftButton);
    EXPECT_EQ(tickedRights().size(), 39);
    QTest::mouseClick(editor->findChild<QPushButton*>("btnNone"), Qt::LeftButton);
    EXPECT_EQ(tickedRights(), QStringList());
}

// A quote-bearing name is saved with its right and can be found and edited again with the right
// still ticked.
TEST_F(OperatorWindowTest, ANameWithAQuoteIsSavedAndFoundAgain)
{
    openWindow();
    openEditor(RecordEditor::Add);
    retypeChoice(editor->nameBox(), "O'Brien");
    rightBox("101")->click();
    pressOk();
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join(' ').toStdString();
    EXPECT_EQ(currentName(), "O'Brien");
    select("O'Brien");
    openEditor(RecordEditor::Modify);
    EXPECT_EQ(tickedRights(), QStringList({right("101")}));
}

// On the list, Ctrl+E modifies, Delete asks before deleting, Ctrl+A opens a new editor and Esc
// closes the window.
TEST_F(OperatorWindowTest, TheListKeysModifyDeleteAndClose)
{
    addOperator("bob", "pw");
    openWindow();
    select("admin");
    window->grid()->setFocus();
    QTest::keyClick(window->grid(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(seams.messages.texts(), QStringList({"此用户为系统默认用户，不能修改和编辑！"}));
    select("bob");
    seams.messages.clear();
    // No keeps bob, so the later keys still act on the same list.
    seams.messages.answers = {MessNo};
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(seams.messages.texts(), QStringList({"真的要删除当前操作员 \"bob\" 吗？"}));
    EXPECT_EQ(modalOpenedBy([&] { QTest::keyClick(window->grid(), Qt::Key_A, Qt::ControlModifier); }), "TFrmLimitGl");
    QTest::keyClick(window->grid(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}
