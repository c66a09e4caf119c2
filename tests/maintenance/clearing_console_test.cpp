/*
 * Tests the data-clearing choices and the SQL console on a fresh program database.
 * DataClearing::choices lists seven captioned delete statements. The tick list is a QVector<bool>
 * indexed like choices, built by ticked, and DataClearing::clear runs the ticked statements all or
 * nothing. SqlConsole::run executes one typed statement and fills a DataSet for queries. Its
 * Result reports whether the statement ran, succeeded and returned rows, the row count, and the
 * text shown to the operator.
 */
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "maintenance/DataClearing.h"
#include "maintenance/SqlConsole.h"
#include "support/Rows.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

class MaintenanceDatabase : public ::testing::Test {
protected:
    MaintenanceDatabase() { EXPECT_TRUE(db.open(program.databaseFile())); }
    // The table name is concatenated into the SQL, so only the test's fixed names are passed.
    int count(const QString& table) { return db.scalar("select count(*) from " + table).toInt(); }
    // One archive with one record in each detail table, a class and a coded list entry.
    void addArchiveWithRecords()
    {
        // In the C++ literal each backslash is doubled, and SQL single quotes keep backslashes as
        // they are, so the stored class path starts with two backslashes.
        db.execute("insert into t_Files(F_code,F_name,F_DAtype,F_mainID) values('A1','甲','\\\\文书档案\\发文',1)");
        // One record per detail table, each pointing at main ID 1, so a table that was not cleared
        // counts exactly 1.
        for (const char* table : {"t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec"})
            db.execute(QStringLiteral("insert into %1(F_mainID) values(1)").arg(QString::fromLatin1(table)));
        db.execute("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values('001','文书档案','\\\\文书档案','type')");
        addCode(db, "gddept", "办公室");
    }
    QVector<bool> ticked(std::initializer_list<int> choices)
    {
        // Sized from choices(), so the vector has one entry per choice in the same order.
        QVector<bool> result(DataClearing::choices().size(), false);
        for (int choice : choices)
            result[choice] = true;
        return result;
    }

    TempProgram program;
    Connection db;
};

}

TEST_F(MaintenanceDatabase, TheSevenChoicesAndWhatTheArchivesTakeAlong)
{
    QStringList captions, statements;
    for (const DataClearing::Choice& choice : DataClearing::choices()) {
        captions << choice.caption;
        statements << choice.statement;
    }
    EXPECT_EQ(captions, QStringList({"档案资料", "档案借阅记录", "档案图片", "档案附件记录", "档案业务提醒", "档案类型", "选项设置"}));
    // Some statements end in a blank. The comparison is exact, so these texts must be kept as they
    // are.
    EXPECT_EQ(statements, QStringList({"delete from t_Files", "delete from t_JYrec", "delete from t_TPrec", "delete from t_FJrec",
                                       "delete from t_TXrec ", "delete from t_treeCode ", "delete from t_code "}));
    // Ticking the archives (0) also ticks the four record choices 1 to 4. No other choice ticks
    // any along.
    EXPECT_EQ(DataClearing::tickedAlong(0), QVector<int>({1, 2, 3, 4}));
    for (int choice = 1; choice < 7; ++choice)
        EXPECT_TRUE(DataClearing::tickedAlong(choice).isEmpty()) << choice;
}

TEST_F(MaintenanceDatabase, ClearingEmptiesExactlyTheTickedTables)
{
    struct Case {
        const char* what;
        QVector<bool> ticked;
        QStringList emptied;
    };
    const QStringList all = {"t_Files", "t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec", "t_treecode", "t_code"};
    // The second case ticks the archives but not the images. This shows that clear deletes exactly
    // what the vector says and applies no tickedAlong rule itself.
    const Case cases[] = {
        {"nothing ticked", ticked({}), {}},
        {"archives with their records but the images", ticked({0, 1, 3, 4}), {"t_Files", "t_JYrec", "t_FJrec", "t_TXrec"}},
        {"the classes alone", ticked({5}), {"t_treecode"}},
        {"everything", ticked({0, 1, 2, 3, 4, 5, 6}), all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tables and one fresh set of rows.
        for (const QString& table : all)
            db.execute("delete from " + table);
        addArchiveWithRecords();
        // OperList and cfg_import are not among the choices, so their counts must not change in
        // any case.
        const int usersBefore = count("OperList"), gridsBefore = count("cfg_import");
        DataClearing::clear(db, c.ticked);
        for (const QString& table : all)
            EXPECT_EQ(count(table), c.emptied.contains(table) ? 0 : 1) << table.toStdString();
        EXPECT_EQ(count("OperList"), usersBefore);
        EXPECT_EQ(count("cfg_import"), gridsBefore);
        // Clearing only the classes must not rewrite the class paths that archives store.
        if (!c.emptied.contains("t_Files"))
            EXPECT_EQ(db.scalar("select F_DAtype from t_Files").toString(), "\\\\文书档案\\发文") << "archives keep their class paths";
    }
}

TEST_F(MaintenanceDatabase, AFailingTableClearsNothing)
{
    addArchiveWithRecords();
    // The trigger aborts the delete on t_code, the last choice, after all the other deletes have
    // run. Every table still holding its row proves they were rolled back, and inTransaction being
    // false shows the transaction was closed.
    db.execute("create trigger keep_codes before delete on t_code begin select raise(abort, 'kept'); end");
    EXPECT_THROW(DataClearing::clear(db, ticked({0, 1, 2, 3, 4, 5, 6})), DbError);
    for (const char* table : {"t_Files", "t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec", "t_treecode", "t_code"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 1) << table;
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(MaintenanceDatabase, TheConsoleRunsOneStatementAndSaysWhatCameOfIt)
{
    DataSet rows;
    // Input of only blanks, tabs and line ends is not run at all.
    const SqlConsole::Result blank = SqlConsole::run(db, "  \n\t \r\n ", rows);
    EXPECT_FALSE(blank.ran);

    // A malformed statement counts as run but failed, and its text carries the database's own
    // error message.
    const SqlConsole::Result malformed = SqlConsole::run(db, "selct * form t_Files", rows);
    EXPECT_TRUE(malformed.ran);
    EXPECT_FALSE(malformed.succeeded);
    EXPECT_TRUE(malformed.text.contains("syntax error")) << malformed.text.toStdString();

    const SqlConsole::Result insert = SqlConsole::run(db, "insert into t_code(F_name,F_type)\nvalues('甲','x')", rows);
    EXPECT_TRUE(insert.succeeded);
    EXPECT_FALSE(insert.returnedRows);
    // A statement without a result set reports the number of rows it affected instead of a row
    // count.
    EXPECT_EQ(insert.text, "语句执行成功！\n1 行受影响。");
    const SqlConsole::Result update = SqlConsole::run(db, "update t_code set F_type = 'y' where F_type = \"x\"", rows);
    EXPECT_EQ(update.rowCount, 1) << "through the translator: double-quoted texts";

    const SqlConsole::Result select = SqlConsole::run(db, "select F_name from t_code where F_type = 'y'", rows);
    EXPECT_TRUE(select.returnedRows);
    EXPECT_EQ(select.text, "语句执行成功！\n共 1 行。");
    EXPECT_EQ(columnTexts(rows), QStringList{"甲"});
}

TEST_F(MaintenanceDatabase, TheConsoleShowsTheFirstThousandRowsAndCountsThemAll)
{
    // begin and commit wrap the 1234 inserts, so they are written as one transaction.
    db.begin();
    for (int i = 0; i < 1234; ++i)
        db.execute("insert into t_code(F_name,F_type) values(:n,'many')", {{"n", QString::number(i)}});
    db.commit();
    DataSet rows;
    // Ordered by F_ID, so row 999 is the thousandth insert, whose name is 999.
    const SqlConsole::Result result = SqlConsole::run(db, "select F_name from t_code where F_type = 'many' order by F_ID", rows);
    EXPECT_EQ(result.rowCount, 1234);
    EXPECT_EQ(rows.recordCount(), 1000);
    EXPECT_EQ(rows.text(999, 0), "999");
    // All 1234 rows are counted, but only the first 1000 are loaded into the DataSet, and the text
    // says both numbers.
    EXPECT_EQ(result.text, "语句执行成功！\n共 1234 行，下面显示前 1000 行。");

    const SqlConsole::Result failed = SqlConsole::run(db, "select * from no_such_table", rows);
    EXPECT_FALSE(failed.succeeded);
    // A failed run empties the DataSet, so rows from the previous statement are not shown with the
    // error.
    EXPECT_EQ(rows.recordCount(), 0) << "the rows of the statement before are gone";
}
