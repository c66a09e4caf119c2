/*
 * Tests the audit trail kept in t_AuditLog. Opening a database that lacks the table must create it
 * with the same definition, index and grid layout rows a fresh database has, and opening again or
 * calling ensureTable must change nothing. An entry stores the session's operator, the clock's
 * time and the given texts, cut to column length. The list statement filters by period, operator
 * and window, newest first, and an entry disappears when its transaction rolls back. writeAt sets
 * the scripted clock and the session operator before each write, because write reads both.
 */
#include "AdminData.h"

#include "admin/AuditLog.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace {

// The definitions the engine keeps of the trail's table and index, and its layout rows.
QStringList trailDefinitions(Connection& connection)
{
    // Collects the stored SQL of the table and its index, then the grid layout rows, as one list.
    // Ordering by type, then name, keeps the comparison independent of creation order.
    return columnTexts(connection, "select sql from sqlite_master where lower(tbl_name) = 't_auditlog' order by type, name")
        + columnTexts(connection, "select F_FieldName || ' ' || F_Caption || ' ' || F_Width || ' ' || F_Order "
                                  "from cfg_Grid where F_name = 'AuditLog' order by F_Order");
}

// A copy of a new database as it was before the trail existed.
QString olderDatabase(const TempProgram& program)
{
    // The copy sits beside the test's own database. Dropping the table and its cfg_Grid rows gives
    // a database as it was before the trail existed.
    const QString file = program.file("older.mdb");
    TempProgram::copyFreshDatabase(file);
    Connection connection;
    EXPECT_TRUE(connection.open(file));
    connection.execute("drop table t_AuditLog");
    connection.execute("delete from cfg_Grid where F_name = 'AuditLog'");
    return file;
}

class AuditTrail : public AdminDataTest {
protected:
    void writeAt(const QDateTime& moment, const QString& operatorName, const AuditEntry& entry)
    {
        seams.clock.set(moment);
        Session::current().operatorName = operatorName;
        AuditLog::write(data.connection(), entry);
    }
    // The records of the entries the list statement finds, in list order.
    QStringList listed(const AuditLogFilter& filter)
    {
        // Runs the statement with its bound parameters, so the filter's values never enter the SQL
        // text.
        const BoundStatement statement = AuditLog::listStatement(filter);
        DataSet rows;
        data.connection().load(statement.text, rows, statement.params);
        return columnTexts(rows, rows.fieldIndex("F_Record"));
    }
};

}

TEST_F(AuditTrail, AnOlderDatabaseReceivesTheTableOfANewOneWhenOpened)
{
    const QStringList fresh = trailDefinitions(data.connection());
    // Two engine definitions (the table and its index) and seven layout rows.
    ASSERT_EQ(fresh.size(), 2 + 7) << fresh.join('\n').toStdString();

    const QString older = olderDatabase(program);
    // A second data module with its own ini file, so it does not share config.ini with the
    // fixture's module.
    TdmData other(program.file("other.ini"));
    ASSERT_TRUE(other.connection().open(older));
    EXPECT_EQ(trailDefinitions(other.connection()), fresh) << "the same table, index and layout as a new database";

    // Closing and opening again must leave the definitions as they are.
    other.connection().close();
    ASSERT_TRUE(other.connection().open(older));
    EXPECT_EQ(trailDefinitions(other.connection()), fresh) << "opening again changes nothing";
    AuditLog::ensureTable(other.connection());
    EXPECT_EQ(trailDefinitions(other.connection()), fresh);
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(AuditTrail, TheTableComesBackWhenTheNextStatementOpensTheFileAgain)
{
    const QString older = olderDatabase(program);
    TdmData other(program.file("other.ini"));
    ASSERT_TRUE(other.connection().open(older));
    other.connection().close();
    // As after a restore: a file of before the trail, opened by the next statement.
    ASSERT_EQ(olderDatabase(program), older);
    EXPECT_EQ(other.connection().scalar("select count(*) from t_AuditLog").toInt(), 0);
}

TEST_F(AuditTrail, AnEntryCarriesTheOperatorTheTimeAndTheTextsGiven)
{
    writeAt(QDateTime(QDate(2026, 12, 11), QTime(0, 0)), "admin", {"操作员", "修改", "bob", "部门：甲", "部门：乙"});
    const std::vector<AuditRow> rows = auditRows();
    ASSERT_EQ(rows.size(), 1u);
    // Exactly midnight still stores a time of day.
    EXPECT_EQ(rows[0].time, "2026-12-11 00:00:00") << "midnight keeps its time of day";
    EXPECT_EQ(rows[0].operatorName, "admin");
    EXPECT_EQ(rows[0].window, "操作员");
    EXPECT_EQ(rows[0].action, "修改");
    EXPECT_EQ(rows[0].record, "bob");
    EXPECT_EQ(rows[0].before, "部门：甲");
    EXPECT_EQ(rows[0].after, "部门：乙");

    // A 300-character record and a 60-character operator name, to check that they are cut to fit.
    writeAt(QDateTime(QDate(2026, 12, 11), QTime(9, 0)), QString(60, 'o'), {"操作员", "新增", QString(300, 'r'), {}, {}});
    // The record column holds 255 characters and the operator column 50.
    EXPECT_EQ(auditRows().back().record.size(), 255) << "a long record is cut to its column, not refused";
    EXPECT_EQ(auditRows().back().operatorName.size(), 50);
}

TEST_F(AuditTrail, TheListIsNarrowedByPeriodOperatorAndWindowNewestFirst)
{
    writeAt(QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59)), "admin", {"操作员", "新增", "november", {}, {}});
    writeAt(QDateTime(QDate(2026, 12, 1), QTime(8, 0)), "admin", {"公司信息", "保存", "first", {}, {}});
    writeAt(QDateTime(QDate(2026, 12, 11), QTime(23, 0)), "boss", {"操作员", "删除", "late", {}, {}});
    writeAt(QDateTime(QDate(2026, 12, 12), QTime(0, 0, 1)), "admin", {"操作员", "修改", "tomorrow", {}, {}});

    AuditLogFilter december;
    december.from = QDate(2026, 12, 1);
    december.to = QDate(2026, 12, 11);
    // Both ends of the period are inclusive by day: the 23:00 entry on the last day is listed,
    // while entries one second before the first day and one second after the last day are not.
    EXPECT_EQ(listed(december), QStringList({"late", "first"})) << "both days included, the whole last day";
    EXPECT_EQ(listed({}), QStringList({"tomorrow", "late", "first", "november"}));

    AuditLogFilter byOperator;
    byOperator.by = AuditLogFilter::By::Operator;
    // The upper-case value still finds the lower-case operator, so the operator match ignores
    // case.
    byOperator.value = "BOSS";
    EXPECT_EQ(listed(byOperator), QStringList({"late"}));
    AuditLogFilter byWindow;
    byWindow.by = AuditLogFilter::By::Window;
    byWindow.value = "操作员";
    // Only an end day is set, so the period has no start.
    byWindow.to = QDate(2026, 12, 11);
    EXPECT_EQ(listed(byWindow), QStringList({"late", "november"}));
    // The quote-laden text must match no window and must not widen the list.
    byWindow.value = "x' or '1'='1";
    EXPECT_EQ(listed(byWindow), QStringList()) << "a typed value is a value";

    // Each operator and each window is listed once.
    EXPECT_EQ(columnTexts(data.connection(), AuditLog::operatorsStatement()), QStringList({"admin", "boss"}));
    EXPECT_EQ(columnTexts(data.connection(), AuditLog::windowsStatement()), QStringList({"公司信息", "操作员"}));
}

TEST_F(AuditTrail, AnEntryWrittenInARolledBackTransactionIsGoneWithIt)
{
    {
        // The transaction goes out of scope without a commit, and the entry is expected to be
        // rolled back with it.
        Transaction transaction(data.connection());
        AuditLog::write(data.connection(), {"操作员", "新增", "gone", {}, {}});
    }
    EXPECT_TRUE(auditRows().empty());
}

TEST(AuditText, DescribesTheColumnsInTheOrderGivenWithYesAndNo)
{
    Record operatorRow(RecordTables::operators());
    operatorRow.set("F_Name", "bob");
    operatorRow.set("F_Flag", true);
    operatorRow.set("F_shFlag", false);
    // Each column becomes a caption, a full-width colon and the value, joined by line breaks in
    // the order given. Booleans print as 是 or 否, and a column never set prints with nothing after
    // the colon.
    EXPECT_EQ(AuditLog::describe(operatorRow, {"F_Name", "F_Flag", "F_shFlag", "F_dept"}),
              "用户名称：bob\n用户禁用：是\n档案审批：否\n部门：");
}
