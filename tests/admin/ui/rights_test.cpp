/*
 * Checks how Rights decides, from the operator named in the current session, which governed
 * commands and menus of a fake host stay visible. Each test adds operators with their grants
 * through the fixture and makes the host show or hide everything first. It then applies the rights
 * and compares the host's shown actions and menus with expected lists, which are sorted before the
 * comparison. The message seam must stay empty, so a missing grant or an unknown name is never
 * reported. The fixture's database must also hold one Limits row for each entry of the rights
 * table, in the same order.
 */
#include "AdminFixture.h"

#include "admin/Rights.h"

namespace {

class RightsTest : public AdminTest {
protected:
    // Rights are chosen by the session's operator name, so the name has to be set before apply
    // runs; a test that skips this keeps whatever operator the session already held.
    void applyAs(const QString& name)
    {
        Session::current().operatorName = name;
        Rights::apply(host.rightsRoot());
    }

    FakeHost host;
};

// Collects the action name of every rights-table entry, in table order; the administrator test
// adds its extra commands to this list.
QStringList governedActionNames()
{
    QStringList names;
    for (const Rights::GovernedAction& entry : Rights::table())
        names << entry.actionName;
    return names;
}

}

TEST_F(RightsTest, EveryGovernedCodeHasItsRightInTheDatabaseInTableOrder)
{
    DataSet limits;
    // The codes come back sorted by F_code, so the comparison at the end also proves that the
    // table lists its entries in ascending code order.
    data.connection().load("select F_code from Limits order by F_code", limits);
    QStringList stored;
    for (int row = 0; row < limits.recordCount(); ++row)
        stored << limits.text(row, 0);
    QStringList codes;
    for (const Rights::GovernedAction& entry : Rights::table()) {
        codes << entry.code;
        // Each entry's action is named "Action" plus its code; for example, code 101 names
        // Action101.
        EXPECT_EQ(entry.actionName, "Action" + entry.code);
    }
    EXPECT_EQ(codes, stored);
    EXPECT_EQ(codes.size(), 39);
}

TEST_F(RightsTest, AdministratorSeesEveryCommandTheDeveloperBoxAndTheAuditTrailButNoApprovalButtons)
{
    // Everything starts hidden, so only what apply shows is counted.
    host.showEverything(false);
    applyAs("ADMIN");
    // Beyond the table's own actions, the administrator also gets Action31, Action32, Action211,
    // ActionLabels and ToolAuditLog.
    QStringList expected = governedActionNames() << "Action31" << "Action32" << "Action211" << "ActionLabels" << "ToolAuditLog";
    expected.sort();
    EXPECT_EQ(host.shownActions(), expected);
    EXPECT_EQ(host.shownMenus(), FakeHost::kMenus);
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(RightsTest, OperatorWithoutGrantsSeesNoGovernedCommandAndNoneOfTheFiveMenus)
{
    addOperator("clerk", "pw");
    // Everything starts visible, so an empty result proves that apply hid every governed command
    // and every menu.
    host.showEverything(true);
    applyAs("clerk");
    EXPECT_EQ(host.shownActions(), QStringList());
    EXPECT_EQ(host.shownMenus(), QStringList());
    EXPECT_TRUE(seams.messages.messages.empty()) << "a missing grant is no failure";
}

// One grant each: which commands and menus appear, dependent entries included.
TEST_F(RightsTest, SingleGrantsShowTheirCommandTheirMenuAndTheEntriesThatFollowThem)
{
    struct Case {
        const char* code;
        QStringList actions;
        QStringList menus;
    };
    // Each case lists what one grant alone leaves visible: 902 and 907 show no menu, and 210 shows
    // Action211 but not Action210.
    const Case cases[] = {
        {"101", {"Action101"}, {"MenuFile"}},
        {"902", {"Action210", "Action902"}, {}},                  // the batch entry follows the detail edit
        {"210", {"Action211"}, {"MenuEdit"}},                     // right 210 alone: the batch change of department
        {"301", {"Action301", "Action31"}, {"MenuOutput"}},       // the detail export follows the list export
        {"306", {"Action306", "ActionLabels"}, {"MenuOutput"}},   // the labels follow the list report
        {"402", {"Action402"}, {"MenuStats"}},
        {"505", {"Action505"}, {"MenuData"}},
        {"907", {"Action907"}, {}},
    };
    // Each case adds its own operator, so no grant from an earlier case carries over, and the host
    // is set back to all-visible before each apply.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString name = QStringLiteral("op") + c.code;
        addOperator(name, "pw", {c.code});
        host.showEverything(true);
        applyAs(name);
        QStringList actions = c.actions;
        actions.sort();
        EXPECT_EQ(host.shownActions(), actions);
        EXPECT_EQ(host.shownMenus(), c.menus);
    }
}

TEST_F(RightsTest, ANameThatIsNoOperatorGainsNoRightEvenWhenItLooksLikeAStatement)
{
    addOperator("boss", "pw", {"101", "201", "210", "301", "902"});
    host.showEverything(true);
    // The name matches no operator, so none of boss's grants apply and every governed command is
    // hidden.
    applyAs("x' or '1'='1");
    EXPECT_EQ(host.shownActions(), QStringList());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(RightsTest, ANameWithAQuoteGetsExactlyItsOwnGrants)
{
    addOperator("o'brien", "pw", {"201", "204"});
    applyAs("o'brien");
    EXPECT_EQ(host.shownActions(), (QStringList{"Action201", "Action204"}));
    EXPECT_EQ(host.shownMenus(), QStringList{"MenuEdit"});
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(RightsTest, DetailPaneEntriesAreSetAgainFromTheirArchiveListRights)
{
    addOperator("clerk", "pw", {"204", "301", "905"});
    Session::current().operatorName = "clerk";
    host.showEverything(false);
    // 901 and 905 start visible so the test can tell which entries the detail pane leaves alone
    // and which it sets again.
    host.action("Action901")->setVisible(true);
    host.action("Action905")->setVisible(true);
    Rights::applyToDetailPane(host.rightsRoot());
    EXPECT_EQ(host.shownActions(), (QStringList{"Action31", "Action901", "Action904"}))
        << "905 follows right 205, which clerk lacks, not right 905; 901 is left alone";

    // As admin, the detail pane also shows 905 and 906, while 901 stays hidden because nothing in
    // this pass made it visible.
    Session::current().operatorName = "admin";
    host.showEverything(false);
    Rights::applyToDetailPane(host.rightsRoot());
    EXPECT_EQ(host.shownActions(), (QStringList{"Action31", "Action904", "Action905", "Action906"}));
}
