/*
 * Checks the archive query dialog TDlgDangAnCx. Its captions come from the session's custom names,
 * and each date row has a tick box that enables its from and to boxes. statement() builds the SQL
 * text by appending one "and ..." fragment per filled criterion to kHead. Further tests cover the
 * type chosen through the fixture's picker, the level list that fills only on focus, the
 * department box locked by restriction mode 1, and the keys: Enter moves on, Ctrl+S ends Ask()
 * with the statement, and Escape ends it with a null string.
 */
#include "ArchiveFixture.h"

#include "archive/ui/TDlgDangAnCx.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Each fragment after this head ends in a space, so a dialog with nothing filled yields exactly
// kHead.
const QString kHead = QStringLiteral("select * from t_Files where (1=1) ");

class QueryDialogTest : public ArchiveTest {
protected:
    TDlgDangAnCx& openDialog()
    {
        dialog = std::make_unique<TDlgDangAnCx>(data);
        showActive(*dialog);
        return *dialog;
    }
    template <typename T>
    T* child(const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    const TDlgDangAnCx::DateRow& row(ArchiveQueryCriteria::DateRow which) { return dialog->dateRow(which); }

    std::unique_ptr<TDlgDangAnCx> dialog;
};

}

// systemValues[0] becomes the lblZF1 caption and systemValues[9] the caption of the second custom
// date row. lblZF5 has no value set here, so it falls back to defaultCustomName(5).
TEST_F(QueryDialogTest, OpensWithTheCustomNamesAndEveryDateRowOff)
{
    Session::current().systemValues[0] = "合同号";
    Session::current().systemValues[9] = "到期日";
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), "档案查询对话框");
    EXPECT_EQ(child<QLabel>("lblZF1")->text(), "合同号：");
    EXPECT_EQ(child<QLabel>("lblZF5")->text(), RecordTables::defaultCustomName(5) + "：");
    EXPECT_EQ(row(ArchiveQueryCriteria::FilingDate).check->text(), "归档日期：自");
    EXPECT_EQ(row(ArchiveQueryCriteria::EntryDate).check->text(), "录入日期：自");
    EXPECT_EQ(row(ArchiveQueryCriteria::CustomDate2).check->text(), "到期日：自");
    // Every date row starts unticked, with both boxes disabled, the from box's own check on, and
    // the same pair of days.
    for (int n = 0; n < ArchiveQueryCriteria::DateRowCount; ++n) {
        const auto& date = row(ArchiveQueryCriteria::DateRow(n));
        EXPECT_FALSE(date.check->isChecked());
        EXPECT_FALSE(date.from->isEnabled());
        EXPECT_FALSE(date.to->isEnabled());
        EXPECT_TRUE(date.from->isChecked());
        EXPECT_EQ(date.from->date(), QDate(2026, 12, 1));
        EXPECT_EQ(date.to->date(), QDate(2026, 12, 11));
    }
    EXPECT_EQ(dialog->statement(), kHead) << "no criterion: every archive";
}

// The name is trimmed before the contains match, an all-blank custom field adds nothing, and memo
// text goes into F_memo1. Unchecking the to box leaves only the >= bound, written between # marks.
TEST_F(QueryDialogTest, TypedCriteriaAndATickedRowMakeTheStatement)
{
    openDialog();
    typeText(child<QLineEdit>("edtName"), " 合同 ");
    typeText(child<QLineEdit>("edtZF2"), "   ");
    child<QPlainTextEdit>("memoRemarks")->setPlainText("备忘");
    const auto& filing = row(ArchiveQueryCriteria::FilingDate);
    filing.from->setDate(QDate(2026, 1, 1));
    filing.to->setChecked(false);
    EXPECT_EQ(dialog->statement(), kHead + "and F_name Like '%合同%' escape '!' and F_memo1 Like '%备忘%' escape '!' ")
        << "an unticked row adds nothing";
    filing.check->setChecked(true);
    EXPECT_TRUE(filing.from->isEnabled());
    EXPECT_EQ(dialog->statement(), kHead + "and F_name Like '%合同%' escape '!' and F_memo1 Like '%备忘%' escape '!' "
                                           "and F_GDdate >= #2026-01-01# ");
}

// The type box is filled from the fixture picker's answer and matched as a prefix, unlike the
// name's contains match. cbLevel stays empty until it takes focus, then holds the one bmjibie
// code.
TEST_F(QueryDialogTest, TheTypeIsPickedFromTheClassificationAndListsFillOnFocus)
{
    addCode("bmjibie", "秘密");
    openDialog();
    picker->answers = {"文书\\合同"};
    QTest::mouseClick(child<QToolButton>("btnPickType"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>("edtType")->text(), "文书\\合同");
    auto* level = child<QComboBox>("cbLevel");
    EXPECT_EQ(level->count(), 0);
    level->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(level->count(), 1);
    EXPECT_EQ(level->itemText(0), "秘密");
    EXPECT_EQ(dialog->statement(), kHead + "and F_DAtype Like '文书\\合同%' escape '!' ");
}

// Under restriction mode 1 the department box is preset and disabled. The statement gets the
// restriction clause right after the head and also the department box's own prefix match after the
// code.
TEST_F(QueryDialogTest, AnOwnDepartmentOperatorAlwaysGetsItsDepartmentFirst)
{
    Session::current().restrictionMode = 1;
    Session::current().department = "档案室";
    openDialog();
    auto* department = child<QComboBox>("cbDept");
    EXPECT_EQ(department->currentText(), "档案室");
    EXPECT_FALSE(department->isEnabled());
    typeText(child<QLineEdit>("edtCode"), "07");
    EXPECT_EQ(dialog->statement(), kHead + "and (F_GDdept = '档案室') and F_code Like '%07%' escape '!' "
                                           "and F_GDdept Like '档案室%' escape '!' ");
}

// The callbacks drive the dialog while Ask() waits. Enter in edtName moves focus to edtCode, and
// Ctrl+S from there accepts with the typed name. A second dialog closed with Escape makes Ask()
// return a null string.
TEST_F(QueryDialogTest, CtrlSQueriesEscClosesAndEnterMovesOn)
{
    dialog = std::make_unique<TDlgDangAnCx>(data);
    QString asked = QStringLiteral("unset");
    whenModal<TDlgDangAnCx>([](TDlgDangAnCx& shown) {
        QLineEdit* name = shown.findChild<QLineEdit*>("edtName");
        name->setFocus();
        typeText(name, "x");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), shown.findChild<QLineEdit*>("edtCode"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    });
    asked = dialog->Ask();
    EXPECT_EQ(asked, kHead + "and F_name Like '%x%' escape '!' ");

    dialog = std::make_unique<TDlgDangAnCx>(data);
    whenModal<TDlgDangAnCx>([](TDlgDangAnCx& shown) {
        QLineEdit* name = shown.findChild<QLineEdit*>("edtName");
        name->setFocus();
        typeText(name, "x");
        QTest::keyClick(name, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog->Ask(), QString());
}
