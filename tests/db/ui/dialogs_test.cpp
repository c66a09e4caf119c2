/*
 * Drives the grid dialogs through their real widgets: the sort dialog, the column chooser and the
 * value-entry dialog. Each dialog opens modally and blocks, so whenShown queues the test's actions
 * on a zero-delay timer before the opening call. That timer then fires inside the dialog's own
 * event loop, and the actions end by pressing a button that closes the dialog. SortList turns row
 * titles into clicks, double-clicks and key presses on the sort dialog's table. Case tables run
 * one scenario per entry under SCOPED_TRACE, with the fixture rebuilding the data set and grid for
 * each test.
 */
#include "db/DataSet.h"
#include "db/ui/GridLayout.h"
#include "db/ui/TDLGeditCurList.h"
#include "db/ui/TFrmDispFieldXZ.h"
#include "db/ui/TfrmRowArrangeGl.h"
#include "platform/ui/DataGrid.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Only the field name and title are set; every other column property keeps its default.
GridColumn column(const QString& field, const QString& title)
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    return c;
}

// Runs `drive` on the modal dialog of that class once it is up; a dialog of
// another class is closed so that the test cannot hang.
template <typename Dialog>
void whenShown(std::function<void(Dialog*)> drive)
{
    // A zero-delay timer fires only once an event loop runs, which is the modal loop of the dialog
    // opened right after, so whenShown must be called before the opening call.
    QTimer::singleShot(0, [drive] {
        QWidget* modal = QApplication::activeModalWidget();
        // qobject_cast yields null both when no modal widget is up and when it is of another
        // class.
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog is not shown";
            // Closing the wrong dialog ends its modal loop, letting the blocked opening call
            // return and the test fail rather than hang.
            if (modal)
                modal->close();
            return;
        }
        drive(dialog);
    });
}

// The first button whose caption matches exactly is clicked; a missing caption is recorded as a
// failure and nothing is clicked.
void press(QWidget* dialog, const QString& caption)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return QTest::mouseClick(button, Qt::LeftButton);
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// ---------------------------------------------------------------- sort dialog

// The operator's hands on the sort dialog's list.
class SortList {
public:
    // The dialog is taken to hold one table; findChild returns the first one it finds.
    explicit SortList(QDialog* dialog) : m_dialog(dialog), m_list(dialog->findChild<QTableWidget*>()) {}

    QDialog* dialog() const { return m_dialog; }
    QTableWidget* table() const { return m_list; }
    void press(const QString& caption) { ::press(m_dialog, caption); }

    void doubleClick(const QString& title, int times = 1)
    {
        // Each pass clicks then double-clicks the title cell; the cases below show each
        // double-click moving the direction through ascending, descending and empty.
        for (int i = 0; i < times; ++i) {
            const QPoint at = centreOf(title);
            QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, at);
        }
    }
    // Double-clicks on the direction itself rather than on the title.
    void doubleClickDirection(const QString& title, int times)
    {
        const QPoint at = m_list->visualItemRect(m_list->item(rowOf(title), 1)).center();
        for (int i = 0; i < times; ++i) {
            QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(m_list->viewport(), Qt::LeftButton, {}, at);
        }
        // Waiting past the double-click interval keeps a later click on the same spot from being
        // merged into a double-click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    }
    void select(const QString& title) { QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, centreOf(title)); }
    // Picks the next entry of the direction's drop-down.
    void pickNextDirection(const QString& title)
    {
        select(title);
        // F2 opens the editor of the current cell, so the direction cell (column 1) is made
        // current first.
        m_list->setCurrentCell(rowOf(title), 1);
        QTest::keyClick(m_list, Qt::Key_F2);
        auto* box = m_list->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr) << "the drop-down opens";
        QTest::keyClick(box, Qt::Key_Down);
        // Deleting the closed editor now keeps the next findChild from finding this stale
        // drop-down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed drop-down
    }
    // Each entry reads "title=direction" in the table's current row order.
    QStringList rows() const
    {
        QStringList texts;
        for (int r = 0; r < m_list->rowCount(); ++r)
            texts << m_list->item(r, 0)->text() + QLatin1Char('=') + m_list->item(r, 1)->text();
        return texts;
    }

private:
    // Returns row 0 after recording the failure, so callers still index a real row.
    int rowOf(const QString& title) const
    {
        for (int r = 0; r < m_list->rowCount(); ++r) {
            if (m_list->item(r, 0)->text() == title)
                return r;
        }
        ADD_FAILURE() << "no row " << title.toStdString();
        return 0;
    }
    QPoint centreOf(const QString& title) const { return m_list->visualItemRect(m_list->item(rowOf(title), 0)).center(); }

    QDialog* m_dialog;
    QTableWidget* m_list;
};

// One scenario: a description for the trace, the operator's steps, and the key string the dialog
// must return.
struct SortCase {
    const char* what;
    std::function<void(SortList&)> steps;
    const char* keys;
};

struct SortDialogTest : ::testing::Test {
    DataSet rows;
    DataGrid grid;

    void SetUp() override
    {
        // Three text fields loaded from pipe-separated rows in the order codes 2, 1, 3; the grid's
        // fourth column, F_memo1, has no field in this data set.
        rows.beginLoad({{"F_code", FieldType::Text, 50}, {"F_name", FieldType::Text, 50}, {"F_GDdate", FieldType::Text, 50}});
        for (const char* row : {"2|b|x", "1|b|y", "3|a|z"}) {
            const QList<QByteArray> values = QByteArray(row).split('|');
            for (int c = 0; c < 3; ++c)
                rows.addBytes(c, values[c].constData(), static_cast<size_t>(values[c].size()));
        }
        rows.endLoad();
        grid.setColumns({column("F_code", "档案编号"), column("F_name", "档案名称"), column("F_GDdate", "归档日期"), column("F_memo1", "备注")});
        grid.setDataSet(&rows);
    }

    // Opens the dialog over the grid, runs the steps and presses the button.
    QString sortWith(const std::function<void(SortList&)>& steps, const QString& button = QStringLiteral("确定"))
    {
        whenShown<TfrmRowArrangeGl>([steps, button](TfrmRowArrangeGl* dialog) {
            SortList list(dialog);
            steps(list);
            press(dialog, button);
        });
        // sortDialog blocks until the dialog closes, so the queued steps run before this returns
        // the keys.
        return GridLayout::sortDialog(&grid);
    }
    QString codes()
    {
        QString text;
        for (int r = 0; r < rows.recordCount(); ++r)
            text += rows.text(r, 0);
        return text;
    }
};

}

// Keys are lower-cased field names with ASC or DESC, each followed by a comma, listed in the
// dialog's row order; rows with no direction are left out.
TEST_F(SortDialogTest, KeysFollowTheDirectionsInRowOrder)
{
    const SortCase cases[] = {
        {"ascending code, then descending name",
         [](SortList& list) {
             list.doubleClick("档案编号");
             list.doubleClick("档案名称", 2);
         },
         "f_code ASC,f_name DESC,"},
        {"the name moved above the code",
         [](SortList& list) {
             list.doubleClick("档案编号");
             list.doubleClick("档案名称", 2);
             list.select("档案名称");
             list.press("上移");
         },
         "f_name DESC,f_code ASC,"},
        {"a third double-click empties the direction",
         [](SortList& list) {
             // Three double-clicks bring "归档日期" back to empty, so only the code key remains.
             list.doubleClick("归档日期", 3);
             list.doubleClick("档案编号");
         },
         "f_code ASC,"},
        {"moving to both ends, and nothing beyond them",
         [](SortList& list) {
             // The list starts as code, name, date, memo: moving memo down does nothing, four
             // moves up stop at the top, and four moves down put code last, giving memo, name,
             // date, code.
             list.doubleClick("备注", 2);
             list.select("备注");
             list.press("下移");
             for (int i = 0; i < 4; ++i)
                 list.press("上移");
             list.select("档案编号");
             for (int i = 0; i < 4; ++i)
                 list.press("下移");
             list.doubleClick("归档日期");
             list.doubleClick("档案编号");
         },
         "f_memo1 DESC,f_gddate ASC,f_code ASC,"},
        {"the drop-down offers the directions",
         [](SortList& list) {
             // Starting from empty, the drop-down's next entry twice gives ascending then
             // descending.
             list.pickNextDirection("归档日期");
             list.pickNextDirection("归档日期");
         },
         "f_gddate DESC,"},
        {"double-clicks on the direction cell",
         [](SortList& list) { list.doubleClickDirection("档案名称", 2); },
         "f_name DESC,"},
        {"no directions, no keys", [](SortList&) {}, ""},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sortWith(c.steps), QString::fromUtf8(c.keys));
    }
}

// The direction text travels with its title when the row moves up.
TEST_F(SortDialogTest, MovingARowTakesItsDirectionAlong)
{
    QStringList shown;
    sortWith([&shown](SortList& list) {
        list.doubleClick("档案名称", 2);
        list.select("档案名称");
        list.press("上移");
        shown = list.rows();
    });
    EXPECT_EQ(shown, QStringList({"档案名称=降序", "档案编号=", "归档日期=", "备注="}));
}

// Clicking the code title sorts to 123; cancel returns no keys, and applying empty keys restores
// the loaded order 2, 1, 3.
TEST_F(SortDialogTest, CancelGivesNoKeysAndSoTheStatementOrderReturns)
{
    GridLayout::titleClick(&grid, 0);
    ASSERT_EQ(codes(), "123");
    const QString keys = sortWith([](SortList& list) { list.doubleClick("档案名称"); }, QStringLiteral("取消"));
    EXPECT_EQ(keys, QString());
    GridLayout::applySortKeys(&grid, keys);
    EXPECT_EQ(codes(), "213");

    // Name descending puts both "b" rows first, and code ascending orders them 1, 2, then comes 3.
    GridLayout::applySortKeys(&grid, "f_name DESC,f_code ASC,");
    EXPECT_EQ(codes(), "123");
}

TEST_F(SortDialogTest, ASharedTitleFindsTheFieldOfTheFirstColumn)
{
    // Two columns share a title, so the field is looked up by title and both rows resolve to the
    // first column's F_name.
    grid.setColumns({column("F_code", "编号"), column("F_name", "名称"), column("F_name2", "名称")});
    const QString keys = sortWith([](SortList& list) {
        QTableWidget* table = list.table();
        for (int row : {1, 2}) {
            const QPoint at = table->visualItemRect(table->item(row, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(list.rows(), QStringList({"编号=", "名称=升序", "名称=升序"}));
    });
    EXPECT_EQ(keys, "f_name ASC,f_name ASC,");
}

TEST_F(SortDialogTest, ShowsItsCaptionSizeAndHint)
{
    sortWith([](SortList& list) {
        QWidget* dialog = list.dialog();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("排序对话框"));
        EXPECT_EQ(dialog->size(), QSize(504, 463));
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("提示：双击空白处切换排序方式（升降无），单击上下移动键调整优先顺序")));
        EXPECT_EQ(list.rows(), QStringList({"档案编号=", "档案名称=", "归档日期=", "备注="}));
    });
}

// ---------------------------------------------------------------- column choice

namespace {

struct ColumnChoiceTest : ::testing::Test {
    DataGrid grid;

    void SetUp() override
    {
        grid.setColumns({column("F_code", "档案编号"), column("F_name", "档案名称"), column("F_memo1", "备注")});
        // Column 1 starts hidden, so the chooser must show it unchecked.
        grid.setColumnVisible(1, false);
    }
    // Space toggles the check box of the current item, much as an operator would.
    void toggle(QListWidget* list, int row)
    {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }
    // A column counts as shown only when its own flag is set and the view does not hide it.
    QList<bool> visibility()
    {
        QList<bool> shown;
        for (int i = 0; i < grid.gridColumnCount(); ++i)
            shown << (grid.gridColumn(i).visible && !grid.isColumnHidden(i));
        return shown;
    }
};

}

TEST_F(ColumnChoiceTest, OkShowsExactlyTheCheckedColumns)
{
    whenShown<TFrmDispFieldXZ>([this](TFrmDispFieldXZ* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("字段列表"));
        EXPECT_EQ(dialog->size(), QSize(310, 410));
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("档案名称"));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
        // The starting checks are on, off, on; toggling rows 1 and 2 gives on, on, off, which OK
        // must apply.
        toggle(list, 1);
        toggle(list, 2);
        press(dialog, QStringLiteral("确定"));
    });
    GridLayout::chooseColumns(&grid);
    EXPECT_EQ(visibility(), QList<bool>({true, true, false}));
}

TEST_F(ColumnChoiceTest, CancelChangesNothing)
{
    whenShown<TFrmDispFieldXZ>([this](TFrmDispFieldXZ* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        // Both toggles are discarded by cancel, so the grid keeps its starting visibility.
        toggle(list, 0);
        toggle(list, 1);
        press(dialog, QStringLiteral("取消"));
    });
    GridLayout::chooseColumns(&grid);
    EXPECT_EQ(visibility(), QList<bool>({true, false, true}));
}

// ---------------------------------------------------------------- value entry

namespace {

struct EntryCase {
    bool naming; // the image-name use, else filling a column
    const char* typed;
    const char* refusal; // empty when accepted
};

struct ValueEntryTest : ::testing::Test {
    // SetUp creates an empty images/page1.jpg so the existing-name check has a file to find.
    TempProgram program{false};
    ScriptedSeams seams;

    void SetUp() override
    {
        QFile picture(program.file("images/page1.jpg"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    }

    // whenShown is queued before the blocking call; naming selects enterName, otherwise
    // enterValue.
    QString ask(bool naming, const QString& initial, const std::function<void(TDLGeditCurList*, QLineEdit*)>& drive)
    {
        whenShown<TDLGeditCurList>([drive](TDLGeditCurList* dialog) { drive(dialog, dialog->findChild<QLineEdit*>()); });
        TDLGeditCurList dialog;
        return naming ? dialog.enterName(initial) : dialog.enterValue(initial);
    }
    // Select-all, Delete and typed keystrokes replace the text through key events rather than
    // setText.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

}

TEST_F(ValueEntryTest, RefusesBlankTextAndNamesOfExistingImagesAndStaysOpen)
{
    // Whitespace counts as blank for a value, and page1.jpg is refused in both uses, so the value
    // path also checks the images folder.
    const EntryCase cases[] = {
        {false, "   ", "当前输入不能为空！"},
        {true, "", "当前输入不能为空！"},
        {false, "page1.jpg", "当前文件名已经存在，请更换图片名！"},
        {true, "page1.jpg", "当前文件名已经存在，请更换图片名！"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.naming ? "name " : "value ") + "'" + c.typed + "'");
        seams.messages.clear();
        bool stayedOpen = false;
        bool focused = false;
        const QString result = ask(c.naming, QStringLiteral("初值"), [&](TDLGeditCurList* dialog, QLineEdit* box) {
            retype(box, QString::fromUtf8(c.typed));
            press(dialog, QStringLiteral("确定"));
            // Read right after the refused OK press, while the dialog should still be open.
            stayedOpen = dialog->isVisible();
            focused = dialog->focusWidget() == box;
            press(dialog, QStringLiteral("取消"));
        });
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused) << "the box has the focus again";
        EXPECT_EQ(result, QString()) << "cancel gives empty text";
    }
}

// Accepted text is returned untrimmed; a trailing space or a change of case is not taken as the
// existing page1.jpg.
TEST_F(ValueEntryTest, AcceptedTextComesBackAsTyped)
{
    const EntryCase cases[] = {
        {false, "  new value ", ""},
        {true, "page1.jpg ", ""},
        {true, "Page1.jpg", ""},
        {true, "page2", ""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString result = ask(c.naming, QString(), [&](TDLGeditCurList* dialog, QLineEdit* box) {
            retype(box, QString::fromUtf8(c.typed));
            press(dialog, QStringLiteral("确定"));
        });
        EXPECT_EQ(result, QString::fromUtf8(c.typed));
    }
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(ValueEntryTest, EachUseHasItsCaptionAndStartsWithTheInitialText)
{
    QString caption;
    QString initial;
    const QString name = ask(true, QStringLiteral("第一页"), [&](TDLGeditCurList* dialog, QLineEdit* box) {
        caption = dialog->windowTitle();
        initial = box->text();
        press(dialog, QStringLiteral("确定"));
    });
    // The naming caption carries a trailing space and is compared exactly.
    EXPECT_EQ(caption, QStringLiteral("提示 "));
    EXPECT_EQ(initial, QStringLiteral("第一页"));
    EXPECT_EQ(name, QStringLiteral("第一页"));

    QString prompt;
    whenShown<TDLGeditCurList>([&](TDLGeditCurList* dialog) {
        caption = dialog->windowTitle();
        prompt = dialog->findChild<QLabel*>()->text();
        press(dialog, QStringLiteral("取消"));
    });
    TDLGeditCurList dialog;
    // setPrompt replaces the label text before the dialog opens; cancelling returns empty text.
    dialog.setPrompt(QStringLiteral("请输入档案分类："));
    EXPECT_EQ(dialog.enterValue(QStringLiteral("甲")), QString());
    EXPECT_EQ(caption, QStringLiteral("批量修改当前列"));
    EXPECT_EQ(prompt, QStringLiteral("请输入档案分类："));
}
