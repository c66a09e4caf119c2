/*
 * Checks the SQL text that DetailQueryDesigns::statement builds for the borrowing, attachment and
 * reminder designs, then runs those statements against a temporary database. The string tests
 * rebuild the expected statement from its pieces: the design's head, an optional department
 * restriction, one bound per set date picker end, one fragment per filled criterion, and the fixed
 * order clause. The DetailQueryRun fixture opens a connection on a TempProgram database and
 * inserts rows into t_Files and t_JYrec. It then reads back the F_memo1 column of the borrowing
 * statement to show which rows the SQL matches and in what order. emptyValues and withCriterion
 * build the value sets the tests start from.
 */
#include "admin/Session.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "stats/DetailQuery.h"
#include "support/Rows.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

// Builds values shaped like the design: one date pair per design date pair and one empty text per
// criterion, at the same index. This lets statement() index every slot and add no condition for
// any of them.
DetailQueryValues emptyValues(const DetailQueryDesign& design)
{
    DetailQueryValues values;
    values.dates.resize(design.datePairs.size());
    for (int n = 0; n < design.criteria.size(); ++n)
        values.texts << QString();
    return values;
}

// Fills every criterion whose objectName equals objectName and leaves the rest blank. An unknown
// name leaves all of them blank, so the result is just head plus order clause. The empty session
// adds no restriction, as the restriction test below shows.
QString withCriterion(const DetailQueryDesign& design, const QString& objectName, const QString& text)
{
    DetailQueryValues values = emptyValues(design);
    for (int n = 0; n < design.criteria.size(); ++n) {
        if (design.criteria[n].objectName == objectName)
            values.texts[n] = text;
    }
    return DetailQueryDesigns::statement(design, values, {});
}

// With every value blank the statement is the head, the always-true Where (1=1), and Order By
// c.F_code. Where (1=1) lets each added fragment begin with And. The reminder statement is checked
// only as a prefix.
TEST(DetailQueryStatement, WithoutCriteriaTheHeadIsOrderedByArchiveCode)
{
    EXPECT_EQ(DetailQueryDesigns::statement(DetailQueryDesigns::borrowings(), emptyValues(DetailQueryDesigns::borrowings()), {}),
              "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,"
              "c.F_GDdept,c.F_GDemp, jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,"
              "jy.F_PZemp,jy.F_editDate FROM t_JYrec as jy Left join t_Files as c on jy.F_mainID = c.F_mainID Where (1=1) "
              "Order By c.F_code");
    EXPECT_TRUE(DetailQueryDesigns::statement(DetailQueryDesigns::reminders(), emptyValues(DetailQueryDesigns::reminders()), {})
                    .startsWith("select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,"
                                "c.F_CFaddress,c.F_GDdept,c.F_GDemp, tx.F_ID,tx.F_AwokeDate,tx.F_AwokeTime,tx.F_Caption, "
                                "tx.F_memo1,tx.F_OperName,tx.F_editDate FROM t_TXrec as tx Left join t_Files as c on "
                                "tx.F_mainID = c.F_mainID Where (1=1) "));
}

// The attachment head names each fj column instead of selecting all of them, so F_fileOLE appears
// nowhere in the text, in any letter case.
TEST(DetailQueryStatement, TheAttachmentListLeavesTheStoredFilesUnread)
{
    const QString statement = DetailQueryDesigns::statement(DetailQueryDesigns::attachments(), emptyValues(DetailQueryDesigns::attachments()), {});
    EXPECT_FALSE(statement.contains("F_fileOLE", Qt::CaseInsensitive));
    EXPECT_TRUE(statement.contains("fj.F_ID,fj.F_filePos,fj.F_fileName,fj.F_fileExt, fj.F_memo1,fj.F_empName, fj.F_editDate "
                                   "FROM t_FJrec as fj Left join t_Files as c on fj.F_mainID = c.F_mainID Where (1=1) "));
}

// The text " v  " is trimmed to v before it goes into the pattern, and an all-blank text adds
// nothing. A '%v%' pattern matches the value anywhere in the column, and a 'v%' pattern matches
// only at its start.
TEST(DetailQueryStatement, EachCriterionAddsItsFragmentAndBlanksAddNothing)
{
    struct Case {
        const DetailQueryDesign* design;
        const char* box;
        const char* fragment;
    };
    const DetailQueryDesign* jy = &DetailQueryDesigns::borrowings();
    const DetailQueryDesign* fj = &DetailQueryDesigns::attachments();
    const DetailQueryDesign* tx = &DetailQueryDesigns::reminders();
    // Fragments keep their own spelling of And/and and Like/like, and some use a different case of
    // the column name than the head, so the comparison is exact text.
    const Case cases[] = {
        {jy, "edtCode", "And c.F_code Like '%v%' escape '!' "},
        {jy, "edtName", "And c.F_name Like '%v%' escape '!' "},
        {jy, "edtType", "and c.F_DAtype like 'v%' escape '!' "},
        {jy, "cbLevel", "and c.F_BMjibie Like 'v%' escape '!' "},
        {jy, "cbPlace", "and c.F_CFaddress like 'v%' escape '!' "},
        {jy, "cbDept", "and c.F_GDdept Like '%v%' escape '!' "},
        {jy, "cbFiledBy", "and c.F_GDemp Like 'v%' escape '!' "},
        {jy, "cbBorrower", "and jy.F_JYemp Like 'v%' escape '!' "},
        {jy, "cbBorrowDept", "and jy.F_JYdept Like 'v%' escape '!' "},
        {jy, "cbApprover", "and jy.F_PZemp Like 'v%' escape '!' "},
        {jy, "edtMemo", "and jy.F_memo1 Like '%v%' escape '!' "},
        {fj, "edtFilePos", "and fj.F_FilePos Like '%v%' escape '!' "},
        {fj, "edtFileName", "and fj.F_FileName Like '%v%' escape '!' "},
        {fj, "edtFileExt", "and fj.F_FileExt Like '%v%' escape '!' "},
        {fj, "cbHandler", "and fj.F_empName Like 'v%' escape '!' "},
        {fj, "edtMemo", "and fj.F_memo1 Like '%v%' escape '!' "},
        {tx, "cbAwokeTime", "and tx.F_AwokeTime Like 'v%' escape '!' "},
        {tx, "cbCaption", "and tx.F_caption Like '%v%' escape '!' "},
        {tx, "edtMemo", "and tx.F_memo1 Like '%v%' escape '!' "},
    };
    for (const Case& c : cases) {
        // The fragment sits between the head and the order clause; streaming c.box names the
        // failing criterion.
        EXPECT_EQ(withCriterion(*c.design, c.box, " v  "), c.design->head + c.fragment + "Order By c.F_code") << c.box;
        EXPECT_EQ(withCriterion(*c.design, c.box, "   "), c.design->head + "Order By c.F_code") << c.box;
    }
}

// For each design every pair set at both ends adds a from and a to bound, in pair order, ahead of
// the text criteria. A pair with only its to end set adds only the <= bound. Dates are written
// inside # marks.
TEST(DetailQueryStatement, EachTickedPickerAddsItsBoundInOrder)
{
    struct Case {
        const DetailQueryDesign* design;
        QStringList columns;
    };
    const Case cases[] = {
        {&DetailQueryDesigns::borrowings(), {"jy.F_JYdate", "jy.F_GHqiXian", "jy.F_GHdate"}},
        {&DetailQueryDesigns::attachments(), {"c.F_GDdate", "fj.F_editDate"}},
        {&DetailQueryDesigns::reminders(), {"c.F_GDdate", "tx.F_AwokeDate"}},
    };
    for (const Case& c : cases) {
        // The case must list one column per design date pair, or values.dates[pair] would go past
        // the end.
        ASSERT_EQ(c.design->datePairs.size(), c.columns.size());
        DetailQueryValues values = emptyValues(*c.design);
        QString expected;
        for (int pair = 0; pair < c.columns.size(); ++pair) {
            // Pair n runs from day 1 to day 28 of month n+1, so each pair's bounds differ and
            // their order is visible in the text.
            values.dates[pair] = {QDate(2026, pair + 1, 1), QDate(2026, pair + 1, 28)};
            // arg(pair + 1, 2, 10, '0') pads the month to two digits, so pair 0 gives month 01,
            // matching the statement's yyyy-MM-dd form.
            expected += QString("and %1 >= #2026-%2-01# and %1 <= #2026-%2-28# ").arg(c.columns[pair]).arg(pair + 1, 2, 10, QChar('0'));
        }
        // Criterion 0 is the code box in all three designs, since the expected fragment is on
        // c.F_code for each.
        values.texts[0] = "X";
        EXPECT_EQ(DetailQueryDesigns::statement(*c.design, values, {}),
                  c.design->head + expected + "And c.F_code Like '%X%' escape '!' Order By c.F_code");
        // Starts again from blank values so that only the to end of pair 0 is set.
        values = emptyValues(*c.design);
        values.dates[0].to = QDate(2026, 12, 11);
        EXPECT_EQ(DetailQueryDesigns::statement(*c.design, values, {}),
                  c.design->head + "and " + c.columns[0] + " <= #2026-12-11# Order By c.F_code")
            << "a single ticked picker";
    }
}

// The default Session adds nothing. restrictionMode 1 adds an equality test on c.F_GDdept, and
// mode 2 adds an in-list. The restriction comes right after the head, before any criterion.
TEST(DetailQueryStatement, TheRestrictionComesFirstOnTheArchive)
{
    Session session;
    const DetailQueryDesign& design = DetailQueryDesigns::attachments();
    DetailQueryValues values = emptyValues(design);
    values.texts[0] = "X";
    const QString tail = "And c.F_code Like '%X%' escape '!' Order By c.F_code";
    EXPECT_EQ(DetailQueryDesigns::statement(design, values, session), design.head + tail);
    session.restrictionMode = 1;
    session.department = "档案室";
    EXPECT_EQ(DetailQueryDesigns::statement(design, values, session), design.head + "and (c.F_GDdept = '档案室') " + tail);
    session.restrictionMode = 2;
    // departmentList is pasted into the in-list verbatim, so it must already be quoted and
    // comma-separated.
    session.departmentList = "'档案室','财务部'";
    EXPECT_EQ(DetailQueryDesigns::statement(design, values, session),
              design.head + "and (c.F_GDdept in ('档案室','财务部')) " + tail);
}

// Each design carries its own report template name, layout name and export title. The template
// names end in Tj and the layout names in TJ, so the comparisons are exact.
TEST(DetailQueryDesigns, DifferAsTheirWindowsDo)
{
    EXPECT_EQ(DetailQueryDesigns::borrowings().templateName, "frDAJYdetailTj");
    EXPECT_EQ(DetailQueryDesigns::attachments().templateName, "frDAFJdetailTj");
    EXPECT_EQ(DetailQueryDesigns::reminders().templateName, "frDATXdetailTj");
    EXPECT_EQ(DetailQueryDesigns::borrowings().layoutName, "DAJYdetailTJ");
    EXPECT_EQ(DetailQueryDesigns::attachments().layoutName, "DAFJdetailTJ");
    EXPECT_EQ(DetailQueryDesigns::reminders().layoutName, "DATXdetailTJ");
    EXPECT_EQ(DetailQueryDesigns::reminders().exportTitle, "档案提醒查询统计表");
    EXPECT_EQ(DetailQueryDesigns::attachments().exportTitle, "档案附件查询统计表");
    EXPECT_EQ(DetailQueryDesigns::borrowings().exportTitle, "档案借阅查询统计表");
}

// The statements on a database.
class DetailQueryRun : public ::testing::Test {
protected:
    // program is declared before connection, and both are built before this body runs, so the
    // database file exists when open() is called.
    DetailQueryRun() { connection.open(program.databaseFile()); }
    // Inserts a t_Files row with F_mainID, F_code and one more column named by the caller. column
    // is joined into the SQL text and must be a t_Files column; the values are bound parameters.
    void archive(qint64 mainID, const QString& code, const QString& column = "F_name", const QString& value = {})
    {
        connection.execute("insert into t_Files(F_mainID,F_code," + column + ") values(:m,:c,:v)",
                           {{"m", mainID}, {"c", code}, {"v", value}});
    }
    // Inserts a t_JYrec row whose F_memo1 is the label the tests read back. The extra column
    // defaults to F_JYdept. value is a QVariant so that date text can go into F_GHdate.
    void borrowing(qint64 mainID, const QString& memo, const QString& column = "F_JYdept", const QVariant& value = QString())
    {
        connection.execute("insert into t_JYrec(F_mainID,F_memo1," + column + ") values(:m,:memo,:v)",
                           {{"m", mainID}, {"memo", memo}, {"v", value}});
    }
    // The borrowings' remarks in list order.
    QStringList listed(const DetailQueryValues& values, const Session& session = {})
    {
        DataSet rows;
        // Uses the borrowing design only. The head selects F_memo1 only from jy, so the looked-up
        // field is the borrowing's remark.
        connection.load(DetailQueryDesigns::statement(DetailQueryDesigns::borrowings(), values, session), rows);
        return columnTexts(rows, rows.fieldIndex("F_memo1"));
    }
    // Same matching as withCriterion, but it returns the values, so a test can change more slots
    // or pass a session before running them.
    DetailQueryValues with(const char* box, const QString& text)
    {
        const DetailQueryDesign& design = DetailQueryDesigns::borrowings();
        DetailQueryValues values = emptyValues(design);
        for (int n = 0; n < design.criteria.size(); ++n) {
            if (design.criteria[n].objectName == box)
                values.texts[n] = text;
        }
        return values;
    }
    TempProgram program;
    Connection connection;
};

// The left join keeps the borrowing of F_mainID 99, which has no archive. Its null code is
// expected to sort first, followed by the archives in code order A then B, not in insert order.
TEST_F(DetailQueryRun, WithoutCriteriaEveryBorrowingInCodeOrderOrphansFirst)
{
    archive(1, "B");
    archive(2, "A");
    borrowing(1, "of B");
    borrowing(2, "of A");
    borrowing(99, "orphan");
    EXPECT_EQ(listed(emptyValues(DetailQueryDesigns::borrowings())), QStringList({"orphan", "of A", "of B"}));
}

// Type 文书\合同 matches 1 and its subclass 2, but not 3, where the same words come later in the path.
// Place 一楼 matches only 4, where it is at the start. Department 财务部 matches 6 inside a longer
// name, but not 7, which is shorter.
TEST_F(DetailQueryRun, AClassFindsItsSubclassesAPlaceItsBeginningADepartmentAnywhere)
{
    archive(1, "1", "F_DAtype", "文书\\合同");
    archive(2, "2", "F_DAtype", "文书\\合同\\采购");
    archive(3, "3", "F_DAtype", "科技\\文书");
    archive(4, "4", "F_CFaddress", "一楼档案柜");
    archive(5, "5", "F_CFaddress", "二楼一号柜");
    archive(6, "6", "F_GDdept", "总部财务部");
    archive(7, "7", "F_GDdept", "财务");
    for (int n = 1; n <= 7; ++n)
        borrowing(n, QString::number(n));
    EXPECT_EQ(listed(with("edtType", "文书\\合同")), QStringList({"1", "2"}));
    EXPECT_EQ(listed(with("cbPlace", "一楼")), QStringList({"4"}));
    EXPECT_EQ(listed(with("cbDept", "财务部")), QStringList({"6"}));
}

// dates[2] is the return-date pair, jy.F_GHdate. A from bound drops the outstanding borrowing,
// whose stored default date is earlier than any chosen day. A to bound alone keeps that borrowing
// for the same reason.
TEST_F(DetailQueryRun, ReturnDateFromExcludesOutstandingBorrowingsToIncludesThem)
{
    archive(1, "1");
    borrowing(1, "returned", "F_GHdate", "2026-12-05");
    borrowing(1, "outstanding"); // F_GHdate keeps its stored 1900-08-14
    DetailQueryValues values = emptyValues(DetailQueryDesigns::borrowings());
    values.dates[2].from = QDate(2026, 12, 1);
    EXPECT_EQ(listed(values), QStringList({"returned"}));
    values.dates[2] = {std::nullopt, QDate(2026, 12, 11)};
    QStringList both = listed(values);
    // Both borrowings share archive 1 and so the same code, so their order is not fixed; sorting
    // makes the comparison stable.
    both.sort();
    EXPECT_EQ(both, QStringList({"outstanding", "returned"}));
}

// Mode 1 keeps only the archives whose c.F_GDdept is the own department, and the
// borrowing-department criterion keeps only that department's borrowings. Of the three rows, only
// one passes both.
TEST_F(DetailQueryRun, RestrictedToTheOwnDepartmentOnlyItsArchivesAndBorrowingDepartmentsCount)
{
    archive(1, "1", "F_GDdept", "档案室");
    archive(2, "2", "F_GDdept", "财务部");
    borrowing(1, "own by own", "F_JYdept", "档案室");
    borrowing(1, "own by other", "F_JYdept", "财务部");
    borrowing(2, "other by own", "F_JYdept", "档案室");
    Session session;
    session.restrictionMode = 1;
    session.department = "档案室";
    DetailQueryValues values = with("cbBorrowDept", "档案室");
    values.texts[5] = "档案室"; // the filing department box shows it too
    EXPECT_EQ(listed(values, session), QStringList({"own by own"}));
}

}
