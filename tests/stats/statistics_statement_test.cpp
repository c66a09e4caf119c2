/*
 * Checks ArchiveStatistics::statement, the grouped count over t_Files, and chartTitle. The
 * statement is checked first as text and then by running it on a temporary database. Each ItemType
 * picks the grouping column. The entry-date period is always present, with open ends replaced by
 * fixed far-apart dates, and the session restriction follows it. StatisticsRun inserts archive
 * rows through bound parameters and renders each result row as name:count,copies,lent.
 */
#include "admin/Session.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "stats/ArchiveStatistics.h"
#include "support/Rows.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

TEST(StatisticsStatement, GroupsByTheModesColumnWithinTheEntryPeriod)
{
    // ItemType(mode) for 0 to 3 selects these columns in this order; the test casts the int, so it
    // relies on that numbering.
    const char* columns[] = {"F_CFaddress", "F_BMjibie", "F_GDdept", "F_GDemp"};
    for (int mode = 0; mode < 4; ++mode) {
        const QString column = columns[mode];
        // The chosen column is aliased as F_name and repeated after group by. The two sums come
        // from F_DAnum and F_JCnum, and the double spaces are part of the expected text.
        EXPECT_EQ(ArchiveStatistics::statement(ItemType(mode), QDate(2026, 12, 1), QDate(2026, 12, 11), {}),
                  "select " + column + " as F_name,count(*) as F_num,sum(F_DAnum) as F_DAnum, sum(F_JCnum) as F_JCnum from t_Files "
                  "where (F_editDate >= #2026-12-01# and F_editDate <= #2026-12-11#)  group by " + column + " ");
    }
    // A title is the mode's label, a slash and a shared suffix; the FiledBy label keeps its inner
    // spaces.
    EXPECT_EQ(ArchiveStatistics::chartTitle(ItemType::StoragePlace), "存放地点/档案统计分析直方图");
    EXPECT_EQ(ArchiveStatistics::chartTitle(ItemType::FiledBy), "归 档 人/档案统计分析直方图");
}

// With neither bound, fixed far-past and far-future dates still frame F_editDate, so the period
// clause never disappears. Mode 1 then appends an equality on F_GDdept, and mode 2 an in-list
// pasted from departmentList.
TEST(StatisticsStatement, OpenBoundsAndTheRestriction)
{
    Session session;
    session.restrictionMode = 1;
    session.department = "档案室";
    EXPECT_EQ(ArchiveStatistics::statement(ItemType::Department, std::nullopt, std::nullopt, session),
              "select F_GDdept as F_name,count(*) as F_num,sum(F_DAnum) as F_DAnum, sum(F_JCnum) as F_JCnum from t_Files "
              "where (F_editDate >= #1900-08-14# and F_editDate <= #3000-08-14#) and (F_GDdept = '档案室')  group by F_GDdept ");
    session.restrictionMode = 2;
    session.departmentList = "'A','B'";
    // Only the to end is given here; the check covers the join between the period clause and the
    // in-list restriction.
    EXPECT_TRUE(ArchiveStatistics::statement(ItemType::Department, std::nullopt, QDate(2026, 1, 2), session)
                    .contains("F_editDate <= #2026-01-02#) and (F_GDdept in ('A','B'))  group by"));
}

class StatisticsRun : public ::testing::Test {
protected:
    StatisticsRun() { connection.open(program.databaseFile()); }
    // All values go in as text and are converted by the columns. F_DAnum and F_JCnum are summed,
    // so copies and lent must hold numbers.
    void add(const QString& place, const QString& copies, const QString& lent, const QString& entered,
             const QString& department = {})
    {
        connection.execute("insert into t_Files(F_CFaddress,F_DAnum,F_JCnum,F_editDate,F_GDdept) values(:p,:c,:l,:e,:d)",
                           {{"p", place}, {"c", copies}, {"l", lent}, {"e", entered}, {"d", department}});
    }
    // Runs the statement for mode, by default grouping by storage place, and reads columns 0 to 3
    // as group name, archive count, copies sum and lent sum. For example, A:2,5,1.
    QStringList rows(const std::optional<QDate>& from, const std::optional<QDate>& to, const Session& session = {},
                     ItemType mode = ItemType::StoragePlace)
    {
        DataSet set;
        connection.load(ArchiveStatistics::statement(mode, from, to, session), set);
        QStringList lines;
        for (int row = 0; row < set.recordCount(); ++row)
            lines << QStringLiteral("%1:%2,%3,%4").arg(set.text(row, 0), set.text(row, 1), set.text(row, 2), set.text(row, 3));
        return lines;
    }
    TempProgram program;
    Connection connection;
};

// Within the period the row dated before it is left out. A then has two rows with 2+3=5 copies and
// 1+0=1 lent. The empty place forms its own group and sorts first. Without dates that earlier row
// joins: 3 rows, 2+3+9=14 copies, 1+0+9=10 lent.
TEST_F(StatisticsRun, CountsCopiesAndLentPerGroupWithEmptyValuesAsAGroup)
{
    add("A", "2", "1", "2026-12-02");
    add("A", "3", "0", "2026-12-11");
    add("B", "1", "1", "2026-12-05");
    add("", "4", "0", "2026-12-06");
    add("A", "9", "9", "2026-11-30");
    EXPECT_EQ(rows(QDate(2026, 12, 1), QDate(2026, 12, 11)), QStringList({":1,4,0", "A:2,5,1", "B:1,1,1"}));
    EXPECT_EQ(rows(std::nullopt, std::nullopt), QStringList({":1,4,0", "A:3,14,10", "B:1,1,1"}))
        << "without dates every archive with an entry date counts";
}

// Both rows share place A, but grouping by department under mode 1 leaves only the own
// department's single row.
TEST_F(StatisticsRun, TheRestrictionCountsOnlyTheOwnDepartment)
{
    add("A", "1", "0", "2026-12-02", "档案室");
    add("A", "1", "0", "2026-12-02", "财务部");
    Session session;
    session.restrictionMode = 1;
    session.department = "档案室";
    EXPECT_EQ(rows(std::nullopt, std::nullopt, session, ItemType::Department), QStringList({"档案室:1,1,0"}));
}

}
