// The statements of the records windows and of the overview of what falls
// due, run over a few rows.

#include "RecordsData.h"

#include "borrowing/DueOverview.h"
#include "borrowing/RecordLists.h"
#include "app/IniSettings.h"

#include <QFile>

namespace {

// HT-001 is group 1 in 财务部 and 一号库房 by default; HT-002 is group 2 in 办公室 and 二号库房. The borrowing
// of group 99 has no archive row, so the join gives it null archive columns.
class RecordListsTest : public RecordsDataTest {
protected:
    RecordListsTest()
    {
        addArchive({"HT-001", "Alpha 合同", 1});
        addArchive({"HT-002", "Beta 报告", 2, "办公室", "二号库房"});
        // Borrowings: two this month, one last month, one of an archive that is gone.
        addBorrowing({1, "2026-12-02", "张三", "2026-12-12", "1900-08-14", "加急"});
        // An entry with a time of day on the last day of the range, to test the exclusive upper
        // bound.
        addBorrowing({2, "2026-12-11 09:30:00", "李四"});
        addBorrowing({1, "2026-11-20", "李四"});
        addBorrowing({99, "2026-12-05", "王五"});
    }
    // Opens the borrowings list keyed by F_ID with the given sort keys and returns the borrowers
    // in list order.
    QStringList borrowers(const RecordListFilter& filter, const QString& sortKeys = {})
    {
        StatementList list(data.connection(), "F_ID", RecordLists::borrowings().keyExpression());
        list.open(RecordLists::borrowings().statement(filter, Session::current()), {sortKeys});
        EXPECT_TRUE(list.isActive());
        return texts(list, "F_JYemp");
    }
    // A range from the first of the month to the scripted today.
    static RecordListFilter thisMonth()
    {
        RecordListFilter filter;
        filter.from = QDate(2026, 12, 1);
        filter.to = QDate(2026, 12, 11);
        return filter;
    }
};

}

// The fragments come in this order: restriction clause, entry-date range, content match, list
// value, then the sort. The upper bound is the to date plus one day, compared with <. The content
// is trimmed with its quote doubled. queryType 1 matches c.F_name and listType 5 compares
// jy.F_JYemp.
TEST_F(RecordListsTest, TheBorrowingStatementJoinsItsFragmentsInOrder)
{
    RecordListFilter filter = thisMonth();
    filter.queryType = 1;
    filter.content = " O'Neil ";
    filter.listType = 5;
    filter.value = "李四";
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    EXPECT_EQ(RecordLists::borrowings().statement(filter, Session::current()),
              "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,"
              "c.F_GDdept,c.F_GDemp, jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,"
              "jy.F_PZemp,jy.F_editDate FROM t_JYrec as jy Left join t_Files as c on jy.F_mainID = c.F_mainID where (1=1) "
              "and (c.F_GDdept = '财务部') and jy.F_editdate >= #2026-12-01# and jy.F_editdate < #2026-12-12# "
              "and c.F_name like '%O''Neil%' escape '!' and jy.F_JYemp = '李四' order by jy.F_editdate ");
}

TEST_F(RecordListsTest, BorrowingsAreListedByEntryDateAndFilter)
{
    struct Case {
        const char* title;
        RecordListFilter filter;
        QStringList expected;
    };
    auto with = [](RecordListFilter filter, auto change) {
        change(filter);
        return filter;
    };
    // Traced against the fixture: this month keeps 张三, 王五 and today's 9:30 entry for 李四, but not
    // last month's. Both Alpha and Beta contain a, while the group-99 borrowing has no archive
    // name or code to match, even with empty content. A % is escaped, so it matches only a literal
    // percent sign, which no name has.
    const Case cases[] = {
        {"this month, an entry of today at 9:30 included", thisMonth(), {"张三", "王五", "李四"}},
        {"no dates", {}, {"李四", "张三", "王五", "李四"}},
        {"up to a day, that day included", with(RecordListFilter{}, [](auto& f) { f.to = QDate(2026, 12, 2); }), {"李四", "张三"}},
        {"archive name contains a", with(thisMonth(), [](auto& f) { f.queryType = 1, f.content = "a"; }), {"张三", "李四"}},
        {"archive code with no content: the borrowing without archive drops out",
         with(thisMonth(), [](auto& f) { f.queryType = 0; }), {"张三", "李四"}},
        {"remarks", with(thisMonth(), [](auto& f) { f.queryType = 2, f.content = "加急"; }), {"张三"}},
        {"a percent sign is plain text", with(thisMonth(), [](auto& f) { f.queryType = 1, f.content = "%"; }), {}},
        {"borrower", with(thisMonth(), [](auto& f) { f.listType = 5, f.value = QString("李四"); }), {"李四"}},
        {"archive's storage place", with(thisMonth(), [](auto& f) { f.listType = 0, f.value = QString("二号库房"); }), {"李四"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(borrowers(c.filter), c.expected) << c.title;
}

// Mode 1 keeps only group 1's borrowings, last month's 李四 then 张三, in entry order.
TEST_F(RecordListsTest, RestrictionModeOneKeepsOnlyTheOwnDepartmentsArchives)
{
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    EXPECT_EQ(borrowers({}), QStringList({"李四", "张三"})) << "neither 办公室's archive nor the archive that is gone";
}

TEST_F(RecordListsTest, AColumnBothTablesHaveSortsByTheListedOne)
{
    // F_editDate and F_mainID are columns of t_Files as well as of t_JYrec.
    EXPECT_EQ(borrowers(thisMonth(), "F_editDate DESC,"), QStringList({"李四", "王五", "张三"}));
    // jy.F_mainID is 99 for 王五, which would sort last. Its first place shows the sort uses the
    // listed c.F_mainID, which is null for a missing archive.
    EXPECT_EQ(borrowers(thisMonth(), "F_mainID ASC,"), QStringList({"王五", "张三", "李四"})) << "no archive sorts first";
}

// queryType 3 with doc matches the .doc and .docx extensions but not .jpg. The 100000-byte content
// stays out of the list, so F_fileOLE has no field index.
TEST_F(RecordListsTest, TheAttachmentListLeavesTheStoredFilesInTheDatabase)
{
    addAttachment(1, "2026-12-03", "合同扫描", ".doc", "张三", QByteArray(100000, 'x'));
    addAttachment(2, "2026-12-04", "报告", ".docx", "李四");
    addAttachment(1, "2026-12-05", "照片", ".jpg", "李四");
    RecordListFilter filter = thisMonth();
    filter.queryType = 3;
    filter.content = "doc";
    StatementList list(data.connection(), "F_ID", RecordLists::attachments().keyExpression());
    list.open(RecordLists::attachments().statement(filter, Session::current()));
    EXPECT_EQ(texts(list, "F_fileName"), QStringList({"合同扫描", "报告"}));
    EXPECT_EQ(list.fieldIndex("F_fileOLE"), -1);

    filter = thisMonth();
    // listType 4 compares the handler column F_empName.
    filter.listType = 4;
    filter.value = "李四";
    list.open(RecordLists::attachments().statement(filter, Session::current()));
    EXPECT_EQ(texts(list, "F_fileName"), QStringList({"报告", "照片"})) << "经 手 人 is the attachment's handler";
}

// ---------------------------------------------------------------- overview

namespace {

class DueOverviewTest : public RecordsDataTest {
protected:
    // Each row is the field text and f_num joined by a slash. The rows are sorted, so only the
    // statement's set of rows and day counts is compared, not its order.
    QStringList listed(const QString& statement, const QString& field)
    {
        StatementList list(data.connection(), "F_ID", "F_ID");
        list.open(statement);
        EXPECT_TRUE(list.isActive()) << statement.toStdString();
        QStringList rows;
        for (int row = 0; row < list.recordCount(); ++row)
            rows << list.text(row, list.fieldIndex(field)) + "/" + list.text(row, list.fieldIndex("f_num"));
        rows.sort();
        return rows;
    }
};

}

TEST_F(DueOverviewTest, ThreeDaysAheadListsTodayToTheThirdDayOutstandingOnly)
{
    addArchive({"HT-001", "Alpha", 1});
    const char* dues[] = {"2026-12-10", "2026-12-11", "2026-12-12", "2026-12-13", "2026-12-14", "2026-12-15"};
    for (const char* due : dues)
        addBorrowing({1, "2026-12-01", QString("due ") + due, due});
    addBorrowing({1, "2026-12-01", "returned", "2026-12-12", "2026-12-11"});
    addBorrowing({1, "2026-12-01", "no due date"});
    addBorrowing({1, "2026-12-01", "long overdue", "2026-11-01"});
    // f_num counts days from today to the due date. The four borrowings due from today to three
    // days ahead give 0 to 3. Yesterday's and the fourth day's fall outside, and the returned,
    // undated and long overdue rows are left out.
    EXPECT_EQ(listed(DueOverview::dueStatement(3, Session::current()), "F_JYemp"),
              QStringList({"due 2026-12-11/0", "due 2026-12-12/1", "due 2026-12-13/2", "due 2026-12-14/3"}));
    // Overdue rows are due before today and not returned, and f_num counts the days past due. That
    // gives 1 for yesterday's and 40 for the one due on the first of the previous month.
    EXPECT_EQ(listed(DueOverview::overdueStatement(Session::current()), "F_JYemp"),
              QStringList({"due 2026-12-10/1", "long overdue/40"}));

    // Read unsorted, to check the statement's own order.
    StatementList overdue(data.connection(), "F_ID", "F_ID");
    overdue.open(DueOverview::overdueStatement(Session::current()));
    EXPECT_EQ(texts(overdue, "F_JYemp"), QStringList({"long overdue", "due 2026-12-10"})) << "most overdue first";
}

TEST_F(DueOverviewTest, RemindersFromTodayToTheDaysAheadUnderTheRestriction)
{
    addArchive({"HT-001", "Alpha", 1});
    addArchive({"HT-002", "Beta", 2, "办公室"});
    addReminder(1, "2026-12-10", "yesterday");
    addReminder(1, "2026-12-11", "today");
    addReminder(1, "2026-12-12 14:00:00", "tomorrow");
    addReminder(1, "2026-12-13", "in two days");
    addReminder(2, "2026-12-11", "other department");
    addReminder(99, "2026-12-11", "archive gone");
    // With one day ahead, today's and tomorrow's reminders count, and the 14:00 time still gives
    // f_num 1. Without a restriction, the other department's reminder and the one with no archive
    // are included; mode 1 then drops both.
    EXPECT_EQ(listed(DueOverview::reminderStatement(1, Session::current()), "F_caption"),
              QStringList({"archive gone/0", "other department/0", "today/0", "tomorrow/1"}));
    Session::current().restrictionMode = 1;
    Session::current().department = "财务部";
    EXPECT_EQ(listed(DueOverview::reminderStatement(1, Session::current()), "F_caption"), QStringList({"today/0", "tomorrow/1"}));
}

TEST_F(DueOverviewTest, SettingsAreReadWithinTheDaysRangeAndWrittenBack)
{
    // Settings are read first from an empty file, then from values outside the range. awokeday 40
    // is clamped to 31 and awokeday1 -3 to 1, so both day counts stay within 1 to 31. awokeflag
    // maps to showAtStart.
    IniSettings ini(program.file("config.ini"));
    DueOverview::Settings missing = DueOverview::Settings::read(ini);
    EXPECT_FALSE(missing.showAtStart);
    EXPECT_EQ(missing.dueDays, 1) << "0 is pulled in to 1";
    EXPECT_EQ(missing.reminderDays, 1);
    missing.write(ini);
    EXPECT_EQ(ini.readString("set", "awokeflag"), "0");
    EXPECT_EQ(ini.readString("set", "awokeday"), "1");

    ini.writeInteger("set", "awokeday", 40);
    ini.writeInteger("set", "awokeday1", -3);
    ini.writeBool("set", "awokeflag", true);
    const DueOverview::Settings read = DueOverview::Settings::read(ini);
    EXPECT_TRUE(read.showAtStart);
    EXPECT_EQ(read.dueDays, 31);
    EXPECT_EQ(read.reminderDays, 1);
}
