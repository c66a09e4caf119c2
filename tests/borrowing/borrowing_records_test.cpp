/*
 * Tests the services that save an edited borrowing or reminder, and the approval toggle. Each save
 * gets a Record, a flag that is true for a change to an existing row, the archive's group key and
 * the editor's field order. It answers with a SaveOutcome: Saved with a key, Refused with a
 * message and a column, or Failed. The tests pin which texts are trimmed and which are kept as
 * typed, which columns the service fills itself, and which ones a change leaves as stored.
 */
#include "admin/Session.h"
#include "borrowing/BorrowingApproval.h"
#include "borrowing/BorrowingRecordService.h"
#include "borrowing/BorrowingTexts.h"
#include "borrowing/ReminderRecordService.h"
#include "db/DataModule.h"
#include "db/RecordChecks.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

// A fresh database with one archive (group key 7, lent count 2) and "admin" logged in.
class DetailRecordsTest : public ::testing::Test {
protected:
    DetailRecordsTest()
    {
        Session::current() = Session{};
        Session::current().operatorName = QStringLiteral("admin");
        data.connection().open(program.databaseFile());
        data.connection().execute("insert into t_Files(F_code,F_name,F_mainID,F_JCnum) values('A-1','甲',7,'2')");
    }
    ~DetailRecordsTest() override { Session::current() = Session{}; }

    QString value(const QString& statement) { return data.textValue(statement); }
    // Installs an SQLite trigger that aborts every later insert into the table, so a save reaches
    // the database and fails there.
    void refuseInserts(const char* table)
    {
        data.connection().execute(QStringLiteral("create trigger refuse before insert on %1 begin select raise(abort, 'refused'); end")
                                      .arg(QLatin1String(table)));
    }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};

// The padded texts show the trimming: department, borrower and approver come back trimmed, while
// the remarks keep their blanks and line break.
Record borrowing(const QString& borrowDate, const QString& due, const QString& returned)
{
    Record record(RecordTables::borrowings());
    record.set("F_JYdate", borrowDate);
    record.set("F_JYdept", "  财务部 ");
    record.set("F_JYemp", " 张三");
    record.set("F_GHqiXian", due);
    record.set("F_GHdate", returned);
    record.set("F_memo1", "  原样\n保存  ");
    record.set("F_PZemp", "admin ");
    return record;
}

const QStringList kBorrowingOrder{"F_JYdate", "F_JYdept", "F_JYemp", "F_GHqiXian", "F_GHdate", "F_memo1", "F_PZemp"};

// The new row takes group key 7 from the request and today from the scripted seams as F_editDate,
// not the borrow date. outcome.key is the new F_ID.
TEST_F(DetailRecordsTest, ANewBorrowingBelongsToTheArchiveAndTodayAndLeavesTheArchiveAlone)
{
    BorrowingRecordService service(data);
    const SaveOutcome outcome = service.save({borrowing("2026-12-01", "1900-08-14", "1900-08-14"), false, 7, kBorrowingOrder});
    ASSERT_EQ(outcome.result, SaveOutcome::Result::Saved) << outcome.message.toStdString();
    EXPECT_EQ(outcome.key.toLongLong(), data.integerValue("select max(F_ID) from t_JYrec"));
    EXPECT_EQ(rowTexts(data.connection(),
                          "select F_mainID,F_JYdate,F_JYdept,F_JYemp,F_GHqiXian,F_GHdate,"
                          "F_PZemp,F_editDate from t_JYrec"),
              QStringList({"7|2026-12-01|财务部|张三|1900-08-14|1900-08-14|admin|2026-12-11"}));
    EXPECT_EQ(value("select F_memo1 from t_JYrec"), "  原样\n保存  ") << "the remarks keep their blanks and line breaks";
    EXPECT_EQ(value("select F_JCnum from t_Files"), "2") << "the lent count is kept by hand";
}

// The record carries F_mainID 99, a later entry date and request group key 55. Even so, the stored
// row keeps 7 and its first entry date, while the due and returned dates are written.
TEST_F(DetailRecordsTest, AChangeWritesTheBorrowingButNotItsArchiveOrEntryDate)
{
    data.connection().execute("insert into t_JYrec(F_mainID,F_JYdate,F_editDate) values(7,'2026-01-02','2026-01-02')");
    Record changed = borrowing("2026-01-03", "2026-02-01", "2026-01-20");
    changed.set("F_ID", data.integerValue("select F_ID from t_JYrec"));
    changed.set("F_mainID", 99);
    changed.set("F_editDate", "2030-01-01");
    const SaveOutcome outcome = BorrowingRecordService(data).save({changed, true, 55, kBorrowingOrder});
    ASSERT_EQ(outcome.result, SaveOutcome::Result::Saved);
    EXPECT_EQ(rowTexts(data.connection(), "select F_mainID,F_GHqiXian,F_GHdate,F_editDate from t_JYrec"),
              QStringList({"7|2026-02-01|2026-01-20|2026-01-02"}));
    EXPECT_EQ(value("select F_JCnum from t_Files"), "2") << "a return does not touch the lent count";
}

// 51 characters in F_JYemp exceed the limit of 50 and are refused before any write. The trigger
// then makes the insert fail, which comes back as Failed with kSaveFailed and leaves no row.
TEST_F(DetailRecordsTest, ABorrowingIsRefusedWhenATextIsTooWideAndFailsWithTheEditorsMessage)
{
    BorrowingRecordService service(data);
    Record wide = borrowing("2026-12-01", "1900-08-14", "1900-08-14");
    wide.set("F_JYemp", QString(51, QChar(u'名')));
    const SaveOutcome refused = service.save({wide, false, 7, kBorrowingOrder});
    EXPECT_EQ(refused.result, SaveOutcome::Result::Refused);
    EXPECT_EQ(refused.message, RecordChecks::tooWideMessage("借阅人", 50));
    EXPECT_EQ(refused.column, "F_JYemp");

    refuseInserts("t_JYrec");
    const SaveOutcome failed = service.save({borrowing("2026-12-01", "1900-08-14", "1900-08-14"), false, 7, kBorrowingOrder});
    EXPECT_EQ(failed.result, SaveOutcome::Result::Failed);
    EXPECT_EQ(failed.message, BorrowingTexts::kSaveFailed);
    EXPECT_EQ(failed.messageKind, MessFailure);
    EXPECT_EQ(data.integerValue("select count(*) from t_JYrec"), 0);
}

TEST_F(DetailRecordsTest, ApprovingWritesTheOperatorAndTodayAndWithdrawingTheEmptyDate)
{
    data.connection().execute("insert into t_JYrec(F_mainID,F_JYdate,F_PZemp) values(7,'2026-12-01','  ')");
    const qint64 id = data.integerValue("select F_ID from t_JYrec");
    EXPECT_EQ(BorrowingApproval::captionFor(BorrowingApproval::isApproved("  ")), "批准") << "blanks are no approver";

    // The third argument is the approver text the caller shows. Blanks make this call approve,
    // which writes the operator and today.
    const auto approved = BorrowingApproval::toggle(data, id, "  ");
    ASSERT_TRUE(approved);
    EXPECT_TRUE(approved->approved);
    EXPECT_EQ(approved->message, "批准记录成功！");
    EXPECT_EQ(rowTexts(data.connection(), "select F_PZemp,F_PZdate from t_JYrec"), QStringList({"admin|2026-12-11"}));
    EXPECT_EQ(BorrowingApproval::captionFor(true), "撤消");

    // A set approver makes the call withdraw: F_PZemp is emptied and F_PZdate goes back to the
    // placeholder date.
    const auto withdrawn = BorrowingApproval::toggle(data, id, "admin");
    ASSERT_TRUE(withdrawn);
    EXPECT_FALSE(withdrawn->approved);
    EXPECT_EQ(withdrawn->message, "撤消记录成功！");
    EXPECT_EQ(rowTexts(data.connection(), "select F_PZemp,F_PZdate from t_JYrec"), QStringList({"|1900-08-14"}));

    // With the table dropped, the toggle yields an empty result.
    data.connection().execute("drop table t_JYrec");
    EXPECT_FALSE(BorrowingApproval::toggle(data, id, ""));
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOperationFailed})) << "the data module says why";
}

// The padded time and memo show that the time is trimmed and the memo is kept. F_operName is set
// here only to show that the service replaces it with the operator.
Record reminder(const QString& date, const QString& subject)
{
    Record record(RecordTables::reminders());
    record.set("F_awokeDate", date);
    record.set("F_awokeTime", " 上午 ");
    record.set("F_caption", subject);
    record.set("F_memo1", " 带上\n原件 ");
    record.set("F_operName", "someone typed");
    return record;
}

const QStringList kReminderOrder{"F_awokeDate", "F_awokeTime", "F_caption", "F_memo1"};

// Both an empty and an all-blank subject are refused as a notice pointing at F_caption, and
// nothing is inserted.
TEST_F(DetailRecordsTest, AReminderNeedsASubjectAndIsStoredTrimmedWithItsDetailsAsTyped)
{
    ReminderRecordService service(data);
    for (const char* blank : {"", "   "}) {
        const SaveOutcome refused = service.save({reminder("2026-12-11", blank), false, 7, kReminderOrder});
        EXPECT_EQ(refused.result, SaveOutcome::Result::Refused);
        EXPECT_EQ(refused.message, "事务主题不能为空！");
        EXPECT_EQ(refused.messageKind, MessNotice);
        EXPECT_EQ(refused.column, "F_caption");
    }
    EXPECT_EQ(data.integerValue("select count(*) from t_TXrec"), 0);

    // With the clock at 09:05:07, the new row's F_editDate carries that time and the subject is
    // trimmed. The outcome's key is the reminder's date text, not its F_ID.
    seams.clock.set(QDateTime(QDate(2026, 12, 11), QTime(9, 5, 7)));
    const SaveOutcome saved = service.save({reminder("2026-12-11", "  续借  "), false, 7, kReminderOrder});
    ASSERT_EQ(saved.result, SaveOutcome::Result::Saved);
    EXPECT_EQ(saved.key.toString(), "2026-12-11") << "the list stands on the reminder's date afterwards";
    EXPECT_EQ(rowTexts(data.connection(),
                          "select F_mainID,F_awokeDate,F_awokeTime,F_caption,F_operName,F_editDate from t_TXrec"),
              QStringList({"7|2026-12-11|上午|续借|admin|2026-12-11 09:05:07"}))
        << "dated today without a time of day; the author is the operator, not the box";
    EXPECT_EQ(value("select F_memo1 from t_TXrec"), " 带上\n原件 ");
}

// A change writes the new date and subject but keeps the stored author 王芳, the entry timestamp and
// group key 7, despite the request's 99.
TEST_F(DetailRecordsTest, ChangingAReminderOfAnotherOperatorKeepsItsAuthorAndEntry)
{
    data.connection().execute("insert into t_TXrec(F_mainID,F_awokeDate,F_caption,F_operName,F_editDate) "
                              "values(7,'2026-12-20','旧','王芳','2026-11-01 08:00:00')");
    Record changed = reminder("2026-12-24", "新主题");
    changed.set("F_ID", data.integerValue("select F_ID from t_TXrec"));
    const SaveOutcome saved = ReminderRecordService(data).save({changed, true, 99, kReminderOrder});
    ASSERT_EQ(saved.result, SaveOutcome::Result::Saved);
    EXPECT_EQ(rowTexts(data.connection(),
                          "select F_mainID,F_awokeDate,F_caption,F_operName,F_editDate from t_TXrec"),
              QStringList({"7|2026-12-24|新主题|王芳|2026-11-01 08:00:00"}));
}

}
