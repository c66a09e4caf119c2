// The borrowing and attachment records windows, driven offscreen.

#include "borrowing/RecordsData.h"

#include "app/AppTexts.h"
#include "archive/ui/TfrmDAFJman.h"
#include "borrowing/ui/TfrmJYJLman.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "support/ui/WindowTools.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

class RecordsWindowTest : public RecordsDataTest {
protected:
    RecordsWindowTest()
    {
        // Archives get keys 1 and 2. The borrowing for key 99 has no archive, and the one dated
        // the 20th of last month lies outside the default date range.
        addArchive({"HT-001", "Alpha 合同", 1});
        addArchive({"HT-002", "Beta 报告", 2, "办公室", "二号库房"});
        addCode(data.connection(), "empname", "张三");
        addCode(data.connection(), "empname", "李四");
        addCode(data.connection(), "cfaddress", "一号库房");
        addCode(data.connection(), "cfaddress", "二号库房");
        // The first borrowing carries an explicit 1900-08-14 return date and the remark 加急, which
        // the blank-cell and remark-query checks use.
        addBorrowing({1, "2026-12-02", "张三", "2026-12-12", "1900-08-14", "加急"});
        addBorrowing({2, "2026-12-11", "李四"});
        addBorrowing({1, "2026-11-20", "李四"});
        addBorrowing({99, "2026-12-05", "王五"});
    }
    // The window is held through the RecordsWindow base so the attachment test can keep its window
    // in the same member.
    TfrmJYJLman& openBorrowings()
    {
        window = std::make_unique<TfrmJYJLman>(data);
        showActive(*window);
        return static_cast<TfrmJYJLman&>(*window);
    }
    QStringList borrowers() { return texts(window->list(), "F_JYemp"); }
    QTreeWidget* values() { return window->valueList()->rows(); }
    // Finds the one item whose column 1 matches exactly and clicks its centre, so the choice goes
    // through the view's mouse handling as a user's would.
    void chooseValue(const QString& value)
    {
        const QList<QTreeWidgetItem*> found = values()->findItems(value, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << value.toStdString();
        QTest::mouseClick(values()->viewport(), Qt::LeftButton, {}, values()->visualItemRect(found[0]).center());
    }
    // Gives an empty string when no item is current.
    QString selectedValue() { return values()->currentItem() ? values()->currentItem()->text(1) : QString(); }

    std::unique_ptr<RecordsWindow> window;
};

}

TEST_F(RecordsWindowTest, OpensOnThisMonthsBorrowingsOfAllPlaces)
{
    openBorrowings();
    EXPECT_EQ(window->windowTitle(), "档案借阅管理");
    // The range opens from the first of the month to today, which drops last month's borrowing.
    EXPECT_EQ(window->fromBox()->date(), QDate(2026, 12, 1));
    EXPECT_EQ(window->toBox()->date(), QDate(2026, 12, 11));
    // Rows are ordered by borrowing date: the 2nd, 5th and 11th become 张三, 王五, 李四. This includes
    // the borrowing of archive 99.
    EXPECT_EQ(borrowers(), QStringList({"张三", "王五", "李四"}));
    EXPECT_EQ(selectedValue(), "全部");
    EXPECT_EQ(window->valueList()->typeBox()->currentText(), "存放地点");
    EXPECT_EQ(values()->headerItem()->text(1), "存放地点");
    EXPECT_EQ(window->statusText(2), "记录数：3");
    EXPECT_EQ(window->statusText(3), AppTexts::kVendorLine);
    EXPECT_EQ(window->queryTypeBox()->currentIndex(), -1);
    EXPECT_EQ(window->grid()->gridColumn(0).title, "档案编号") << "the stored layout JYJLman";
    // The stored 1900-08-14 return date shows as an empty cell.
    EXPECT_EQ(window->grid()->cellText(0, window->grid()->columnOfField("F_GHdate")), "") << "the empty date shows blank";

    window->fromBox()->setChecked(false);
    window->toBox()->setChecked(false);
    // With both limits lifted last month's borrowing comes in first, and the count becomes 4.
    EXPECT_EQ(borrowers(), QStringList({"李四", "张三", "王五", "李四"})) << "unticked dates lift their limits";
    EXPECT_EQ(window->statusText(2), "记录数：4");
}

TEST_F(RecordsWindowTest, AQueryTypeWithoutContentKeepsRowsWithAnArchive)
{
    openBorrowings();
    // Choosing any query type, even with no content, leaves only rows with an existing archive, so
    // the archive 99 borrowing drops out while the date range still applies.
    window->queryTypeBox()->setCurrentIndex(0);
    EXPECT_EQ(borrowers(), QStringList({"张三", "李四"})) << "the borrowing of the archive that is gone drops out";
    window->queryTypeBox()->setCurrentIndex(1);
    // Only archive 2, named Beta 报告, contains Beta, so its borrowing alone remains.
    typeText(window->contentBox(), "Beta");
    EXPECT_EQ(borrowers(), QStringList({"李四"}));
    window->queryTypeBox()->setCurrentIndex(2);
    EXPECT_EQ(window->contentBox()->text(), "") << "another type starts with an empty content";
    typeText(window->contentBox(), "加急");
    EXPECT_EQ(borrowers(), QStringList({"张三"}));
}

TEST_F(RecordsWindowTest, TheValueListNarrowsAndAnotherTypeStartsAgainAtAll)
{
    openBorrowings();
    // Only archive 2 is stored at 二号库房, so its single borrowing in range remains.
    chooseValue("二号库房");
    EXPECT_EQ(borrowers(), QStringList({"李四"}));
    chooseValue("全部");
    EXPECT_EQ(borrowers().size(), 3);

    // Switching the type relabels the value column, resets the choice to 全部 and drops the former
    // type's filter.
    window->valueList()->typeBox()->setCurrentText("借 阅 人");
    EXPECT_EQ(values()->headerItem()->text(1), "借 阅 人");
    EXPECT_EQ(selectedValue(), "全部");
    chooseValue("张三");
    EXPECT_EQ(borrowers(), QStringList({"张三"}));
    window->valueList()->typeBox()->setCurrentText("批 准 人");
    EXPECT_EQ(selectedValue(), "全部");
    EXPECT_EQ(borrowers().size(), 3) << "the filter of the former type no longer applies";
    QStringList types;
    for (int i = 0; i < window->valueList()->typeBox()->count(); ++i)
        types << window->valueList()->typeBox()->itemText(i);
    // Seven value types in this fixed order.
    EXPECT_EQ(types, QStringList({"存放地点", "保密级别", "归档部门", "归 档 人", "借阅部门", "借 阅 人", "批 准 人"}));
}

TEST_F(RecordsWindowTest, DeleteAsksWithTheEntryDateAndNoKeepsTheRow)
{
    openBorrowings();
    window->grid()->setFocus();
    // Delete asks with the entry date of the current row, here the first one. No answer is queued,
    // and both the list and the table keep their rows.
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "真的要删除当前2026-12-02日的档案借阅记录吗？");
    EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
    EXPECT_EQ(borrowers().size(), 3);
    EXPECT_EQ(data.connection().scalar("select count(*) from t_JYrec").toInt(), 4);

    // With Yes queued, the Delete action removes that borrowing from both the list and the table.
    seams.messages.answers = {MessYes};
    window->button(ListWindow::Delete)->trigger();
    EXPECT_EQ(borrowers(), QStringList({"王五", "李四"}));
    EXPECT_EQ(data.connection().scalar("select count(*) from t_JYrec where F_JYemp = '张三'").toInt(), 0);
}

TEST_F(RecordsWindowTest, RestrictionModeOneShowsOnlyTheOwnDepartmentsArchives)
{
    // Mode 1 with a department narrows the list to the borrowing of archive 1.
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    openBorrowings();
    EXPECT_EQ(borrowers(), QStringList({"张三"}));
}

TEST_F(RecordsWindowTest, ATitleClickSortsExceptOnTheRemarks)
{
    openBorrowings();
    DataGrid* grid = window->grid();
    // A title click sorts by that column ascending and marks its header.
    emit grid->titleClicked(grid->columnOfField("F_JYemp"));
    EXPECT_EQ(borrowers(), QStringList({"张三", "李四", "王五"}));
    EXPECT_EQ(grid->sortMark(grid->columnOfField("F_JYemp")), SortMark::Ascending);
    emit grid->titleClicked(grid->columnOfField("F_editDate"));
    EXPECT_EQ(borrowers(), QStringList({"张三", "王五", "李四"}));
    // The remarks column is excluded from sorting, so clicking it leaves the sort keys as they
    // were.
    const QString order = window->list().sortKeys();
    emit grid->titleClicked(grid->columnOfField("F_memo1"));
    EXPECT_EQ(window->list().sortKeys(), order) << "the remarks do not sort";
}

TEST_F(RecordsWindowTest, ModifyOnAnEmptyListSaysSo)
{
    openBorrowings();
    window->queryTypeBox()->setCurrentIndex(1);
    typeText(window->contentBox(), "nothing like this");
    ASSERT_TRUE(window->list().isEmpty());
    window->grid()->setFocus();
    // Ctrl+E is the modify key; on an empty list it reports a failure instead of opening an
    // editor.
    QTest::keyClick(window->grid(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "此表为空，没有记录需要修改！");
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
}

TEST_F(RecordsWindowTest, AFailingValueListIsReportedByTheDataServiceAndTheListStillShows)
{
    openBorrowings();
    // Renaming t_code makes the value list's query fail on the next refresh.
    data.connection().execute("alter table t_code rename to t_code_moved");
    window->findChild<QPushButton*>("btnRefreshList")->click();
    ASSERT_FALSE(seams.messages.messages.empty());
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith(DataMessages::kOperationFailed));
    // The value list keeps only its 全部 item, while the borrowing list still shows its three rows.
    EXPECT_EQ(values()->topLevelItemCount(), 1) << "全部 alone";
    EXPECT_EQ(borrowers().size(), 3);
}

TEST_F(RecordsWindowTest, TheAttachmentWindowFiltersByFileTypeAndHandler)
{
    addAttachment(1, "2026-12-03", "合同扫描", ".doc", "张三", QByteArray(1000, 'x'));
    addAttachment(2, "2026-12-04", "报告", ".docx", "李四");
    addAttachment(1, "2026-12-05", "照片", ".jpg", "李四");
    window = std::make_unique<TfrmDAFJman>(data);
    showActive(*window);
    EXPECT_EQ(window->windowTitle(), "档案附件管理");
    EXPECT_EQ(texts(window->list(), "F_fileName"), QStringList({"合同扫描", "报告", "照片"}));
    window->queryTypeBox()->setCurrentText("文件类型");
    // Content matches by containment, so doc finds .doc and .docx but not .jpg.
    typeText(window->contentBox(), "doc");
    EXPECT_EQ(texts(window->list(), "F_fileName"), QStringList({"合同扫描", "报告"}));
    // Clearing the content removes the file type filter before the value list narrows by handler.
    window->contentBox()->clear();
    window->valueList()->typeBox()->setCurrentText("经 手 人");
    chooseValue("李四");
    EXPECT_EQ(texts(window->list(), "F_fileName"), QStringList({"报告", "照片"}));

    // The question quotes the entry date of the current row, the first of the two filtered rows;
    // the queued No keeps it.
    seams.messages.answers = {MessNo};
    window->button(ListWindow::Delete)->trigger();
    EXPECT_EQ(seams.messages.messages.back().text, "真的要删除当前2026-12-04日的档案附件记录吗？");
}
