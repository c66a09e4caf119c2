/*
 * Tests how ArchiveCode proposes the next archive code by counting on its last four digits and
 * judges whether a code ends in a counter. It also tests ArchiveRecordService's next code and new
 * group key on the fixture's database.
 */
#include "archive/ui/ArchiveFixture.h"

#include "archive/ArchiveCode.h"
#include "archive/ArchiveRecordService.h"

namespace {

struct NextCodeCase {
    const char* last;
    const char* next;
};

class NextArchiveCode : public ::testing::TestWithParam<NextCodeCase> {};

TEST_P(NextArchiveCode, CountsOnTheLastFourDigits)
{
    EXPECT_EQ(ArchiveCode::after(QString::fromUtf8(GetParam().last)), QString::fromUtf8(GetParam().next));
}

// When the last four characters are ASCII digits, the prefix is kept and they are incremented, so
// 0099 becomes 0100 and 9999 wraps to 0000. A code that is too short, or that has a letter or a
// full-width digit among those four, restarts at 0001, as does an empty code.
INSTANTIATE_TEST_SUITE_P(Codes, NextArchiveCode,
                         ::testing::Values(NextCodeCase{"WS-2023-0041", "WS-2023-0042"}, NextCodeCase{"0099", "0100"},
                                           NextCodeCase{"A9999", "A0000"}, NextCodeCase{"档案0009", "档案0010"},
                                           NextCodeCase{"AB", "0001"}, NextCodeCase{"123", "0001"},
                                           NextCodeCase{"X12a", "0001"}, NextCodeCase{"12３4", "0001"},
                                           NextCodeCase{"", "0001"}));

TEST(ArchiveCounter, AcceptsOnlyCodesEndingInDigits)
{
    EXPECT_TRUE(ArchiveCode::endsInCounter("A-0001"));
    EXPECT_TRUE(ArchiveCode::endsInCounter("12")) << "a short code is judged as a whole";
    EXPECT_FALSE(ArchiveCode::endsInCounter("A-001x"));
    EXPECT_FALSE(ArchiveCode::endsInCounter("1a"));
}

class ArchiveKeysTest : public ArchiveTest {};

TEST_F(ArchiveKeysTest, NextCodeFollowsTheMostRecentlyInsertedArchive)
{
    ArchiveRecordService service(data);
    // On an empty table, the code starts at 0001 and the group key at 1.
    EXPECT_EQ(service.nextArchiveCode(), QStringLiteral("0001"));
    EXPECT_EQ(service.newGroupKey(), 1);
    insert({"B-0009", "后录入的较大编号", 6});
    insert({"A-0002", "最近录入", 2});
    // The code follows the last inserted row, A-0002, to give A-0003. The group key is one more
    // than the largest F_mainID, 6, giving 7.
    EXPECT_EQ(service.nextArchiveCode(), QStringLiteral("A-0003")) << "not the largest code";
    EXPECT_EQ(service.newGroupKey(), 7);
}

}
