/*
 * Checks the parts behind the detail panes without a window. It covers how TileGeometry fits a
 * picture of any size into a 64-pixel tile, and which saved layout name and empty-date columns
 * DetailColumns gives each detail kind. It also covers how DetailQueries opens rows, follows the
 * current archive and writes remarks. The query tests share a fixture that resets the session and
 * opens a fresh database in a temporary program folder. The fixture then adds one t_JYrec and one
 * t_FJrec row for each of the main IDs 1 and 2, so the department text shows which archive a query
 * follows.
 */
#include "admin/Session.h"
#include "db/DataModule.h"
#include "main/DetailColumns.h"
#include "main/DetailQueries.h"
#include "main/TileGeometry.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <gtest/gtest.h>

namespace {

// Each expected frame is its picture moved one pixel up and left and made one pixel larger each
// way. For 200×100 the picture (8,24,63,32) gives the frame (7,23,64,33).
TEST(TileGeometry, ThePictureKeepsItsProportionsWithItsLongerSideOn64Pixels)
{
    struct Case {
        QSize source;
        QRect frame;   // left, top, width and height as the frame drawer takes them
        QRect picture; // where the picture is stretched to
    };
    // For the A4 scan the longer side is the height, so the width is 64·2480/3508 = 45.2, taken as
    // 45. The horizontal offset is (64−45)/2 = 9.5, taken as 9, which puts the picture at 8+9 =
    // 17. For 1000×10 the height is 64·10/1000 = 0.64, taken as 0, and it is centred at 8+32 = 40.
    const Case cases[] = {
        {{200, 100}, {7, 23, 64, 33}, {8, 24, 63, 32}},   // 63 × 32, starting 16 pixels down the square
        {{100, 200}, {23, 7, 33, 64}, {24, 8, 32, 63}},
        {{80, 80}, {7, 7, 65, 64}, {8, 8, 64, 63}},        // the placeholder: square, "otherwise" branch
        {{2480, 3508}, {16, 7, 46, 64}, {17, 8, 45, 63}},  // an A4 scan
        {{1000, 10}, {7, 39, 64, 1}, {8, 40, 63, 0}},      // too flat to show
    };
    // The source size is streamed into each expectation, so a failing case names itself.
    for (const Case& c : cases) {
        const TileGeometry geometry = TileGeometry::of(c.source);
        EXPECT_EQ(geometry.frame, c.frame) << c.source.width() << "x" << c.source.height();
        EXPECT_EQ(geometry.picture, c.picture) << c.source.width() << "x" << c.source.height();
    }
    // A zero side gives nothing to scale, and the test expects a null picture.
    EXPECT_TRUE(TileGeometry::of({0, 10}).picture.isNull());
}

TEST(DetailColumns, TheGridsKeepTheirLayoutsUnderTheirOwnNames)
{
    EXPECT_EQ(DetailColumns::layoutName(DetailKind::Borrowings), "detail2");
    // The image kind has no saved grid layout, so its name is empty.
    EXPECT_EQ(DetailColumns::layoutName(DetailKind::Images), "");
    EXPECT_EQ(DetailColumns::layoutName(DetailKind::Attachments), "detail3");
    EXPECT_EQ(DetailColumns::layoutName(DetailKind::Reminders), "detail4");
    // Collects, in designed column order, the fields that carry the empty-date rule. Of the
    // borrowing columns, only these three date fields are expected to carry it.
    QStringList ruled;
    for (const GridColumn& column : DetailColumns::designed(DetailKind::Borrowings)) {
        if (column.emptyDateRule)
            ruled << column.fieldName;
    }
    EXPECT_EQ(ruled, QStringList({"F_JYdate", "F_GHqiXian", "F_GHdate"}));
}

class DetailQueriesTest : public ::testing::Test {
protected:
    DetailQueriesTest()
    {
        // The session is a process-wide value, so it is reset here to keep one test's session from
        // reaching the next.
        Session::current() = Session{};
        data.connection().open(program.databaseFile());
        // Two archives, keyed 1 and 2, each get a distinct department text. That text shows which
        // archive a query is following.
        for (int key : {1, 2}) {
            data.connection().execute("insert into t_JYrec(F_mainID,F_JYdept) values(:k,:d)",
                                      {{"k", key}, {"d", QStringLiteral("部门%1").arg(key)}});
            // The stored content goes into F_fileOLE, so the attachment test can check that the
            // list leaves this column out.
            data.connection().execute("insert into t_FJrec(F_mainID,F_fileName,F_fileOLE) values(:k,'a.doc',x'0102')", {{"k", key}});
        }
    }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};

TEST_F(DetailQueriesTest, OpenQueriesFollowTheArchiveAndTheOthersWaitUntilAskedFor)
{
    DetailQueries queries(data);
    // The second value is the main ID that the rows are read for: {10, 1} yields the key-1
    // department and {20, 2} yields the key-2 department.
    queries.follow({10, 1});
    // Following an archive only records it; no query opens until its kind is asked for.
    EXPECT_FALSE(queries.isOpen(DetailKind::Borrowings)) << "nothing opens before it is asked for";
    queries.open(DetailKind::Borrowings);
    EXPECT_EQ(columnTexts(queries.rows(DetailKind::Borrowings), 3), QStringList({"部门1"}));

    // An open query is run again for the new archive, while a kind never opened stays closed.
    queries.follow({20, 2});
    EXPECT_EQ(columnTexts(queries.rows(DetailKind::Borrowings), 3), QStringList({"部门2"}));
    EXPECT_FALSE(queries.isOpen(DetailKind::Attachments));

    // openAll opens every kind from Borrowings through Reminders, as the loop below checks.
    queries.openAll();
    for (int kind = DetailKind::Borrowings; kind <= DetailKind::Reminders; ++kind)
        EXPECT_TRUE(queries.isOpen(kind)) << kind;
    EXPECT_EQ(queries.rows(DetailKind::Attachments).recordCount(), 1);

    // Following no archive empties the rows without reporting anything.
    queries.follow({});
    EXPECT_TRUE(queries.rows(DetailKind::Borrowings).isEmpty()) << "no archive, no rows";
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(DetailQueriesTest, TheAttachmentListLeavesTheStoredContentInTheDatabase)
{
    // Each statement binds the archive by the :F_mainID parameter.
    EXPECT_EQ(DetailQueries::statement(DetailKind::Borrowings), "select * from t_JYrec where F_mainID = :F_mainID");
    EXPECT_EQ(DetailQueries::statement(DetailKind::Reminders), "select * from t_TXrec where F_mainID = :F_mainID");
    DetailQueries queries(data);
    queries.follow({10, 1});
    queries.open(DetailKind::Attachments);
    const Query& attachments = queries.rows(DetailKind::Attachments);
    // A field index of −1 means the blob column is not selected.
    EXPECT_EQ(attachments.fieldIndex("F_fileOLE"), -1);
    DataSet everything;
    // The condition 1<>1 returns no rows but all the table's columns, giving the full field count
    // to compare against.
    data.connection().load("select * from t_FJrec where (1<>1)", everything);
    EXPECT_EQ(attachments.fieldCount(), everything.fieldCount() - 1) << "every other column is there";
}

TEST_F(DetailQueriesTest, AFailingQueryIsReportedAndStaysClosed)
{
    // Dropping the table makes opening the reminder query fail.
    data.connection().execute("drop table t_TXrec");
    DetailQueries queries(data);
    queries.open(DetailKind::Reminders);
    EXPECT_FALSE(queries.isOpen(DetailKind::Reminders));
    // Exactly one message is expected, and it is the open-failed text.
    EXPECT_EQ(seams.messages.texts(), QStringList({DataMessages::kOpenFailed}));
}

TEST_F(DetailQueriesTest, RemarksAreWrittenToTheirRowAsTyped)
{
    DetailQueries queries(data);
    const qint64 id = data.integerValue("select min(F_ID) from t_JYrec");
    // The leading and trailing spaces and the line break must survive, so the text is stored
    // without trimming.
    EXPECT_TRUE(queries.writeRemarks(DetailKind::Borrowings, id, " 第一行\n第二行 "));
    EXPECT_EQ(data.textValue("select F_memo1 from t_JYrec where F_ID = :id", {{"id", id}}), " 第一行\n第二行 ");
}

}
