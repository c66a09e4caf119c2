/*
 * Checks how ArchiveQuery::statement turns search criteria and a Session's department restriction
 * into a select on t_Files, first as text and then by running it on a temporary database. Every
 * expected statement is the fixed head, then the restriction, then one fragment per non-blank
 * criterion in a fixed order, each fragment ending in a space. Text criteria become Like matches
 * with '!' as the escape character, and date rows become bounds written between # signs. The run
 * tests insert rows that set only F_code and one other column, then compare the codes the
 * statement selects, sorted by code.
 */
#include "admin/Session.h"
#include "archive/ArchiveQuery.h"
#include "db/Connection.h"
#include "support/Rows.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

// Every expected statement starts with this text, trailing space included; after (1=1), each
// fragment can begin with 'and' whether or not anything comes before it.
const QString kHead = QStringLiteral("select * from t_Files where (1=1) ");

TEST(ArchiveQueryStatement, NoCriterionSelectsWhatTheRestrictionAllows)
{
    Session session;
    EXPECT_EQ(ArchiveQuery::statement({}, session), kHead);
    // A default Session, mode 0, adds no restriction. Mode 1 compares F_GDdept with
    // session.department by equality, inside parentheses.
    session.restrictionMode = 1;
    session.department = "档案室";
    EXPECT_EQ(ArchiveQuery::statement({}, session), kHead + "and (F_GDdept = '档案室') ");
    session.restrictionMode = 2;
    // Mode 2 places departmentList between the parentheses of in exactly as it stands, so the list
    // must already hold quoted, comma-separated names.
    session.departmentList = "'档案室','财务部'";
    EXPECT_EQ(ArchiveQuery::statement({}, session), kHead + "and (F_GDdept in ('档案室','财务部')) ");
}

// Each criterion alone, with its column and match.
TEST(ArchiveQueryStatement, EachTextCriterionAddsItsFragment)
{
    // Pairs a pointer to one text member of the criteria with the fragment expected when that
    // member holds v.
    struct Case {
        QString ArchiveQueryCriteria::*box;
        const char* fragment;
    };
    // name, code, place and remarks match anywhere in the column ('%v%'), while type, level,
    // department and filedBy match only as a prefix ('v%').
    const Case cases[] = {
        {&ArchiveQueryCriteria::name, "and F_name Like '%v%' escape '!' "},
        {&ArchiveQueryCriteria::code, "and F_code Like '%v%' escape '!' "},
        {&ArchiveQueryCriteria::type, "and F_DAtype Like 'v%' escape '!' "},
        {&ArchiveQueryCriteria::level, "and F_BMjibie like 'v%' escape '!' "},
        {&ArchiveQueryCriteria::place, "and F_CFaddress like '%v%' escape '!' "},
        {&ArchiveQueryCriteria::department, "and F_GDdept Like 'v%' escape '!' "},
        {&ArchiveQueryCriteria::filedBy, "and F_GDemp like 'v%' escape '!' "},
        {&ArchiveQueryCriteria::remarks, "and F_memo1 Like '%v%' escape '!' "},
    };
    for (const Case& c : cases) {
        ArchiveQueryCriteria criteria;
        // The blanks around the value are trimmed, so '  v ' gives plain v in the pattern.
        criteria.*c.box = "  v ";
        EXPECT_EQ(ArchiveQuery::statement(criteria, {}), kHead + c.fragment) << c.fragment;
        // A value of only blanks trims to empty and adds no fragment.
        criteria.*c.box = "   ";
        EXPECT_EQ(ArchiveQuery::statement(criteria, {}), kHead) << "only blanks add nothing";
    }
    // customTexts index n maps to column F_ZF(n+1); for example, index 0 goes to F_ZF1. Each one
    // matches anywhere.
    for (int n = 0; n < 5; ++n) {
        ArchiveQueryCriteria criteria;
        criteria.customTexts[n] = "v";
        EXPECT_EQ(ArchiveQuery::statement(criteria, {}), kHead + QString("and F_ZF%1 Like '%v%' escape '!' ").arg(n + 1));
    }
}

TEST(ArchiveQueryStatement, FragmentsFollowTheFixedOrderAfterTheRestriction)
{
    Session session;
    session.restrictionMode = 1;
    session.department = "档案室";
    ArchiveQueryCriteria criteria;
    criteria.customTexts[4] = "z5";
    criteria.customTexts[0] = "z1";
    criteria.remarks = "memo";
    criteria.name = "name";
    // The members are assigned in a different order from the output, so the expected statement
    // shows the order of fragments is fixed: restriction, name, remarks, custom texts ascending,
    // then the date rows by row.
    criteria.dates[ArchiveQueryCriteria::CustomDate3] = {QDate(2026, 3, 1), QDate(2026, 3, 31)};
    // A row with only from gives only the >= bound, and a row with only to gives only the <=
    // bound.
    criteria.dates[ArchiveQueryCriteria::FilingDate] = {QDate(2026, 1, 1), std::nullopt};
    criteria.dates[ArchiveQueryCriteria::EntryDate] = {std::nullopt, QDate(2026, 2, 28)};
    EXPECT_EQ(ArchiveQuery::statement(criteria, session),
              kHead + "and (F_GDdept = '档案室') and F_name Like '%name%' escape '!' and F_memo1 Like '%memo%' escape '!' "
                      "and F_ZF1 Like '%z1%' escape '!' and F_ZF5 Like '%z5%' escape '!' "
                      "and F_GDdate >= #2026-01-01# and F_editDate <= #2026-02-28# "
                      "and F_RQ3 >= #2026-03-01# and F_RQ3 <= #2026-03-31# ");
}

TEST(ArchiveQueryStatement, DateRowsUseTheirColumns)
{
    // Indexed by date row, with FilingDate on F_GDdate and EntryDate on F_editDate, as the
    // ordering test confirms.
    const char* columns[] = {"F_GDdate", "F_editDate", "F_RQ1", "F_RQ2", "F_RQ3"};
    for (int row = 0; row < ArchiveQueryCriteria::DateRowCount; ++row) {
        ArchiveQueryCriteria criteria;
        // With both bounds set, the same column appears twice, and each date is written as
        // yyyy-MM-dd between # signs.
        criteria.dates[row] = {QDate(2026, 12, 1), QDate(2026, 12, 11)};
        EXPECT_EQ(ArchiveQuery::statement(criteria, {}),
                  kHead + QString("and %1 >= #2026-12-01# and %1 <= #2026-12-11# ").arg(columns[row]));
    }
}

// The statements on a database: what the matches find.
class ArchiveQueryRun : public ::testing::Test {
protected:
    ArchiveQueryRun() { connection.open(program.databaseFile()); }
    void add(const QString& code, const QString& column, const QString& value)
    {
        // The column name is concatenated into the SQL and the values are bound. All columns other
        // than F_code and the named one keep their defaults.
        connection.execute("insert into t_Files(F_code," + column + ") values(:code,:value)", {{"code", code}, {"value", value}});
    }
    QStringList codes(const ArchiveQueryCriteria& criteria)
    {
        DataSet rows;
        // An empty Session applies no restriction. Ordering by F_code makes the returned list
        // comparable with a fixed expectation.
        connection.load(ArchiveQuery::statement(criteria, {}) + " order by F_code", rows);
        return columnTexts(rows, rows.fieldIndex("F_code"));
    }
    TempProgram program;
    Connection connection;
};

TEST_F(ArchiveQueryRun, ATypeFindsTheClassAndItsSubclasses)
{
    add("1", "F_DAtype", "文书\\合同");
    add("2", "F_DAtype", "文书\\合同\\采购");
    add("3", "F_DAtype", "文书\\通知");
    add("4", "F_DAtype", "科技");
    ArchiveQueryCriteria criteria;
    // A prefix match on the type finds codes 1 and 2, whose type begins with the criterion. Code 3
    // shares only the first segment and is not found.
    criteria.type = "文书\\合同";
    EXPECT_EQ(codes(criteria), QStringList({"1", "2"}));
}

TEST_F(ArchiveQueryRun, TypedQuotesAndWildcardsAreTakenAsText)
{
    add("1", "F_name", "O'Neil 100%");
    add("2", "F_name", "O'Neil 1000");
    ArchiveQueryCriteria criteria;
    // The quote and the % must be taken literally. An unescaped % would also let the pattern match
    // 'O'Neil 1000', so only code 1 is expected.
    criteria.name = "O'Neil 100%";
    EXPECT_EQ(codes(criteria), QStringList({"1"}));
    // An underscore is a one-character wildcard in Like. Escaped, it matches only a literal
    // underscore, which no stored name contains.
    criteria.name = "_";
    EXPECT_TRUE(codes(criteria).isEmpty());
}

TEST_F(ArchiveQueryRun, ALowerBoundAloneKeepsLaterDates)
{
    // F_GDdate is stored as text in yyyy-MM-dd form, so the rows sort and compare by day.
    add("1", "F_GDdate", "2026-11-30");
    add("2", "F_GDdate", "2026-12-01");
    add("3", "F_GDdate", "2027-05-01");
    ArchiveQueryCriteria criteria;
    criteria.dates[ArchiveQueryCriteria::FilingDate].from = QDate(2026, 12, 1);
    // The lower bound is inclusive: code 2, on the bound day, is kept, and code 1, the day before,
    // is dropped.
    EXPECT_EQ(codes(criteria), QStringList({"2", "3"}));
    // Adding the upper bound then also drops code 3.
    criteria.dates[ArchiveQueryCriteria::FilingDate].to = QDate(2026, 12, 31);
    EXPECT_EQ(codes(criteria), QStringList({"2"}));
}

}
