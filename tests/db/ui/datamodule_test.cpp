/*
 * Tests the data module's helpers against a temporary program database: single-value reads,
 * failure reporting, list filling, rights checks, log writing, class-tree loading, code numbering,
 * LIKE escaping and busy or damaged database reports. Each test gets a fresh fixture whose SetUp
 * opens the program's database file and resets the global Session with the operator "admin". Every
 * message the module raises lands in the scripted seams, and the tests compare that recorded list,
 * text and kind, against what each failing call must report. Helpers insert tree-code and archive
 * rows straight through the connection, bypassing the module under test.
 */
#include "admin/Session.h"
#include "db/ui/DataWidgets.h"
#include "db/CodeTree.h"
#include "db/DataModule.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "support/DatabaseFaults.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QComboBox>
#include <QDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Expected word for word, trailing space included, because the message texts are compared exactly.
const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");

// Members are built in declaration order, so the temporary program and the message-recording seams
// exist before the data module is constructed.
struct DataModuleTest : ::testing::Test {
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;

    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs, so no test body runs against an
        // unopened database.
        ASSERT_TRUE(data.connection().open(program.databaseFile()));
        // Session is one global object; resetting it keeps an operator name or other state set by
        // an earlier test from leaking into this one.
        Session::current() = Session{};
        Session::current().operatorName = QStringLiteral("admin");
    }
    // Each code becomes a 'type' row named "类" plus the code, with a path of two backslashes
    // followed by that name; codes grow by three digits per level.
    void addClasses(const QStringList& codes)
    {
        for (const QString& code : codes)
            data.connection().execute("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(:c,:n,:p,'type')",
                                      {{"c", code}, {"n", "类" + code}, {"p", "\\\\类" + code}});
    }
    // F_mainID is fixed at 1, so adding an archive never depends on a counter.
    void addArchive(const QString& code, const QString& name)
    {
        data.connection().execute("insert into t_Files(F_code,F_name,F_mainID) values(:c,:n,1)", {{"c", code}, {"n", name}});
    }
};

}

TEST_F(DataModuleTest, SingleValuesAndTheirFailureValues)
{
    // max() over an empty table yields SQL NULL, which integerValue reads as 0 without raising a
    // message.
    EXPECT_EQ(data.integerValue("select max(F_mainID) from t_Files"), 0) << "an empty maximum reads as 0";
    EXPECT_EQ(data.textValue("select F_name from t_Files"), QString());
    EXPECT_TRUE(seams.messages.messages.empty());

    // From here each statement fails, and each call must both return its failure value and record
    // exactly one message.
    EXPECT_EQ(data.integerValue("select count(*) from no_such_table"), 0);
    EXPECT_EQ(data.textValue("select F_name from no_such_table"), QString());
    EXPECT_FALSE(data.execute("delete from no_such_table"));
    EXPECT_FALSE(data.deleteByKey("no_such_table", 3));
    Query query(data.connection());
    EXPECT_FALSE(data.open("select * from no_such_table", query));
    EXPECT_FALSE(query.isActive());
    // Same order as the five calls above: integerValue, textValue and execute share the generic
    // text, while deleteByKey and open each have their own wording.
    const std::vector<std::pair<QString, int>> expected = {
        {kOperationFailed, MessFailure}, {kOperationFailed, MessFailure}, {kOperationFailed, MessFailure},
        {QStringLiteral("删除操作失败，请检查数据连接... "), MessFailure},
        {QStringLiteral("打开操作失败，请检查数据连接... "), MessFailure}};
    ASSERT_EQ(seams.messages.messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seams.messages.messages[i].text, expected[i].first);
        EXPECT_EQ(seams.messages.messages[i].kind, expected[i].second);
    }
}

// Rows in F_ID order are "A", a lone space, "B " and a null name; only the blank ones drop out,
// and "B " keeps its trailing space.
TEST_F(DataModuleTest, FillListSkipsBlankRowsAndKeepsTheEditText)
{
    for (const QString& name : {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("B "), QString()})
        data.connection().execute("insert into t_code(F_name,F_type) values(:n,'gddept')", {{"n", name}});
    QComboBox box;
    box.setEditable(true);
    box.addItem("old");
    box.setEditText("typed");
    // The preset "old" item disappears while the typed edit text survives, so filling replaces the
    // items but leaves the editor alone.
    DataWidgets::fillList(data, "select F_name from t_code where F_type = 'gddept' order by F_ID", &box);
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("A"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("B "));
    EXPECT_EQ(box.currentText(), QStringLiteral("typed"));
}

TEST_F(DataModuleTest, CheckRightBindsTheOperatorName)
{
    // Grants clerk the right whose Limits row has code 204 by copying that row's name.
    data.connection().execute("insert into OperLimit(F_OperName,F_lmtName) select 'clerk', F_name from Limits where F_code = '204'");
    Session::current().operatorName = "clerk";
    EXPECT_TRUE(data.checkRight("204"));
    EXPECT_FALSE(data.checkRight("205"));
    // A name carrying quotes must match no row, which holds only if the name is passed as a bound
    // value rather than pasted into the statement.
    Session::current().operatorName = "x' or '1'='1";
    EXPECT_FALSE(data.checkRight("204"));
    Session::current().operatorName = "nobody";
    EXPECT_FALSE(data.checkRight("204"));
    // A refused right is an answer, not an error, so no message is recorded.
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(DataModuleTest, WriteLogRecordsOperatorDateAndTime)
{
    // An empty operator name is stored as empty text rather than skipped.
    Session::current().operatorName = QString();
    data.writeLog("登录失败！");
    Query log(data.connection());
    log.open("select F_EmpName,F_OperType,F_OperDate,F_OperTime from LogRec");
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text(0, 0), QString());
    EXPECT_EQ(log.text(0, 1), QStringLiteral("登录失败！"));
    // These are fixed values, so the test relies on the clock writeLog reads returning exactly
    // this date and time.
    EXPECT_EQ(log.text(0, 2), QStringLiteral("2026-12-11"));
    EXPECT_EQ(log.text(0, 3), QStringLiteral("10:00:00"));
}

TEST_F(DataModuleTest, LoadTreePlacesEachNodeUnderItsPrefix)
{
    // "001" and "002" parent the six-digit codes, and "002001" parents "002001001", giving three
    // levels under the root.
    addClasses({"001", "001001", "001002", "002", "002001", "002001001", "003"});
    QTreeWidget tree;
    DataWidgets::loadTree(data, &tree, "档案分类", "type");
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    // loadTree adds its own root above the stored rows, with the bare two-backslash path and code
    // "000".
    EXPECT_EQ(DataWidgets::record(root).path, QStringLiteral("\\\\"));
    EXPECT_EQ(DataWidgets::record(root).code, QStringLiteral("000"));
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->childCount(), 2);
    // The node with children is shown expanded while the childless "003" stays collapsed.
    EXPECT_TRUE(root->child(0)->isExpanded());
    EXPECT_EQ(DataWidgets::record(root->child(1)->child(0)->child(0)).code, QStringLiteral("002001001"));
    EXPECT_FALSE(root->child(2)->isExpanded());
    // With 1 the path runs down to the node itself; with 2 it stops one level higher.
    EXPECT_EQ(DataWidgets::nodePath(root->child(1)->child(0), 1), QStringLiteral("\\\\类002\\类002001"));
    EXPECT_EQ(DataWidgets::nodePath(root->child(1)->child(0), 2), QStringLiteral("\\\\类002"));
}

TEST_F(DataModuleTest, NextCodeForSiblingsAndChildren)
{
    // With no rows, the first sibling code at the top level is "001" itself.
    EXPECT_EQ(data.nextCode("001", "type", 1), QStringLiteral("001")) << "empty table";
    addClasses({"001", "001002", "001003001"});
    // Level 2 asks for a child of "001": the deeper "001003001" counts through its six-digit
    // prefix "001003", so the next child is "001004".
    EXPECT_EQ(data.nextCode("001", "type", 2), QStringLiteral("001004"));
    // Level 1 on "001002" asks for its next sibling and reaches the same "001004".
    EXPECT_EQ(data.nextCode("001002", "type", 1), QStringLiteral("001004"));
    EXPECT_EQ(data.nextCode("001", "type", 1), QStringLiteral("002"));
    addClasses({"002", "002099"});
    // The segment carries past two digits: "099" plus one gives "100".
    EXPECT_EQ(data.nextCode("002", "type", 2), QStringLiteral("002100"));
    addClasses({"003"});
    EXPECT_EQ(data.nextCode("003", "type", 2), QStringLiteral("003001")) << "no children yet";
    addClasses({"999"});
    // Once "999" exists, the three-digit top level is full and the result is empty.
    EXPECT_EQ(data.nextCode("001", "type", 1), QString()) << "a full level has no next code";
}

TEST_F(DataModuleTest, AQuoteInASearchValueFindsTheRowThatHoldsIt)
{
    addArchive("A-1", "O'Brien 档案");
    addArchive("A-2", "100% 完成");
    addArchive("A-3", "100 完成");
    // Lower-case "o'brien" still matches because SQLite's LIKE ignores ASCII case, and the quote
    // must be doubled to stay inside the literal.
    EXPECT_EQ(data.integerValue("select count(*) from t_Files where F_name like " + SqlText::containsPattern("o'brien") + SqlText::likeEscape()), 1);
    // The percent sign is escaped, so "100 完成" does not match and only the row holding "100%"
    // counts.
    EXPECT_EQ(data.integerValue("select count(*) from t_Files where F_name like " + SqlText::containsPattern("100%") + SqlText::likeEscape()), 1);
    EXPECT_EQ(data.integerValue("select count(*) from t_Files where F_name = " + SqlText::quoted("O'Brien 档案")), 1);
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(DataModuleTest, ABusyOrDamagedDatabaseIsReportedAsSuchNotAsABrokenConnection)
{
    // A short busy timeout lets the blocked writes give up after 200 ms instead of waiting long.
    data.connection().setBusyTimeout(200);
    {
        // The second connection's open write transaction holds the database lock; keeping it
        // inside the block ends it before the messages are checked.
        Connection otherWorkstation;
        ASSERT_TRUE(otherWorkstation.open(program.databaseFile()));
        otherWorkstation.begin();
        otherWorkstation.execute("insert into t_code(F_name,F_type) values('他','gddept')");
        EXPECT_FALSE(data.execute("insert into t_code(F_name,F_type) values('我','gddept')"));
        EXPECT_FALSE(data.deleteByKey("t_code", 1));
    }
    // Both refused writes, execute and deleteByKey, report the busy text with kind MessRefusal
    // rather than the generic connection failure.
    ASSERT_EQ(seams.messages.messages.size(), 2u);
    for (const RecordedMessage& message : seams.messages.messages) {
        EXPECT_EQ(message.text, QStringLiteral("数据库正被其它工作站使用，请稍后再试！"));
        EXPECT_EQ(message.kind, MessRefusal);
    }

    seams.messages.clear();
    // The connection is closed before the file is altered on disk.
    data.connection().close();
    DatabaseFaults::damageArchivePage(program.databaseFile());
    EXPECT_EQ(data.textValue("select max(length(F_name)) from t_Files"), QString());
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    // The damage report names the file with native separators and is distinguished from a broken
    // connection.
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith("数据库文件 " + QDir::toNativeSeparators(program.databaseFile()) + " 已损坏"))
        << seams.messages.messages[0].text.toStdString();
    EXPECT_TRUE(seams.messages.messages[0].text.contains(".back")) << "points to the backups";
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
}
