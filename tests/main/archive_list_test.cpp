// The archive list found as sets and through the worker, against the rows its
// statement gives.

#include "admin/Session.h"
#include "db/ArchiveSearchIndex.h"
#include "db/Connection.h"
#include "db/ListWorker.h"
#include "archive/ArchivePicker.h"
#include "main/ArchiveList.h"
#include "main/ArchiveListKeys.h"
#include "support/TempProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

namespace {

// Builds 400 archive rows from a fixed seed and checks that the key sets `ArchiveListKeys` plans
// give the same rows, in the same order, as the SQL statement built for the same filter and
// session. Some cases are checked directly and some through `ArchiveList` on threaded or inline
// workers. The fixture keeps one connection open for every test. `statementKeys` reorders any
// statement with a full tie-break so both sides are compared deterministically. Each worker test
// installs a `ListWorkersSeam` and resets it to null at the end.
const QStringList kDepartments = {"财务部", "办公室", "技术研发部"};
const QStringList kPlaces = {"一号库房", "二号库房"};
// The third class starts with the first one's text but is not below it, so a plain prefix match
// would wrongly include it.
const QStringList kClasses = {"\\\\合同", "\\\\合同\\采购", "\\\\合同A", "\\\\文书"};
// Mixed case, a hyphen and an apostrophe give the name searches case, punctuation and quoting to
// get right.
const QStringList kNames = {"采购合同", "年度报告", "合同附件", "Contract 2026", "contract-b", "会议纪要", "O'Neil 合同"};

class ArchiveListKeysTest : public ::testing::Test {
protected:
    ArchiveListKeysTest()
    {
        EXPECT_TRUE(connection.open(program.databaseFile()));
        // A fixed seed makes the 400 rows the same on every run.
        std::mt19937 random(7);
        // One transaction around all 400 inserts, committed at the end of the constructor.
        Transaction transaction(connection);
        for (int i = 0; i < 400; ++i) {
            // Rows whose index is divisible by 3 get a "ws-" code and the rest get "HT-", e.g. i=0
            // gives "ws-NNN" and i=1 gives "HT-NNN". The number is 100 to 999, so codes repeat
            // across rows.
            const QString code = QStringLiteral("%1-%2").arg(i % 3 ? "HT" : "ws").arg(random() % 900 + 100);
            // F_mainID runs from 1 to 400, so its total over all rows is 400*401/2 = 80200. About
            // one row in four gets an empty memo, which happens when random() % 4 is zero.
            connection.execute("insert into t_Files(F_code,F_name,F_GDdept,F_CFaddress,F_DAtype,F_memo1,F_mainID) "
                               "values(:code,:name,:dept,:place,:type,:memo,:id)",
                               {{"code", code},
                                {"name", kNames[random() % kNames.size()]},
                                {"dept", kDepartments[random() % kDepartments.size()]},
                                {"place", kPlaces[random() % kPlaces.size()]},
                                {"type", kClasses[random() % kClasses.size()]},
                                {"memo", random() % 4 ? QString("原件一份") : QString()},
                                {"id", i + 1}});
        }
        transaction.commit();
    }

    // The rows of the statement by its order, the sort keys first, equal codes by key.
    std::vector<quint32> statementKeys(const QString& statement, const QString& sortKeys = {})
    {
        // Cuts the statement at its last " order by" and appends the sort keys, then F_code,F_ID,
        // so equal codes fall back to key order. For example, "... order by f_code" with "f_name
        // DESC," becomes "... order by f_name DESC,F_code,F_ID". If there is no " order by",
        // left(-1) keeps the whole statement.
        const QString ordered = statement.left(statement.lastIndexOf(" order by")) + " order by " + sortKeys + "F_code,F_ID";
        return connection.keys("select F_ID from (" + ordered + ")");
    }

    TempProgram program;
    Connection connection;
};

TEST_F(ArchiveListKeysTest, SetsGiveTheRowsOfTheStatementInItsOrder)
{
    struct Case {
        const char* title;
        ArchiveListFilter filter;
        // Copied into `Session::restrictionMode`; the cases use 0, 1 and 2.
        int mode;
        // Either empty or one or more "column direction," pairs, each ending in a comma so
        // F_code,F_ID can follow.
        QString sortKeys;
    };
    auto filter = [](SearchField field, QString value, QString classPath, bool hasItem, ItemType type, QString item) {
        ArchiveListFilter f;
        f.searchField = field;
        f.searchValue = value;
        f.classPath = classPath;
        f.hasItem = hasItem;
        f.itemType = type;
        f.itemText = item;
        return f;
    };
    const Case cases[] = {
        {"everything", {}, 0, {}},
        {"own department", {}, 1, {}},
        {"listed departments", {}, 2, {}},
        {"name, 2 characters", filter(SearchField::Name, "合同", {}, false, {}, {}), 0, {}},
        {"name, mixed case", filter(SearchField::Name, " CONTRACT ", {}, false, {}, {}), 0, {}},
        {"code, 1 character", filter(SearchField::Code, "w", {}, false, {}, {}), 1, {}},
        {"empty value", filter(SearchField::Remarks, "", {}, false, {}, {}), 0, {}},
        {"quote", filter(SearchField::Name, "o'n", {}, false, {}, {}), 0, {}},
        {"class and below, not its sibling", filter(SearchField::None, {}, "\\\\合同", false, {}, {}), 0, {}},
        {"item", filter(SearchField::None, {}, {}, true, ItemType::StoragePlace, "二号库房"), 2, {}},
        {"all together", filter(SearchField::Name, "合同", "\\\\合同", true, ItemType::Department, "财务部"), 0, {}},
        {"sorted by name, descending", filter(SearchField::Name, "合同", {}, false, {}, {}), 0, "f_name DESC,"},
        {"sorted by two keys", {}, 1, "F_GDdept ASC,f_name DESC,"},
    };
    ArchiveListKeys planner;
    for (const Case& c : cases) {
        // A fresh session per case. The department and the quoted department list only matter for
        // modes 1 and 2.
        Session restriction;
        restriction.restrictionMode = c.mode;
        restriction.department = "财务部";
        restriction.departmentList = "'办公室','财务部'";
        const ArchiveListQuery query{c.filter, restriction};
        std::vector<quint32> first;
        // The callback stores the first batch of keys, here at most 5, which the planner hands
        // over before the full result.
        const auto keys = planner.find(connection, query, c.sortKeys, nullptr, [&](const auto& k) { first = k; }, 5);
        const auto expected = statementKeys(ArchiveListStatement::build(c.filter, restriction), c.sortKeys);
        EXPECT_EQ(keys, expected) << c.title;
        // The first batch must be the head of the full order, or the whole list when it has fewer
        // than 5 rows.
        EXPECT_EQ(first, std::vector<quint32>(expected.begin(), expected.begin() + std::min<size_t>(5, expected.size())))
            << c.title;
    }
}

TEST_F(ArchiveListKeysTest, AChangeOfTheDatabaseIsSeenByTheNextQuery)
{
    ArchiveListKeys planner;
    // An empty filter and a default session, so every row is listed.
    const ArchiveListQuery query{{}, Session{}};
    const size_t before = planner.find(connection, query, {}, nullptr, [](const auto&) {}, 5).size();
    // A second connection writes the row, so the planner must query the database again rather than
    // reuse its earlier set.
    Connection writer;
    ASSERT_TRUE(writer.open(program.databaseFile()));
    writer.execute("insert into t_Files(F_code,F_name) values('000','新')");
    const auto after = planner.find(connection, query, {}, nullptr, [](const auto&) {}, 5);
    EXPECT_EQ(after.size(), before + 1);
}

// On its worker: the first rows come before the count, a newer query drops
// an older one's results, and the rows are read by key on the window's connection.
TEST_F(ArchiveListKeysTest, OnTheWorkerANewerQueryWinsAndTheRowsAreReadByKey)
{
    // Threaded workers make the opens below run asynchronously. The block scope destroys the list
    // before the seam is reset.
    ListWorkersSeam::install(std::make_unique<ThreadedListWorkers>());
    {
        ArchiveList list(connection);
        QSignalSpy opened(&list, &ArchiveList::opened);
        ArchiveListFilter byName;
        byName.searchField = SearchField::Name;
        byName.searchValue = "年度";
        list.open(ArchiveListQuery{{}, Session{}});
        // A second open right after the first; only this one's results may reach the list.
        list.open(ArchiveListQuery{byName, Session{}});
        ASSERT_TRUE(list.waitUntilOpened(10000));
        // Delivers any queued `opened` signals before they are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened.count(), 1) << "the first query's results were dropped";
        const auto expected = statementKeys(ArchiveListStatement::build(byName, Session{}));
        ASSERT_EQ(list.keys(), expected);
        const int name = list.fieldIndex("F_name");
        for (int row = 0; row < list.recordCount(); ++row)
            EXPECT_EQ(list.text(row, name), QStringLiteral("年度报告"));
        // Locates the row of the last expected key by its F_mainID, which must move the current
        // row to the end.
        EXPECT_TRUE(list.locate("F_mainID", connection.scalar("select F_mainID from t_Files where F_ID = :id", {{"id", expected.back()}})));
        EXPECT_EQ(list.currentRow(), list.recordCount() - 1);
    }
    ListWorkersSeam::install(nullptr);
}

// A footer's total is added up on a worker of its own: the window gets
// nothing at first, then the total of exactly the listed rows.
TEST_F(ArchiveListKeysTest, TotalsAreAddedUpOnTheWorkerAndAnnounced)
{
    ListWorkersSeam::install(std::make_unique<ThreadedListWorkers>());
    {
        ArchiveList list(connection);
        ArchiveListFilter byName;
        byName.searchField = SearchField::Name;
        byName.searchValue = "合同";
        list.open(ArchiveListQuery{byName, Session{}});
        ASSERT_TRUE(list.waitUntilOpened(10000));
        QCoreApplication::processEvents();
        // The spy is made only after the list has opened, so it sees only the sums announcement.
        QSignalSpy announced(&list, &RowSet::sumsChanged);
        const int column = list.fieldIndex("F_mainID");
        // Right after opening no total has been worked out yet, so `sum` returns an empty optional
        // rather than blocking.
        EXPECT_FALSE(list.sum(column).has_value()) << "the window never waits for a total";
        ASSERT_TRUE(announced.wait(10000));
        const double expected = connection
                                    .scalar("select total(F_mainID) from (" + ArchiveListStatement::build(byName, Session{}) + ")")
                                    .toDouble();
        ASSERT_TRUE(list.sum(column).has_value());
        EXPECT_DOUBLE_EQ(*list.sum(column), expected);
        // The filtered total must stay below 80200, the total over all 400 rows.
        EXPECT_LT(expected, 400 * 401 / 2) << "only the listed rows count";
    }
    ListWorkersSeam::install(nullptr);
}

TEST_F(ArchiveListKeysTest, AStatementThatFailsClosesTheListAndSaysSo)
{
    // Inline workers run the query synchronously, so the failure is counted without waiting.
    ListWorkersSeam::install(std::make_unique<InlineListWorkers>());
    ArchiveList list(connection);
    QSignalSpy failed(&list, &ArchiveList::failed);
    // The test expects this statement to fail when it runs.
    list.open(QStringLiteral("select * from t_Files where F_nothing = 1 order by F_code"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(list.isActive());
    EXPECT_EQ(list.recordCount(), 0);
    ListWorkersSeam::install(nullptr);
}

}

TEST_F(ArchiveListKeysTest, ThePickersSetsGiveTheRowsOfItsStatement)
{
    struct Case {
        const char* title;
        ArchivePickFilter filter;
    };
    // Item and type are optional. Leaving the type out means a storage place.
    auto filter = [](QString code, QString name, QString content, std::optional<QString> item = {},
                     ItemType type = ItemType::StoragePlace) {
        ArchivePickFilter f;
        f.code = code;
        f.name = name;
        f.content = content;
        f.item = item;
        f.itemType = type;
        return f;
    };
    const Case cases[] = {
        {"everything, by code", {}},
        {"name", filter({}, " 合同 ", {})},
        {"code and name", filter("HT", "contract", {})},
        {"remarks", filter({}, {}, "原件")},
        {"a place and a name", filter({}, "合同", {}, QString("二号库房"))},
        {"a department", filter({}, {}, {}, QString("财务部"), ItemType::Department)},
        {"a quote and a wildcard are plain text", filter({}, "o'n", {})},
        {"a percent sign finds nothing", filter("%", {}, {})},
    };
    ArchiveListKeys planner;
    for (const Case& c : cases) {
        // The set plan from `ArchivePicker::sets` goes through the same planner as the archive
        // list.
        const auto keys = planner.find(connection, ArchivePicker::sets(c.filter), {}, nullptr, [](const auto&) {}, 5);
        EXPECT_EQ(keys, statementKeys(ArchivePicker::statement(c.filter))) << c.title;
    }
    // Pins the exact text: the name condition comes before the code, both escape with '!', the
    // padded name " B " is trimmed to B, and the order is by f_code.
    EXPECT_EQ(ArchivePicker::statement(filter("A", " B ", {}, QString("一号库房"))),
              "select * from t_Files where (1=1) and F_name Like '%B%' escape '!' and F_code Like '%A%' escape '!' "
              "and F_CFaddress = '一号库房' order by f_code");
}
