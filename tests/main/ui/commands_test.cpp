/*
 * Tests ArchiveCommands (deleting, new and modify, batch classification and department changes,
 * approval) against the fixture's archive table t_Files and its four detail tables. The fixture
 * class binds a multi-select DataGrid to the archive list, and commands() builds a fresh
 * ArchiveCommands around two callbacks: one reopens the list and counts requeries, the other keeps
 * the last status text. Message boxes are answered from seams.messages.answers and recorded for
 * checks. Dialogs are driven by whenModal handlers, which are registered before the command that
 * opens them runs. Failure paths use database triggers that raise abort partway through a command,
 * so rollback and the reported message can be checked.
 */
#include "archive/ui/ArchiveFixture.h"

#include "archive/ui/TfrmDangAnEdit.h"
#include "db/ui/GridLayout.h"
#include "main/ui/ArchiveCommands.h"
#include "main/ui/TDlgSRcaption.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The detail tables that hang off an archive through F_mainID; their order is also the order of
// the numbers in a detailCounts string.
const char* const kDetailTables[] = {"t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec"};

class CommandsTest : public ArchiveTest {
protected:
    // Multi-select lets selectRows build up a selection with Ctrl+click, and the fixed size gives
    // the rows clicked in selectRows a place inside the grid's viewport.
    CommandsTest()
    {
        grid.setMultiSelect(true);
        grid.resize(900, 400);
    }

    // Built anew for each call. The requery callback increments requeries and reopens the list
    // with its own statement at the landing the command asks for. The status callback keeps the
    // last text shown, which the new-archive test reads back as the archive count.
    ArchiveCommands commands()
    {
        return ArchiveCommands(data, {list, &grid, [this](const ListLanding& landing) {
                                          ++requeries;
                                          list.open(QString(list.statement()), landing);
                                      },
                                      [this](const QString& text) { status = text; }},
                               nullptr);
    }
    void showList()
    {
        // The list is opened before the grid is bound to it, and the grid is then shown active so
        // mouse clicks reach it.
        openList();
        grid.setDataSet(&list);
        showActive(grid);
    }
    // Selects list rows as the operator does: a click on the first, Ctrl+click on the others.
    void selectRows(std::initializer_list<int> rows)
    {
        // Only the first row is clicked without a modifier, so {0, 1, 3} ends with exactly those
        // three rows selected rather than only the last one.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const int row : rows) {
            const QRect cell = grid.visualRect(grid.model()->index(row, 0));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
            modifiers = Qt::ControlModifier;
        }
        // A fatal assertion here only returns from this helper; the calling test goes on running,
        // with the failure recorded.
        ASSERT_EQ(grid.selectedRows(), QVector<int>(rows));
    }
    void addDetails(qint64 mainID)
    {
        // Adds exactly one row to each detail table per call, so two calls for the same key give
        // "2,2,2,2".
        for (const char* table : kDetailTables)
            data.connection().execute(QStringLiteral("insert into %1(F_mainID) values(%2)").arg(table).arg(mainID));
    }
    // Detail rows of a group key in every detail table, e.g. "1,1,1,1".
    QString detailCounts(qint64 mainID)
    {
        QStringList counts;
        for (const char* table : kDetailTables)
            counts << QString::number(count(QStringLiteral("select count(*) from %1 where F_mainID = %2").arg(table).arg(mainID)));
        // For example, a key with one row in each table but none in t_TPrec gives "1,0,1,1".
        return counts.join(',');
    }
    // Reads the database sorted by F_code, independent of the order the list currently shows.
    QStringList storedColumn(const QString& column) { return this->column("select " + column + " from t_Files order by F_code"); }
    // Reads the in-memory list in its current row order, so it shows what the grid displays, which
    // can differ from storedColumn after a failed write.
    QStringList listedColumn(const QString& column)
    {
        QStringList texts;
        const int field = list.fieldIndex(column);
        for (int row = 0; row < list.recordCount(); ++row)
            texts << list.text(row, field);
        return texts;
    }

    // Bound to the list in showList; its column and sort-mark helpers address columns by field
    // name.
    DataGrid grid;
    // Incremented only by the requery callback given to ArchiveCommands, so it counts how often a
    // command reopened the list.
    int requeries = 0;
    // Holds the last status text reported through the callback, for example "档案总数：2" after a new
    // archive is saved.
    QString status;
};

// ---------------------------------------------------------------- delete

TEST_F(CommandsTest, DeleteRemovesTheArchiveItsRecordsAndEveryArchiveSharingItsKey)
{
    // A and B share group key 5 while C has key 6. A is the first row and so the current one, and
    // deleting it must also take B and all key-5 details.
    insert({"A", "合同", 5});
    insert({"B", "合同附本", 5});
    insert({"C", "别的", 6});
    addDetails(5);
    addDetails(6);
    showList();
    // One scripted Yes answers the single confirmation question.
    seams.messages.answers = {MessYes};
    commands().deleteArchive();

    ASSERT_EQ(seams.messages.messages.size(), 1u);
    // The question names only the current archive's name, even though B is deleted with it.
    EXPECT_EQ(seams.messages.messages[0].text,
              QStringLiteral("删除当前档案资料，将删除当前档案所有的相关记录，\r真的要删除当前档案“合同”的相关资料吗？"));
    EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
    EXPECT_EQ(storedColumn("F_code"), QStringList{"C"});
    EXPECT_EQ(detailCounts(5), QStringLiteral("0,0,0,0"));
    EXPECT_EQ(detailCounts(6), QStringLiteral("1,1,1,1"));
    // One requery after the delete, and the reopened list shows only C.
    EXPECT_EQ(requeries, 1);
    EXPECT_EQ(listedColumn("F_code"), QStringList{"C"});
}

TEST_F(CommandsTest, ADeleteFailingMidwayLeavesEverythingInPlace)
{
    insert({"A", "合同", 5});
    addDetails(5);
    // Any delete on t_Files aborts, so the archive delete fails after the detail tables were
    // already touched.
    data.connection().execute("create trigger keep before delete on t_Files begin select raise(abort, 'kept'); end");
    showList();
    seams.messages.answers = {MessYes};
    commands().deleteArchive();

    EXPECT_EQ(seams.messages.texts().last(), QStringLiteral("操作失败，请检查连接..."));
    EXPECT_EQ(seams.messages.messages.back().kind, MessFailure);
    EXPECT_EQ(archiveCount(), 1);
    // All four detail rows are back, showing that the whole delete ran as one transaction.
    EXPECT_EQ(detailCounts(5), QStringLiteral("1,1,1,1")) << "the detail deletions were rolled back";
    // No requery follows a failed delete.
    EXPECT_EQ(requeries, 0);
}

TEST_F(CommandsTest, DeletingAnArchiveWithoutKeyRemovesOnlyThatRow)
{
    // Key 0 counts as no key: B, which also has key 0, survives, and so do the key-0 detail rows.
    insert({"A", "无键一", 0});
    insert({"B", "无键二", 0});
    addDetails(0);
    showList();
    seams.messages.answers = {MessYes};
    commands().deleteArchive();
    EXPECT_EQ(storedColumn("F_code"), QStringList{"B"});
    EXPECT_EQ(detailCounts(0), QStringLiteral("1,1,1,1"));
}

TEST_F(CommandsTest, AnsweringNoDeletesNothing)
{
    insert({"A", "合同", 5});
    addDetails(5);
    showList();
    // MessNo answers the question, and nothing is deleted or requeried.
    seams.messages.answers = {MessNo};
    commands().deleteArchive();
    EXPECT_EQ(archiveCount(), 1);
    EXPECT_EQ(detailCounts(5), QStringLiteral("1,1,1,1"));
    EXPECT_EQ(requeries, 0);
}

TEST_F(CommandsTest, AfterADeleteTheListKeepsTheOperatorsOrderAndStandsOnTheNeighbour)
{
    // The names sort differently from the codes, so an order taken from the wrong column would
    // show up in the result.
    insert({"A", "丙", 1});
    insert({"B", "甲", 2});
    insert({"C", "乙", 3});
    insert({"D", "丁", 4});
    showList();
    // Two clicks on the same title give descending order. With rows D C B A, row 1 is C, the
    // archive being deleted.
    GridLayout::titleClick(&grid, grid.columnOfField("F_code"));
    GridLayout::titleClick(&grid, grid.columnOfField("F_code")); // descending: D C B A
    list.setCurrentRow(1);
    seams.messages.answers = {MessYes};
    commands().deleteArchive();

    // After the delete the order stays D B A and the current row is B, the row that moved into C's
    // position.
    EXPECT_EQ(listedColumn("F_code"), QStringList({"D", "B", "A"}));
    EXPECT_EQ(list.fieldText("F_code"), QStringLiteral("B"));
    EXPECT_EQ(grid.sortMark(grid.columnOfField("F_code")), SortMark::Descending);

    // A is the last row. After it is deleted there is no following row, so the list lands on the
    // new last row, B.
    list.last();
    seams.messages.answers = {MessYes};
    commands().deleteArchive();
    EXPECT_EQ(listedColumn("F_code"), QStringList({"D", "B"}));
    EXPECT_EQ(list.fieldText("F_code"), QStringLiteral("B")) << "the last row's neighbour is the new last row";
}

// Sorting by name puts B (丁) before A (乙). reopen() returns the list to its statement's order and
// clears the title's sort mark.
TEST_F(CommandsTest, AQueryAgainTakesTheSortMarksAwayWithTheOrder)
{
    insert({"A", "乙", 1});
    insert({"B", "丁", 2});
    showList();
    GridLayout::titleClick(&grid, grid.columnOfField("F_name"));
    ASSERT_EQ(listedColumn("F_code"), QStringList({"B", "A"}));
    list.reopen();
    EXPECT_EQ(listedColumn("F_code"), QStringList({"A", "B"}));
    EXPECT_EQ(grid.sortMark(grid.columnOfField("F_name")), SortMark::None);
}

// title names the generated test, command is the member called on an empty list, messages are the
// exact expected texts, and kind is checked only when messages is not empty.
struct EmptyListCase {
    const char* title;
    void (ArchiveCommands::*command)();
    QStringList messages;
    int kind;
};

class EmptyList : public CommandsTest, public ::testing::WithParamInterface<EmptyListCase> {};

TEST_P(EmptyList, CommandsOnAnEmptyListOpenNothing)
{
    showList();
    ArchiveCommands archive = commands();
    (archive.*GetParam().command)();
    EXPECT_EQ(seams.messages.texts(), GetParam().messages);
    if (!GetParam().messages.isEmpty())
        EXPECT_EQ(seams.messages.messages.front().kind, GetParam().kind);
    // None of the commands may leave a dialog open on an empty list.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Delete on an empty list shows no message at all, so its kind value of 0 is never compared.
INSTANTIATE_TEST_SUITE_P(
    Commands, EmptyList,
    ::testing::Values(EmptyListCase{"Modify", &ArchiveCommands::modifyArchive, {"此表为空，没有客户记录需要修改！"}, MessFailure},
                      EmptyListCase{"Copy", &ArchiveCommands::copyArchive, {"档案记录是空，不能复制！"}, MessNotice},
                      EmptyListCase{"Delete", &ArchiveCommands::deleteArchive, {}, 0}),
    [](const auto& info) { return std::string(info.param.title); });

// ---------------------------------------------------------------- editing

TEST_F(CommandsTest, NewOpensTheEditorWhichSavesAndReportsTheCount)
{
    insert({"A", "已有", 1});
    showList();
    bool shown = false;
    // Registered first because newArchive blocks inside the editor until the handler clicks OK.
    whenModal<TfrmDangAnEdit>([&](TfrmDangAnEdit& editor) {
        shown = true;
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("档案 - 新增"));
        editor.findChild<QLineEdit*>("edtCode")->setText("B");
        editor.findChild<QLineEdit*>("edtName")->setText("新档案");
        QTest::mouseClick(editor.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().newArchive();
    EXPECT_TRUE(shown);
    // The existing archive keeps key 1 and the new one is stored with key 2. The list moves to the
    // new row and the status reports the count of 2.
    EXPECT_EQ(storedColumn("F_mainID"), (QStringList{"1", "2"}));
    EXPECT_EQ(list.fieldText("F_code"), QStringLiteral("B"));
    EXPECT_EQ(status, QStringLiteral("档案总数：2"));
}

TEST_F(CommandsTest, ModifyOpensTheEditorOnTheCurrentArchive)
{
    insert({"A", "第一", 1});
    insert({"B", "第二", 2});
    showList();
    // Row 1 is made current, so the editor must show the second archive's name; Cancel closes it
    // without saving.
    list.setCurrentRow(1);
    QString shownName;
    whenModal<TfrmDangAnEdit>([&](TfrmDangAnEdit& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("档案 - 修改"));
        shownName = editor.findChild<QLineEdit*>("edtName")->text();
        QTest::mouseClick(editor.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    commands().modifyArchive();
    EXPECT_EQ(shownName, QStringLiteral("第二"));
}

// ---------------------------------------------------------------- batch changes

TEST_F(CommandsTest, BatchClassificationChangesTheThreeSelectedArchives)
{
    // Four archives with the same classification. The C++ literal "\\\\旧" holds two backslashes
    // followed by the name.
    for (const char* code : {"A", "B", "C", "D"})
        insert({code, QStringLiteral("档案") + code, 0, "", "\\\\旧"});
    showList();
    // Rows 0, 1 and 3 are selected; C at row 2 must keep its old classification.
    selectRows({0, 1, 3});
    seams.messages.answers = {MessYes};
    // The classification picker opened by btnDAtype takes this scripted answer.
    picker->answers = {"\\\\新类\\子类"};
    QString title;
    whenModal<TDlgSRcaption>([&](TDlgSRcaption& dialog) {
        title = dialog.windowTitle();
        QTest::mouseClick(dialog.findChild<QToolButton*>("btnDAtype"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().changeClassification();

    EXPECT_EQ(seams.messages.texts(), QStringList{"真的要改变当前所选档案的分类吗？"});
    EXPECT_EQ(title, QStringLiteral("档案分类"));
    const QStringList expected{"\\\\新类\\子类", "\\\\新类\\子类", "\\\\旧", "\\\\新类\\子类"};
    EXPECT_EQ(storedColumn("F_DAtype"), expected);
    // The rows show the new value in place without a requery, and the last clicked row, 3, stays
    // current.
    EXPECT_EQ(listedColumn("F_DAtype"), expected) << "the rows show the new value in place";
    EXPECT_EQ(requeries, 0) << "the list is not queried again";
    EXPECT_EQ(list.currentRow(), 3);
}

TEST_F(CommandsTest, BatchDepartmentOffersARestrictedOperatorOnlyHisOwn)
{
    // Restriction mode 1 with the operator's own department: the dialog offers only that
    // department, locked and with no other entries, even though 行政部 exists as a code.
    Session::current().restrictionMode = 1;
    Session::current().department = QStringLiteral("财务部");
    addCode("gddept", "行政部");
    insert({"A", "甲", 1, "行政部"});
    insert({"B", "乙", 2, "行政部"});
    showList();
    selectRows({0, 1});
    seams.messages.answers = {MessYes};
    whenModal<TDlgSRcaption>([&](TDlgSRcaption& dialog) {
        auto* department = dialog.findChild<QComboBox*>("cbDept");
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("归档部门"));
        EXPECT_EQ(department->currentText(), QStringLiteral("财务部"));
        EXPECT_FALSE(department->isEnabled());
        EXPECT_EQ(department->count(), 0) << "no other department is offered";
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().changeDepartment();
    EXPECT_EQ(seams.messages.texts(), QStringList{"真的要改变当前所选档案的归档部门吗？"});
    EXPECT_EQ(storedColumn("F_GDdept"), (QStringList{"财务部", "财务部"}));
}

TEST_F(CommandsTest, AFailingBatchChangeLeavesTheListShowingOnlyStoredValues)
{
    insert({"A", "甲", 1, "行政部"});
    insert({"B", "乙", 2, "行政部"});
    // The trigger aborts the update for the third row only, so the first two rows are written
    // before the failure.
    const qint64 third = insert({"C", "丙", 3, "行政部"});
    data.connection().execute(QStringLiteral("create trigger keep before update of F_GDdept on t_Files when old.F_ID = %1 "
                                             "begin select raise(abort, 'kept'); end")
                                  .arg(third));
    showList();
    selectRows({0, 1, 2});
    seams.messages.answers = {MessYes};
    whenModal<TDlgSRcaption>([](TDlgSRcaption& dialog) {
        // keyClicks types "IT" into the editable department box before OK.
        QTest::keyClicks(dialog.findChild<QComboBox*>("cbDept"), "IT");
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().changeDepartment();

    EXPECT_EQ(seams.messages.texts().last(), QStringLiteral("操作失败，请检查连接..."));
    EXPECT_EQ(seams.messages.messages.back().kind, MessFailure);
    const QStringList unchanged{"行政部", "行政部", "行政部"};
    // Both the stored and the listed values are the old department, so the first two writes were
    // rolled back and the list was not left showing them.
    EXPECT_EQ(storedColumn("F_GDdept"), unchanged) << "the rows written before the failure were rolled back";
    EXPECT_EQ(listedColumn("F_GDdept"), unchanged);
}

TEST_F(CommandsTest, ABatchValueTooWideIsRefusedNamingTheField)
{
    insert({"A", "甲", 1, "行政部"});
    showList();
    seams.messages.answers = {MessYes};
    whenModal<TDlgSRcaption>([](TDlgSRcaption& dialog) {
        // 51 characters against a 50-character field. The refusal names the field by its caption,
        // and the stored value stays as it was.
        dialog.findChild<QComboBox*>("cbDept")->setEditText(QString(51, QLatin1Char('D')));
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().changeDepartment();
    EXPECT_EQ(seams.messages.texts().last(), QStringLiteral("“归档部门”最多只能输入 50 个字符，请修改后再保存！"));
    EXPECT_EQ(storedColumn("F_GDdept"), QStringList{"行政部"});
}

TEST_F(CommandsTest, TheDialogRefusesAnEmptyValueAndCancelChangesNothing)
{
    insert({"A", "甲", 1, "行政部"});
    showList();
    seams.messages.answers = {MessYes};
    whenModal<TDlgSRcaption>([this](TDlgSRcaption& dialog) {
        // Text of spaces only counts as empty: the dialog stays open after OK and shows its
        // message, then Cancel closes it. In total two messages are recorded: the question and
        // this one.
        dialog.findChild<QComboBox*>("cbDept")->setEditText("   ");
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(seams.messages.texts().last(), QStringLiteral("部门不能为空！"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    commands().changeDepartment();
    EXPECT_EQ(seams.messages.messages.size(), 2u);
    EXPECT_EQ(storedColumn("F_GDdept"), QStringList{"行政部"});
}

TEST_F(CommandsTest, ABatchChangeOnAnEmptyListAsksFirstThenReportsNoSelection)
{
    // With an empty list the question and the dialog still come first, and the missing selection
    // is reported only after OK.
    showList();
    seams.messages.answers = {MessYes};
    picker->answers = {"\\\\类"};
    whenModal<TDlgSRcaption>([](TDlgSRcaption& dialog) {
        QTest::mouseClick(dialog.findChild<QToolButton*>("btnDAtype"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    commands().changeClassification();
    EXPECT_EQ(seams.messages.texts(), (QStringList{"真的要改变当前所选档案的分类吗？", "请选择需要更改档案分类的档案资料！"}));
}

TEST_F(CommandsTest, AnsweringNoToTheBatchQuestionOpensNoDialog)
{
    insert({"A", "甲", 1, "行政部"});
    showList();
    // MessNo ends the command before any dialog opens, so no whenModal handler is needed.
    seams.messages.answers = {MessNo};
    commands().changeDepartment();
    EXPECT_EQ(seams.messages.texts(), QStringList{"真的要改变当前所选档案的归档部门吗？"});
    EXPECT_EQ(storedColumn("F_GDdept"), QStringList{"行政部"});
}

// ---------------------------------------------------------------- approval

TEST_F(CommandsTest, ApproveAndWithdrawAlternate)
{
    Session::current().operatorName = QStringLiteral("王审批");
    const qint64 id = insert({"A", "甲", 1});
    showList();
    ArchiveCommands archive = commands();

    // approve() toggles. It returns the caption and picture for the button's next state, and an
    // empty result when there is nothing to act on.
    const auto approved = archive.approve();
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->caption, QStringLiteral("撤消"));
    EXPECT_EQ(approved->picture, 15);
    // Approving stores the session's operator name in F_SHemp and offers 撤消 with picture 15.
    EXPECT_EQ(stored(id, "F_SHemp"), QStringLiteral("王审批"));

    const auto withdrawn = archive.approve();
    ASSERT_TRUE(withdrawn);
    EXPECT_EQ(withdrawn->caption, QStringLiteral("批准"));
    EXPECT_EQ(withdrawn->picture, 1);
    // Withdrawing clears F_SHemp and offers 批准 with picture 1. Neither step shows a message.
    EXPECT_EQ(stored(id, "F_SHemp"), QString());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(CommandsTest, ApproveOnAnEmptyListDoesNothing)
{
    showList();
    // On an empty list the result is empty and nothing is stored.
    EXPECT_FALSE(commands().approve());
}

}
