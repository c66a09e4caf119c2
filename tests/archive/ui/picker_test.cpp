// The archive picker, driven offscreen.

#include "ArchiveFixture.h"

#include "archive/ui/TDlgDangAnXz.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ValueList.h"
#include "support/ui/WindowTools.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Seeds three archives spread over two storage places, plus codes for two value types, so the
// picker's value list and its narrowing can be checked against known rows.
class PickerTest : public ArchiveTest {
protected:
    PickerTest()
    {
        addCode("cfaddress", "一号库房");
        addCode("cfaddress", "二号库房");
        addCode("bmjibie", "秘密");
        // The third value is the group key F_mainID. HT-001 gets 1, which is why the update below
        // reaches only that archive and why pick() later delivers group key 1. The rows go in out
        // of code order so the picker's sort by code can show.
        place(insert({"HT-003", "采购合同", 3, "财务部"}), "一号库房");
        place(insert({"HT-001", "租赁合同", 1, "办公室"}), "二号库房");
        place(insert({"WS-002", "年度报告", 2, "财务部"}), "二号库房");
        // pick() reads copies 4 and lent 1 from these columns. This filing date shows unchanged in
        // the grid but comes back from pick() as an empty filingDate.
        data.connection().execute("update t_Files set F_GDdate = '1900-08-14', F_DAnum = '4', F_JCnum = '1' where F_mainID = 1");
    }
    void place(qint64 id, const QString& storage)
    {
        data.connection().execute("update t_Files set F_CFaddress = :place where F_ID = :id", {{"place", storage}, {"id", id}});
    }
    // Replaces any earlier dialog and shows this one active, so simulated keys and clicks reach
    // it.
    TDlgDangAnXz& open()
    {
        dialog = std::make_unique<TDlgDangAnXz>(data);
        showActive(*dialog);
        return *dialog;
    }
    QStringList codes() { return columnTexts(dialog->list(), dialog->list().fieldIndex("F_code")); }
    // Clicks the one value-list row whose column 1 text matches exactly. The ASSERT ends only this
    // helper, so a missing row fails the test while the caller goes on.
    void chooseValue(const QString& value)
    {
        QTreeWidget* rows = dialog->valueList()->rows();
        const QList<QTreeWidgetItem*> found = rows->findItems(value, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(found[0]).center());
    }

    std::unique_ptr<TDlgDangAnXz> dialog;
};

}

// Restriction mode 1 with 财务部 still lists 办公室's HT-001, so the picker ignores the department
// restriction. The value list opens on 存放地点 with three rows, though only two codes were added.
TEST_F(PickerTest, OpensOnEveryArchiveByCodeWithoutTheRestriction)
{
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    open();
    EXPECT_EQ(dialog->windowTitle(), "档案选择");
    EXPECT_EQ(codes(), QStringList({"HT-001", "HT-003", "WS-002"}));
    EXPECT_EQ(dialog->valueList()->typeBox()->currentText(), "存放地点");
    EXPECT_EQ(dialog->valueList()->rows()->topLevelItemCount(), 3);
    EXPECT_EQ(dialog->grid()->gridColumn(0).title, "档案分类") << "the stored layout dlgDangAnXz";
    EXPECT_EQ(dialog->grid()->cellText(0, dialog->grid()->columnOfField("F_GDdate")), "1900-08-14") << "shown as stored";
}

// With 二号库房 chosen, 合 narrows the list to 租赁合同. After the name is cleared, code 0 matches both
// remaining codes. Switching the value type drops the place filter, so all three archives return.
TEST_F(PickerTest, EveryKeystrokeNarrowsWithThePlaceAndAnotherTypeStartsAgainAtAll)
{
    open();
    chooseValue("二号库房");
    EXPECT_EQ(codes(), QStringList({"HT-001", "WS-002"}));
    typeText(dialog->nameBox(), "合");
    EXPECT_EQ(codes(), QStringList({"HT-001"}));
    dialog->nameBox()->clear();
    typeText(dialog->codeBox(), "0");
    EXPECT_EQ(codes(), QStringList({"HT-001", "WS-002"}));
    dialog->valueList()->typeBox()->setCurrentText("保密级别");
    EXPECT_EQ(codes(), QStringList({"HT-001", "HT-003", "WS-002"})) << "the place no longer applies";
    EXPECT_EQ(dialog->valueList()->rows()->headerItem()->text(1), "保密级别");
}

TEST_F(PickerTest, DeliversTheChosenArchiveWithTheFilingDateBlank)
{
    // The callback drives the dialog that pick() shows modally. Typing 租赁 leaves only HT-001, and
    // OK delivers its row.
    whenModal<TDlgDangAnXz>([](TDlgDangAnXz& shown) {
        typeText(shown.nameBox(), "租赁");
        shown.findChild<QPushButton*>("btnOK")->click();
    });
    const std::optional<PickedArchive> picked = TDlgDangAnXz::pick(data, nullptr);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->groupKey, 1);
    EXPECT_EQ(picked->code, "HT-001");
    EXPECT_EQ(picked->name, "租赁合同");
    EXPECT_EQ(picked->filingDate, "");
    EXPECT_EQ(picked->copies, 4);
    EXPECT_EQ(picked->lent, 1);
    EXPECT_EQ(picked->storagePlace, "二号库房");
    EXPECT_EQ(picked->department, "办公室");
}

TEST_F(PickerTest, ClosingOrAnEmptyListDeliversNothing)
{
    whenModal<TDlgDangAnXz>([](TDlgDangAnXz& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_FALSE(TDlgDangAnXz::pick(data, nullptr).has_value());
    whenModal<TDlgDangAnXz>([](TDlgDangAnXz& shown) {
        typeText(shown.codeBox(), "no such code");
        shown.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_FALSE(TDlgDangAnXz::pick(data, nullptr).has_value());
}
