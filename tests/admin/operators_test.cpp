/*
 * Tests the rules OperatorService keeps when it saves and removes operators, run against the
 * AdminDataTest database. The cases cover a new operator's trimmed name, hashed password, rights
 * and audit entry, and the order in which checks refuse a request and which column each one points
 * back to. They also cover empty password boxes when modifying, renames, deletion, the protected
 * administrator row, and rollback when a write or its audit entry fails. The fixture builds
 * requests as the editor does: newOperator fills every column of a fresh Record, and modifying
 * reloads the stored row with both password boxes empty. The last test checks DepartmentSelection
 * separately.
 */
#include "AdminData.h"

#include "admin/AdminTexts.h"
#include "admin/DepartmentSelection.h"
#include "admin/OperatorService.h"

namespace {

class OperatorRules : public AdminDataTest {
protected:
    // Every test runs with "admin" as the session operator.
    OperatorRules() { Session::current().operatorName = "admin"; }

    // The request of a new operator as the editor makes it.
    OperatorSaveRequest newOperator(const QString& name, const QString& password = "pw", QStringList rights = {})
    {
        // Every editor column is set, so a fresh row starts with both flags off, restriction 0 and
        // empty texts; tests then override single columns.
        Record values(RecordTables::operators());
        values.set("F_Name", name);
        values.set("F_Flag", false);
        values.set("F_shFlag", false);
        values.set("F_deptFlag", 0);
        values.set("F_dept", "");
        values.set("F_deptQX", "");
        values.set("F_Mem", "");
        // Password and confirmation receive the same text, so a new operator passes the
        // confirmation check unless a test changes one of them.
        return {values, false, password, password, false, rights};
    }
    // The request of modifying the stored operator, the password boxes left empty.
    OperatorSaveRequest modifying(const QString& name)
    {
        DataSet rows;
        // The name is bound as a parameter and must match the stored spelling exactly, which is
        // why the administrator loop reloads by each spelling in turn.
        data.connection().load("select * from OperList where F_Name = :name", rows, {{"name", name}});
        // Row 0 becomes the record and the second field is true where newOperator passes false;
        // both password texts stay empty, so a save keeps the stored password unless a test types
        // one.
        return {Record::fromRow(RecordTables::operators(), rows, 0), true, {}, {}, false, {}};
    }

    // The service writes through the same fixture data that rightsOf, storedPassword and auditRows
    // read back.
    OperatorService service{data};
};

}

TEST_F(OperatorRules, ANewOperatorIsStoredWithItsRightsItsHashedPasswordAndAnAuditEntry)
{
    // The name has spaces around it and a quote inside it; the password ends with a space.
    OperatorSaveRequest request = newOperator("  O'Brien ", "secret ", {right("101"), right("201")});
    request.values.set("F_dept", "R&D's");
    request.values.set("F_Mem", "  kept as typed ");
    const SaveOutcome outcome = service.save(request);
    ASSERT_EQ(outcome.result, SaveOutcome::Result::Saved) << outcome.message.toStdString();
    // The key is the name without its outer spaces but with its quote.
    EXPECT_EQ(outcome.key, QVariant("O'Brien")) << "a quote is a letter of the name";
    // The trailing space of the password is part of what was hashed, so only the name is trimmed.
    EXPECT_TRUE(CheckPass("secret ", storedPassword("O'Brien")));
    EXPECT_EQ(rightsOf("O'Brien"), QStringList({right("101"), right("201")}));
    // The department and the memo come back unchanged, the memo with its outer spaces; the query
    // doubles the quote to match the stored name.
    EXPECT_EQ(columnTexts(data.connection(), "select F_dept || '|' || F_Mem from OperList where F_Name = 'O''Brien'"),
              QStringList({"R&D's|  kept as typed "}));

    // One save writes exactly one entry, and a new row has an empty before text.
    const std::vector<AuditRow> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].window, "操作员");
    EXPECT_EQ(audit[0].action, "新增");
    EXPECT_EQ(audit[0].record, "O'Brien");
    EXPECT_EQ(audit[0].before, "");
    // The after text joins the rights with "、" behind "权限：" and only marks the password as
    // changed, never its text.
    EXPECT_TRUE(audit[0].after.contains("权限：" + right("101") + "、" + right("201"))) << audit[0].after.toStdString();
    EXPECT_TRUE(audit[0].after.contains("密码：已更改"));
    EXPECT_FALSE(audit[0].after.contains("secret")) << "no password in the trail";
}

TEST_F(OperatorRules, TheChecksRefuseInTheirOrderAndNameTheControlToGoBackTo)
{
    // bob exists so that "BOB" has a row to collide with.
    addOperator("bob", "pw");
    struct Case {
        const char* what;
        QString name, password, confirmation;
        int restriction;
        QString departments;
        QString message;
        QString column;
    };
    // Each case fails one check while passing or failing later ones: the blank name also has
    // mismatching passwords and restriction 2 with no departments, yet the name message wins. "a"
    // against "a " shows passwords are compared untrimmed, "BOB" against "bob" shows names are
    // compared without case, and departments of only spaces count as none. 51 characters go one
    // past the limit of 50 that the message names.
    const Case cases[] = {
        {"blank name", "   ", "a", "b", 2, "", AdminTexts::kOperatorNameEmpty, "F_Name"},
        {"confirmation", "new", "a", "a ", 0, "", AdminTexts::kConfirmationWrong, OperatorService::kConfirmation},
        {"taken, in another case", "BOB", "", "", 2, "", AdminTexts::kOperatorNameTaken, "F_Name"},
        {"listed departments, none listed", "new", "", "", 2, "  ", AdminTexts::kChooseDepartments, "F_deptQX"},
        {"too wide", QString(51, 'n'), "", "", 0, "", "“用户名称”最多只能输入 50 个字符，请修改后再保存！", "F_Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OperatorSaveRequest request = newOperator(c.name);
        request.password = c.password;
        request.confirmation = c.confirmation;
        request.values.set("F_deptFlag", c.restriction);
        request.values.set("F_deptQX", c.departments);
        // A refusal carries a notice-level message and the column to focus;
        // OperatorService::kConfirmation is returned when the confirmation box is at fault.
        const SaveOutcome outcome = service.save(request);
        EXPECT_EQ(outcome.result, SaveOutcome::Result::Refused);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.messageKind, MessNotice);
        EXPECT_EQ(outcome.column, c.column);
    }
    // After the five refusals only the two earlier operators exist and no entry was written, so a
    // refusal stores nothing.
    EXPECT_EQ(operatorNames(), QStringList({"admin", "bob"}));
    EXPECT_TRUE(auditRows().empty());
}

TEST_F(OperatorRules, ModifyingKeepsTheNameOfItsOwnRowAndThePasswordWhenBothBoxesStayEmpty)
{
    addOperator("bob", "old", {"101"});
    // Both boxes are empty here, so this save must keep "old".
    OperatorSaveRequest request = modifying("bob");
    request.values.set("F_dept", "财务部");
    request.rights = {right("102")};
    ASSERT_EQ(service.save(request).result, SaveOutcome::Result::Saved);
    EXPECT_TRUE(CheckPass("old", storedPassword("bob")));
    EXPECT_EQ(rightsOf("bob"), QStringList({right("102")}));

    // Each step reloads the row, so the request carries what the previous save stored.
    request = modifying("bob");
    request.password = request.confirmation = "new";
    ASSERT_EQ(service.save(request).result, SaveOutcome::Result::Saved);
    EXPECT_TRUE(CheckPass("new", storedPassword("bob")));

    request = modifying("bob");
    // With emptyPassword set, the typed text is ignored and the empty password is what gets
    // hashed.
    request.emptyPassword = true;
    request.password = "ignored";
    ASSERT_EQ(service.save(request).result, SaveOutcome::Result::Saved);
    EXPECT_TRUE(CheckPass("", storedPassword("bob"))) << "the box sets the empty password, whatever was typed";

    const std::vector<AuditRow> audit = auditRows();
    // Three saves give three entries, in save order.
    ASSERT_EQ(audit.size(), 3u);
    // A kept password adds no password line at all to the after text.
    EXPECT_FALSE(audit[0].after.contains("密码：")) << "a kept password is no change";
    EXPECT_TRUE(audit[0].before.contains("部门："));
    EXPECT_TRUE(audit[0].after.contains("部门：财务部"));
    EXPECT_TRUE(audit[1].after.contains("密码：已更改"));
    EXPECT_TRUE(audit[2].after.contains("密码：设为空"));
}

TEST_F(OperatorRules, ARenameMovesTheRightsAndLeavesNoneUnderTheOldName)
{
    addOperator("bob", "pw", {"101", "201"});
    OperatorSaveRequest request = modifying("bob");
    // Changing F_Name on a modification renames the stored row.
    request.values.set("F_Name", "robert");
    request.rights = {right("201"), right("301")};
    ASSERT_EQ(service.save(request).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(rightsOf("robert"), QStringList({right("201"), right("301")}));
    // No rights rows are left under the old name.
    EXPECT_EQ(rightsOf("bob"), QStringList());

    // A new "bob" must not pick up leftover rights rows of the renamed operator.
    ASSERT_EQ(service.save(newOperator("bob")).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(rightsOf("bob"), QStringList()) << "a later operator of the old name starts with no rights";
}

TEST_F(OperatorRules, DeletingRemovesTheRightsTooAndTheAdministratorStays)
{
    addOperator("bob", "pw", {"101", "201"});
    // remove takes the row id rather than the name and reports success as Saved.
    ASSERT_EQ(service.remove(operatorId("bob")).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(operatorNames(), QStringList({"admin"}));
    EXPECT_EQ(rightsOf("bob"), QStringList());
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].action, "删除");
    // The delete entry keeps the removed rights in its before text and has an empty after text.
    EXPECT_TRUE(auditRows()[0].before.contains(right("201")));
    EXPECT_EQ(auditRows()[0].after, "");

    // The administrator row has F_ID 1. It is renamed to each spelling in turn, and each one is
    // refused for removal and for modification, so the protection does not depend on the letter
    // case of the name.
    for (const char* name : {"admin", "Admin", "ADMIN"}) {
        data.connection().execute("update OperList set F_Name = :name where F_ID = 1", {{"name", name}});
        const SaveOutcome outcome = service.remove(1);
        EXPECT_EQ(outcome.result, SaveOutcome::Result::Refused) << name;
        EXPECT_EQ(outcome.message, AdminTexts::kDefaultUserNotDeleted);
        EXPECT_EQ(outcome.messageKind, MessFailure);

        OperatorSaveRequest request = modifying(name);
        request.values.set("F_dept", "x");
        // A refused modification of the administrator returns kDefaultUserNotModified.
        EXPECT_EQ(service.save(request).message, AdminTexts::kDefaultUserNotModified) << name;
    }
    // The row survives under the last spelling it was given.
    EXPECT_EQ(operatorNames(), QStringList({"ADMIN"}));
}

TEST_F(OperatorRules, AFailingWriteStoresNothingAndNoAuditEntry)
{
    addOperator("bob", "pw", {"101"});
    // failOn installs a refusing trigger named refuse_ plus the table name, as the drop below
    // shows. The rename with new rights must write OperLimit, so the save fails after the rename
    // has been attempted.
    failOn("OperLimit");
    OperatorSaveRequest request = modifying("bob");
    request.values.set("F_Name", "robert");
    request.rights = {right("201")};
    SaveOutcome outcome = service.save(request);
    EXPECT_EQ(outcome.result, SaveOutcome::Result::Failed);
    EXPECT_EQ(outcome.message, "保存失败，请检测数据库连接！");
    EXPECT_EQ(outcome.messageKind, MessFailure);
    // Neither the name nor the rights changed, so the row update and the rights writes are undone
    // together.
    EXPECT_EQ(operatorNames(), QStringList({"admin", "bob"}));
    EXPECT_EQ(rightsOf("bob"), QStringList({right("101")}));
    EXPECT_TRUE(auditRows().empty()) << "the entry of a change rolled back is rolled back with it";

    // Dropping the trigger clears the first failure. The second failure is on the audit table, so
    // the change itself could succeed but its entry cannot be written.
    data.connection().execute("drop trigger refuse_OperLimit");
    failOn("t_AuditLog");
    EXPECT_EQ(service.save(request).result, SaveOutcome::Result::Failed);
    // Removal reports its own failure text, which ends with a space.
    EXPECT_EQ(service.remove(operatorId("bob")).message, "删除操作失败，请检查数据连接... ");
    EXPECT_EQ(operatorNames(), QStringList({"admin", "bob"})) << "no change is stored without its entry";
    EXPECT_EQ(rightsOf("bob"), QStringList({right("101")}));
}

TEST_F(OperatorRules, TheListOffersEnabledOperatorsOrAllAndTheRightsComeInRowOrder)
{
    // The fourth argument marks "off" so that listStatement(false) leaves it out and
    // listStatement(true) lists it. Column 1 of the result holds the names.
    addOperator("off", "pw", {}, true);
    EXPECT_EQ(columnTexts(data.connection(), Operators::listStatement(false), {}, 1), QStringList({"admin"}));
    EXPECT_EQ(columnTexts(data.connection(), Operators::listStatement(true), {}, 1), QStringList({"admin", "off"}));
    // Clearing F_flag of the right with code 505 removes it from offeredRights. The count of 38
    // and the first entry, right 101, check the order the Limits rows are offered in.
    data.connection().execute("update Limits set F_flag = 0 where F_code = '505'");
    const QStringList offered = service.offeredRights();
    EXPECT_EQ(offered.size(), 38);
    EXPECT_EQ(offered.first(), right("101"));
    EXPECT_FALSE(offered.contains(right("505"))) << "a right not offered is not listed";
}

// isTicked looks for the department, with its quotes doubled, as plain text anywhere in the list.
// So "A" is found inside "'AB'", either kind of comma may separate names, and "O'Neil" matches
// "'O''Neil'". listOf quotes each name, doubles inner quotes, joins with commas and gives an empty
// string for no names.
TEST(DepartmentList, TicksByTheTextAnywhereInTheListAndBuildsQuotedLists)
{
    struct Case {
        const char* department;
        const char* list;
        bool ticked;
    };
    const Case cases[] = {
        {"AB", "'AB'", true},     {"A", "'AB'", true},  // a name inside another one counts
        {"B", "'A'，'B'", true},  {"C", "'A','B'", false}, {"O'Neil", "'O''Neil'", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DepartmentSelection::isTicked(c.department, c.list), c.ticked) << c.department << " in " << c.list;
    EXPECT_EQ(DepartmentSelection::listOf({"A", "B"}), "'A','B'");
    EXPECT_EQ(DepartmentSelection::listOf({"A"}), "'A'");
    EXPECT_EQ(DepartmentSelection::listOf({}), "");
    EXPECT_EQ(DepartmentSelection::listOf({"O'Neil"}), "'O''Neil'");
}
