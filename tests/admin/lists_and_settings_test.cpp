/*
 * Tests the coded lists, company information and system settings services against the fixture's
 * database, with the session operator set so that audit entries carry a name. A coded-list save
 * stores added and changed names under the page's type and writes one audit entry only when
 * something changed. A company save trims texts, keeps one SysInfo row and updates the session
 * name. A settings save writes at most fifteen KeyValue rows in order. Each save checks column
 * lengths first and is expected to be all-or-nothing: a trigger made by failOn fails one
 * statement, and the tests then check that the tables, the audit trail, the session and config.ini
 * are as before.
 */
#include "AdminData.h"

#include "admin/AdminTexts.h"
#include "admin/CodeListService.h"
#include "admin/CompanyInfoService.h"
#include "admin/SystemSettingsService.h"

namespace {

class AdminRecords : public AdminDataTest {
protected:
    AdminRecords() { Session::current().operatorName = "admin"; }

    QStringList codes(const QString& type)
    {
        // The names stored under one type, in insertion order.
        return columnTexts(data.connection(), "select F_name from t_code where F_type = :type order by F_ID", {{"type", type}});
    }
    qint64 codeId(const QString& name)
    {
        return data.connection().scalar("select F_ID from t_code where F_name = :name", {{"name", name}}).toLongLong();
    }
    // Sets every edited column to an empty text first, so columns a test does not name are saved
    // empty and appear in the audit texts with no value.
    Record company(std::initializer_list<std::pair<const char*, QString>> values)
    {
        Record record(RecordTables::companyInfo());
        for (const QString& column : CompanyInfo::editedColumns())
            record.set(column, QString());
        for (const auto& [column, value] : values)
            record.set(QString::fromLatin1(column), value);
        return record;
    }
    QStringList systemValues() { return columnTexts(data.connection(), "select F_Value from KeyValue order by F_ID"); }
    // Eleven captions, prefix1 to prefix11, and decimals 3, 4 and 5; a save writes these as
    // KeyValue rows 1–11 and 12–14.
    SystemSettings settingsWithCaptions(const QString& prefix)
    {
        SystemSettings settings = SystemSettingsService::current();
        settings.captions.clear();
        for (int n = 1; n <= 11; ++n)
            settings.captions << prefix + QString::number(n);
        settings.decimals = {3, 4, 5};
        return settings;
    }

    // Index 3 of the page list, the department page whose type is gddept.
    const CodeListPage& departments = CodeListService::pages()[3];
};

}

// ---------------------------------------------------------------- coded lists

TEST_F(AdminRecords, TheSixListsComeInPageOrderWithTheirCaptions)
{
    QStringList pages;
    for (const CodeListPage& page : CodeListService::pages())
        pages << page.pageName() + "=" + page.caption;
    EXPECT_EQ(pages, QStringList({"tempname= 员    工 ", "tbmjibie= 保密级别 ", "tcfaddress= 存放地点 ", "tgddept= 部    门 ",
                                  "tawoketime= 提醒时间 ", "ttxcaption= 提醒主题 "}));
    // The page's type is embedded in the statement text as a quoted literal.
    EXPECT_EQ(CodeListService::pageStatement("gddept"), "Select * From t_code where F_type = 'gddept' ");
}

TEST_F(AdminRecords, SavingWritesTheAddedAndChangedNamesWithThePagesType)
{
    addCode(data.connection(), "gddept", "财务部");
    addCode(data.connection(), "gddept", "人事部");
    CodeListService service(data);
    // Each row holds an id, the name now and the name when loaded; an id of 0 marks a row added in
    // the grid.
    const QVector<CodeListRow> rows = {
        {codeId("财务部"), "财务处", "财务部"}, {codeId("人事部"), "人事部", "人事部"},
        {0, " 办公室 ", {}},                  {0, "办公室", {}},
        {0, "", {}},  // a row added and left empty
    };
    ASSERT_EQ(service.save(departments, rows).result, SaveOutcome::Result::Saved);
    // Surrounding blanks are kept and two equal names are both stored, while the empty added row
    // is dropped. For example, 财务部 becomes 财务处, 人事部 stays, and two 办公室 rows are added.
    EXPECT_EQ(codes("gddept"), QStringList({"财务处", "人事部", " 办公室 ", "办公室"})) << "blanks kept, equal names both";

    const std::vector<AuditRow> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u) << "one entry per save";
    EXPECT_EQ(audit[0].window, "选项设置...");
    EXPECT_EQ(audit[0].action, "保存");
    EXPECT_EQ(audit[0].record, "部    门");
    // before holds only the old names of changed rows, and after holds the new names of changed
    // and added rows, one per line.
    EXPECT_EQ(audit[0].before, "财务部");
    EXPECT_EQ(audit[0].after, "财务处\n 办公室 \n办公室");

    ASSERT_EQ(service.save(departments, {{codeId("人事部"), "人事部", "人事部"}}).result, SaveOutcome::Result::Saved);
    // Saving the unchanged row again leaves the audit count at one.
    EXPECT_EQ(auditRows().size(), 1u) << "nothing changed, nothing written";
}

TEST_F(AdminRecords, ACodedListSaveIsAllOrNothing)
{
    addCode(data.connection(), "gddept", "财务部");
    CodeListService service(data);
    // 256 characters exceed the 255 the name column allows, and the message names that column.
    const SaveOutcome tooWide = service.save(departments, {{0, QString(256, 'x'), {}}});
    EXPECT_EQ(tooWide.message, "“名称”最多只能输入 255 个字符，请修改后再保存！");

    // Updates fail, so saving the changed row fails. The 办公室 row sent in the same save must not
    // stay either, and no audit entry is written.
    failOn("t_code", "before update");
    const SaveOutcome failed = service.save(departments, {{0, "办公室", {}}, {codeId("财务部"), "财务处", "财务部"}});
    EXPECT_EQ(failed.result, SaveOutcome::Result::Failed);
    EXPECT_EQ(failed.message, DataMessages::kSaveFailed);
    EXPECT_EQ(codes("gddept"), QStringList({"财务部"}));
    EXPECT_TRUE(auditRows().empty());

    // Removing a name deletes its row and records an audit entry whose before text holds the name.
    ASSERT_EQ(service.remove(departments, codeId("财务部"), "财务部").result, SaveOutcome::Result::Saved);
    EXPECT_EQ(codes("gddept"), QStringList());
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].action, "删除");
    EXPECT_EQ(auditRows()[0].before, "财务部");
}

// ---------------------------------------------------------------- company

TEST(MailAddress, TheAddressTestAcceptsAndRejects)
{
    struct Case {
        const char* address;
        bool valid;
    };
    // The cases show that the part after the last full stop needs more than two letters, and that
    // doubled full stops, spaces, non-ASCII letters, a missing part before @, a missing @ or a
    // missing full stop are all refused.
    const Case cases[] = {
        {"a@bc.def", true},         {"first.last-1_x@mail.example.com", true},
        {"a@bc.de", false},         // two letters after the full stop
        {"@bc.def", false},         {"a@b..cdef", false}, {"a..b@cd.efg", false},
        {"a b@cd.efg", false},      {"张@cd.efg", false}, {"a@cdefg", false}, {"abc.def", false},
        {"a@b.c", false},           {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompanyInfo::isMailAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
    EXPECT_EQ(CompanyInfo::mailTarget("a@bc.def"), "mailto:a@bc.def?subject");
}

TEST(HomePage, TheWebSchemeIsPutInFrontUnlessTheTextNamesIt)
{
    // The text is trimmed before the scheme is checked. A scheme in any letter case counts, and a
    // blank text gives an empty target.
    EXPECT_EQ(CompanyInfo::homePageTarget(" www.example.com "), "http://www.example.com");
    EXPECT_EQ(CompanyInfo::homePageTarget("http://www.example.com/a"), "http://www.example.com/a");
    EXPECT_EQ(CompanyInfo::homePageTarget("HTTPS://example.com"), "HTTPS://example.com");
    EXPECT_EQ(CompanyInfo::homePageTarget("   "), "");
}

TEST_F(AdminRecords, TheCompanyIsSavedTrimmedWithQuotesAndTheSessionFollows)
{
    CompanyInfoService service(data);
    // The name carries a quote and surrounding blanks, to check that the value is stored as given
    // but trimmed.
    const SaveOutcome outcome = service.save(company({{"F_Code", " O'Brien & Sons "}, {"F_Email", "a@bc.def"}, {"F_Mem", "简介\n第二行"}}));
    ASSERT_EQ(outcome.result, SaveOutcome::Result::Saved) << outcome.message.toStdString();
    EXPECT_EQ(Session::current().companyName, "O'Brien & Sons");
    const Record stored = service.load();
    EXPECT_EQ(stored.text("F_Code"), "O'Brien & Sons");
    EXPECT_EQ(stored.text("F_Email"), "a@bc.def");
    EXPECT_EQ(stored.text("F_Mem"), "简介\n第二行");
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].window, "公司信息");
    EXPECT_TRUE(auditRows()[0].before.startsWith("公司名称：\n"));
    EXPECT_TRUE(auditRows()[0].after.startsWith("公司名称：O'Brien & Sons\n"));

    ASSERT_EQ(service.save(company({})).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(Session::current().companyName, "") << "an empty company name is stored as such";
    // The second save still leaves one SysInfo row.
    EXPECT_EQ(data.connection().scalar("select count(*) from SysInfo").toInt(), 1);
}

TEST_F(AdminRecords, ACompanySaveThatFailsChangesNothingAndSaysSo)
{
    CompanyInfoService service(data);
    Session::current().companyName = "before";
    // 51 characters are one over the column's 50. The outcome also names the column.
    const SaveOutcome tooWide = service.save(company({{"F_Manager", QString(51, 'm')}}));
    EXPECT_EQ(tooWide.message, "“负责人”最多只能输入 50 个字符，请修改后再保存！");
    EXPECT_EQ(tooWide.column, "F_Manager");

    // Here the audit write fails; the company change that goes with it must be undone and the
    // session name left as it was.
    failOn("t_AuditLog");
    const SaveOutcome failed = service.save(company({{"F_Code", "新公司"}}));
    EXPECT_EQ(failed.result, SaveOutcome::Result::Failed);
    EXPECT_EQ(failed.message, "保存失败，请检测数据库连接！");
    EXPECT_EQ(failed.messageKind, MessFailure);
    EXPECT_EQ(service.load().text("F_Code"), "");
    EXPECT_EQ(Session::current().companyName, "before");
}

TEST_F(AdminRecords, WithoutTheCompanyRowTheSaveWritesOne)
{
    // With the table empty, the save inserts the row instead of updating it.
    data.connection().execute("delete from SysInfo");
    ASSERT_EQ(CompanyInfoService(data).save(company({{"F_Code", "甲公司"}})).result, SaveOutcome::Result::Saved);
    EXPECT_EQ(columnTexts(data.connection(), "select F_Code from SysInfo"), QStringList({"甲公司"}));
}

// ---------------------------------------------------------------- settings

TEST_F(AdminRecords, TheSettingsWriteTheFirstFifteenRowsInOrder)
{
    struct Case {
        int rows;
        int written;
    };
    // Fourteen rows are all overwritten and fifteen rows likewise. With twenty rows only the first
    // fifteen change, and rows 16–20 keep their old values.
    for (const Case c : {Case{14, 14}, Case{15, 15}, Case{20, 15}}) {
        SCOPED_TRACE(c.rows);
        data.connection().execute("delete from KeyValue");
        for (int n = 1; n <= c.rows; ++n)
            data.connection().execute("insert into KeyValue(F_Value) values(:v)", {{"v", "old" + QString::number(n)}});
        // The fifteenth value does not come from SystemSettings; the save takes it from the
        // session.
        Session::current().systemValues[14] = "fifteen";
        ASSERT_EQ(SystemSettingsService(data).save(settingsWithCaptions("项")).result, SaveOutcome::Result::Saved);
        QStringList expected;
        for (int n = 1; n <= 11; ++n)
            expected << "项" + QString::number(n);
        expected << "3" << "4" << "5" << "fifteen";
        // Only the first c.written expected values apply; every row past them keeps its old value.
        expected = expected.mid(0, c.written);
        for (int n = c.written + 1; n <= c.rows; ++n)
            expected << "old" + QString::number(n);
        EXPECT_EQ(systemValues(), expected);
    }
}

TEST_F(AdminRecords, TheSessionAndTheSettingsFileTakeTheValuesOnlyOnceStored)
{
    SystemSettings settings = settingsWithCaptions("名称");
    settings.inputMethod = "fcitx";
    settings.automaticCode = true;
    // With updates to KeyValue refused, the save fails, and neither the session nor config.ini may
    // take the new values.
    failOn("KeyValue", "before update");
    EXPECT_EQ(SystemSettingsService(data).save(settings).message, DataMessages::kSaveFailed);
    EXPECT_EQ(Session::current().systemValue(1), "");
    EXPECT_FALSE(Session::current().autoArchiveCode);
    EXPECT_EQ(IniSettings(program.file("config.ini")).readString("sys", "bZDDAcode"), "");

    data.connection().execute("drop trigger refuse_KeyValue");
    ASSERT_EQ(SystemSettingsService(data).save(settings).result, SaveOutcome::Result::Saved);
    // The first caption is the first system value, and the first decimal is the twelfth.
    EXPECT_EQ(Session::current().systemValue(1), "名称1");
    EXPECT_EQ(Session::current().systemValue(12), "3");
    EXPECT_EQ(Session::current().inputMethod, "fcitx");
    EXPECT_TRUE(Session::current().autoArchiveCode);
    const IniSettings ini(program.file("config.ini"));
    // The input method is written under Config/CurImeName, and automatic codes under
    // sys/bZDDAcode.
    EXPECT_EQ(ini.readString("Config", "CurImeName"), "fcitx");
    EXPECT_TRUE(ini.readBool("sys", "bZDDAcode"));
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].window, "自定义设置");
    // The audit texts number each value; before holds the captions of the fresh database and after
    // the saved ones.
    EXPECT_TRUE(auditRows()[0].before.contains("1：字符项一"));
    EXPECT_TRUE(auditRows()[0].after.contains("1：名称1\n"));
    EXPECT_TRUE(auditRows()[0].after.contains("自动生成档案编号：是"));
}
