// The search through the full-text index finds exactly the archives that the
// list's like statement finds, over a demo database with Chinese and ASCII
// texts and values holding wildcards, quotes, backslashes and characters
// outside the Basic Multilingual Plane; and so do its combinations with the
// class, item and department filters.
#include "support/SearchIndexCheck.h"

#include "admin/Session.h"
#include "archive/ArchiveFilterSets.h"
#include "db/ArchiveSearch.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/IdCollector.h"
#include "db/SqliteEngine.h"
#include "demo/DemoDatabase.h"
#include "main/ArchiveListStatement.h"
#include "support/Scripted.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

namespace {

using Ids = std::vector<qint64>;
using SearchIndexCheck::kColumns;
using SearchIndexCheck::likeIds;

// Size of the shared demo database. The random query pieces are cut from its rows, and the first
// test needs at least half of its queries to find something.
constexpr int kArchives = 3000;

// Gives the column's stored name. values() selects by it, and failure messages print it.
const char* nameOf(ArchiveTextColumn column)
{
    return ArchiveSearchIndex::columnOf(column);
}

// Values the demo does not make: case outside ASCII, which like does not fold
// but Unicode-aware folding would; a NUL inside a text, where like stops
// reading; the index's own end mark; null, empty and blob values.
const char* const kOddValues[] = {
    "Ärger ÄRGER ärger",
    "ΣΊΣΥΦΟΣ σίσυφος",
    "\u212A kelvin sign",
    "𠮷",
    "𠮷𠮷 Ab",
    "ab",
    "A",
    " leading and trailing blanks ",
    "100%_done!'\\\"",
    "tab\there",
    "end mark \x01 inside",
};

// Every test of this fixture shares one database, built once per suite. Each test opens its own
// connection to it in SetUp. The index-less test works on a copy so that the shared file keeps its
// index.
class SearchEquivalence : public ::testing::Test {
protected:
    // ASSERT_TRUE in this static void function only returns from it. A failed creation or open
    // therefore skips the odd rows, and the tests then fail on their own opens or checks.
    static void SetUpTestSuite()
    {
        // The directory is created on the heap here and deleted in TearDownTestSuite, so the
        // database inside it outlives every test of the suite.
        s_dir = new QTemporaryDir;
        s_file = QDir(s_dir->path()).filePath(QStringLiteral("Dossara.mdb"));
        ScriptedSeams seams;
        DemoOptions options;
        // The size is set explicitly and media is left out, so the data depends only on these
        // options and the queries' random pieces.
        options.archives = kArchives;
        options.archivesWithMedia = 0;
        QString reason;
        ASSERT_TRUE(DemoDatabase::create(s_file, options, &reason)) << reason.toStdString();
        // This short-lived connection only writes the odd rows; it closes at the end of the scope,
        // before any test opens its own.
        Connection connection;
        ASSERT_TRUE(connection.open(s_file, &reason));
        addOddArchives(connection);
    }

    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    // Through the triggers, as any client would write them.
    static void addOddArchives(Connection& connection)
    {
        // n makes each odd row's code distinct. The code is "ODD-<n> " followed by the value, so
        // the code column also carries every odd value.
        int n = 0;
        for (const char* value : kOddValues) {
            const QString text = QString::fromUtf8(value);
            // Each value goes into the name and, doubled, into the memo (for example "ab" becomes
            // "abab"). The row also gets a class path of two backslashes and 文书档案, and the
            // department 办公室. With these, the class and department filters of the combined test
            // can reach the odd rows.
            connection.execute(QStringLiteral("insert into t_Files (F_code, F_name, F_memo1, F_DAtype, F_GDdept) "
                                              "values (:code, :name, :memo, '\\\\文书档案', '办公室')"),
                               {{QStringLiteral("code"), QStringLiteral("ODD-%1 ").arg(++n) + text},
                                {QStringLiteral("name"), text},
                                {QStringLiteral("memo"), text + text}});
        }
        // char(0) builds texts with a NUL inside, which a C string in kOddValues could not carry.
        // like stops reading at that NUL, and the search must agree.
        connection.execute(QStringLiteral("insert into t_Files (F_code, F_name, F_memo1) values "
                                          "('ODD-NUL', 'before' || char(0) || 'after', 'x' || char(0) || 'y')"));
        // A row of nulls and a row of empty strings. Every search, including the empty query, must
        // treat them as like does.
        connection.execute(QStringLiteral("insert into t_Files (F_code, F_name, F_memo1) values (null, null, null)"));
        connection.execute(QStringLiteral("insert into t_Files (F_code, F_name, F_memo1) values ('', '', '')"));
        // These values are stored as blobs, not texts. values() leaves them out through its typeof
        // filter, but the search must still agree with like on them.
        connection.execute(QStringLiteral("insert into t_Files (F_code, F_name, F_memo1) values "
                                          "(x'4F44442D424C4F42', x'616263', x'')"));
    }

    void SetUp() override
    {
        QString reason;
        // Each test gets a fresh connection, so progress handlers and interrupts set by one test
        // stay on that test's connection.
        ASSERT_TRUE(m_connection.open(s_file, &reason)) << reason.toStdString();
    }

    // Returns every text value of the column in row order. Nulls and blobs fail the typeof test,
    // so queries() never cuts pieces from them.
    QStringList values(ArchiveTextColumn column)
    {
        DataSet rows;
        m_connection.load(QStringLiteral("select %1 from t_Files where typeof(%1) = 'text' order by F_ID")
                              .arg(QLatin1String(nameOf(column))),
                          rows);
        QStringList all;
        for (int r = 0; r < rows.recordCount(); ++r)
            all << rows.text(r, 0);
        return all;
    }

    // Pieces of stored values (1 to 6 characters, counted as like counts
    // them), ASCII letters in random case, and the pieces that matter by hand.
    QStringList queries(ArchiveTextColumn column, int count)
    {
        const QStringList stored = values(column);
        // The seed depends only on the column, so every run draws the same pieces for a column and
        // a failure can be repeated. Columns with different enum values get different seeds.
        std::mt19937 random(static_cast<unsigned>(column) + 12);
        // Fixed pieces come first and always run. They cover the empty query, like's wildcards and
        // quotes, backslashes, the index's end mark, characters needing surrogate pairs, and case
        // that like folds or does not fold.
        QStringList all = {
            "",        "%",     "_",       "'",         "\\",       "!",        " ",      "  ",     "%%",
            "100%",    "_2019", "n_",      "O'N",       "o'neil",   "D:\\",     "\\扫描", "待归档!", "!。",
            "𠮷",      "𠮷祥",  "𠮷𠮷",    "𠮷祥物业",  "ä",        "Ä",        "ärger",  "σ",      "Σ",
            "k",       "K",     "\u212A",  "kelvin",    "after",    "before",   "ab",     "AB",     "a",
            "\x01",    "e\x01", "nonesuch", "档案管理学", "档",      "案",       "档案",   "pdf/a",  "PDF/A",
            "note_a.", "scan_", "ws03",    "Ws03-",     "-20",      "20",       "0",      "\t",     "\"",
        };
        // This needs at least one text value in the column, since the draw below takes its modulus
        // by the number of stored values.
        while (all.size() < count) {
            // Cutting in UCS-4 counts code points, as like counts characters, so a piece never
            // splits a surrogate pair.
            const QList<uint> text = stored[static_cast<int>(random() % stored.size())].toUcs4();
            if (text.isEmpty())
                continue;
            // The length is 1 to 6, capped at the value's length. A drawn 5 on a value of 4 code
            // points gives 4.
            const int length = std::min<int>(static_cast<int>(text.size()), 1 + static_cast<int>(random() % 6));
            // The start lets the piece fit. A value of 10 code points with a length of 3 gives
            // starts 0 to 7.
            const int from = static_cast<int>(random() % (text.size() - length + 1));
            QString piece = QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData() + from), length);
            if (piece.contains(QChar(0)))
                continue; // cannot be typed, and ends the statement's text
            // Only ASCII letters have their case flipped, each with even odds. like folds ASCII
            // case, so these pieces still find their rows and the index must fold the same way.
            for (QChar& c : piece) {
                if (c.unicode() < 128 && c.isLetter() && random() % 2)
                    c = c.isUpper() ? c.toLower() : c.toUpper();
            }
            all << piece;
        }
        return all;
    }

    static QTemporaryDir* s_dir;
    static QString s_file;
    Connection m_connection;
};

QTemporaryDir* SearchEquivalence::s_dir = nullptr;
QString SearchEquivalence::s_file;

// Loads the statement and collects its F_ID column, which the statement must select under that
// name. The ids are sorted, so the comparison does not depend on the statement's row order.
Ids rowsOf(Connection& connection, const QString& statement)
{
    DataSet rows;
    connection.load(statement, rows);
    Ids ids;
    const int id = rows.fieldIndex("F_ID");
    for (int r = 0; r < rows.recordCount(); ++r)
        ids.push_back(rows.intValue(r, id));
    std::sort(ids.begin(), ids.end());
    return ids;
}

}

TEST_F(SearchEquivalence, EveryQueryFindsWhatTheLikeStatementFinds)
{
    // The index is first checked as current and free of problems, so a later mismatch points at
    // the search and not at a stale index.
    ASSERT_TRUE(ArchiveSearchIndex::isCurrent(m_connection));
    EXPECT_EQ(SearchIndexCheck::problems(m_connection), "");
    int compared = 0, nonEmpty = 0;
    for (const ArchiveTextColumn column : kColumns) {
        for (const QString& query : queries(column, 250)) {
            // like's answer is the reference. The search must return the same ids in the same
            // order for every column and query.
            const Ids expected = likeIds(m_connection, column, query);
            EXPECT_EQ(ArchiveSearch::idsContaining(m_connection, column, query), expected)
                << nameOf(column) << " contains \"" << query.toStdString() << "\"";
            ++compared;
            // This counts the queries where like found a row. The check below demands at least
            // half, so the test cannot pass on empty sets alone.
            nonEmpty += !expected.empty();
        }
    }
    // 750 is three columns of 250 queries each.
    EXPECT_GE(compared, 750);
    EXPECT_GE(nonEmpty, compared / 2) << "most queries find something";
}

TEST_F(SearchEquivalence, TheDemoHoldsTheTextsTheQueriesAreAbout)
{
    // like folds ASCII case, so "SCAN_" and "NOTE_a" also count the rows written in lower case.
    const auto found = [&](ArchiveTextColumn column, const char* piece) {
        return likeIds(m_connection, column, QString::fromUtf8(piece)).size();
    };
    EXPECT_GT(found(ArchiveTextColumn::Remarks, "100%"), 10u);
    EXPECT_GT(found(ArchiveTextColumn::Remarks, "SCAN_"), 10u);
    // The C++ literal holds one backslash on each side of 扫描.
    EXPECT_GT(found(ArchiveTextColumn::Remarks, "\\扫描\\"), 10u);
    EXPECT_GT(found(ArchiveTextColumn::Remarks, "NOTE_a"), 10u);
    EXPECT_GT(found(ArchiveTextColumn::Name, "O'Neil"), 0u);
    EXPECT_GT(found(ArchiveTextColumn::Name, "𠮷祥"), 0u);
    EXPECT_GT(found(ArchiveTextColumn::Name, "dwg-"), 10u);
    EXPECT_GT(found(ArchiveTextColumn::Code, "ws0"), 10u);
}

// This runs 120 rounds with seed 7. Each round draws a search field and value, and optionally a
// class and an item, plus a session's restriction mode and department. It intersects all archive
// ids with each filter's set in turn and expects exactly the rows of the list statement built from
// the same filter and session.
TEST_F(SearchEquivalence, CombinedWithTheOtherFiltersTheSetsGiveTheListStatementsRows)
{
    DataSet classes, items;
    // Class paths come from the tree entries flagged 'type', and item texts from four of the code
    // types. Both are read in a fixed order, so the seeded draws repeat.
    m_connection.load(QStringLiteral("select F_likecode from t_treecode where F_flag = 'type' order by F_code"), classes);
    m_connection.load(QStringLiteral("select F_name, F_type from t_code where F_type in "
                                     "('cfaddress','bmjibie','gddept','empname') order by F_ID"),
                      items);
    // More than 10 classes keeps the draws varied across rounds.
    ASSERT_GT(classes.recordCount(), 10);
    const QStringList departments = {"办公室", "财务部", "技术研发部"};
    std::mt19937 random(7);
    const SearchField fields[] = {SearchField::None, SearchField::Code, SearchField::Name, SearchField::Remarks};
    const QStringList searched = {"", "档案", "20", "合同", "HT-", "%", "𠮷", "O'", "案", "2019年", "scan", "nothing"};
    for (int round = 0; round < 120; ++round) {
        ArchiveListFilter filter;
        filter.searchField = fields[random() % 4];
        filter.searchValue = searched[static_cast<int>(random() % searched.size())];
        // A nonzero draw sets the class, which happens in about two rounds of three. The item on
        // the next draw comes in about half.
        if (random() % 3)
            filter.classPath = classes.text(static_cast<int>(random() % classes.recordCount()), 0);
        if (random() % 2) {
            const int item = static_cast<int>(random() % items.recordCount());
            filter.hasItem = true;
            // Each code type maps to its item type. Any type other than the first three (here only
            // 'empname') becomes FiledBy.
            filter.itemType = items.text(item, 1) == QLatin1String("cfaddress") ? ItemType::StoragePlace
                : items.text(item, 1) == QLatin1String("bmjibie")               ? ItemType::SecurityLevel
                : items.text(item, 1) == QLatin1String("gddept")                ? ItemType::Department
                                                                                 : ItemType::FiledBy;
            filter.itemText = items.text(item, 0);
        }
        Session session;
        // The mode is 0, 1 or 2. The department list always names the first and third department,
        // whatever the session's own department is.
        session.restrictionMode = static_cast<int>(random() % 3);
        session.department = departments[static_cast<int>(random() % departments.size())];
        session.departmentList = "'" + departments[0] + "','" + departments[2] + "'";

        // The start is every archive, so a round with no active filter expects the whole table.
        Ids combined = rowsOf(m_connection, QStringLiteral("select F_ID from t_Files"));
        const auto narrow = [&](const Ids& set) { combined = ArchiveFilterSets::intersection(combined, set); };
        // ofDepartments may give no set. In that case the session's department does not narrow the
        // expected rows at all.
        if (const auto restricted = ArchiveFilterSets::ofDepartments(m_connection, session))
            narrow(*restricted);
        if (filter.searchField != SearchField::None) {
            const ArchiveTextColumn column = filter.searchField == SearchField::Code ? ArchiveTextColumn::Code
                : filter.searchField == SearchField::Name                            ? ArchiveTextColumn::Name
                                                                                     : ArchiveTextColumn::Remarks;
            // The value is trimmed before the search, so a value with outer blanks is expected to
            // match like its trimmed form.
            narrow(ArchiveSearch::idsContaining(m_connection, column, filter.searchValue.trimmed()));
        }
        if (!filter.classPath.isEmpty())
            narrow(ArchiveFilterSets::inClass(m_connection, filter.classPath));
        if (filter.hasItem)
            narrow(ArchiveFilterSets::withItem(m_connection, ItemTypes::column(filter.itemType), filter.itemText));

        const QString statement = ArchiveListStatement::build(filter, session);
        EXPECT_EQ(combined, rowsOf(m_connection, statement)) << statement.toStdString();
    }
}

// Each filter fragment is appended to a where clause and explained. The plan must read t_Files
// through a covering index, never by a full table scan.
TEST_F(SearchEquivalence, FilterSetsAreReadThroughTheirIndexes)
{
    const QString statements[] = {
        ArchiveFilterSets::classFragment(QStringLiteral("\\\\文书档案")),
        ArchiveFilterSets::itemFragment(QStringLiteral("F_CFaddress"), QStringLiteral("一号库房 A-01")),
        ArchiveFilterSets::itemFragment(QStringLiteral("F_GDemp"), QStringLiteral("张伟")),
        QStringLiteral("and (F_GDdept in ('办公室','财务部')) "),
    };
    // The cast takes for granted that this connection runs on the SQLite engine.
    sqlite3* db = static_cast<SqliteEngine&>(m_connection.engine()).handle();
    for (const QString& fragment : statements) {
        // The fragment goes through the connection's translate before being explained, so the plan
        // is the plan of the statement the engine actually runs.
        const QByteArray plan = ("EXPLAIN QUERY PLAN select F_ID from t_Files where (1=1) "
                                 + m_connection.translate(fragment)).toUtf8();
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, plan.constData(), -1, &statement, nullptr), SQLITE_OK);
        QString steps;
        while (sqlite3_step(statement) == SQLITE_ROW)
            steps += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + " | ";
        sqlite3_finalize(statement);
        EXPECT_TRUE(steps.contains(QStringLiteral("USING COVERING INDEX"))) << steps.toStdString();
        EXPECT_FALSE(steps.contains(QStringLiteral("SCAN t_Files"))) << steps.toStdString();
    }
    // F_name is not one of the item columns, so itemFragment throws invalid_argument instead of
    // building a fragment for it.
    EXPECT_THROW(ArchiveFilterSets::itemFragment(QStringLiteral("F_name"), QStringLiteral("x")), std::invalid_argument);
}

// On a copy whose index has been removed, the search must still give exactly like's ids.
TEST_F(SearchEquivalence, WithoutAnIndexTheLikeStatementAnswersAlike)
{
    const QString copy = QDir(s_dir->path()).filePath(QStringLiteral("without-index.mdb"));
    // QFile::copy does not overwrite an existing file. Removing the copy first lets it succeed
    // when this test runs again within the same suite.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(s_file, copy));
    Connection earlier;
    ASSERT_TRUE(earlier.open(copy));
    SearchIndexCheck::removeIndex(earlier);
    ASSERT_FALSE(ArchiveSearchIndex::isCurrent(earlier));
    for (const ArchiveTextColumn column : kColumns) {
        for (const QString& query : {"", "档案", "a", "𠮷祥物业", "100%"})
            EXPECT_EQ(ArchiveSearch::idsContaining(earlier, column, query), likeIds(earlier, column, query)) << query.toStdString();
    }
}

TEST_F(SearchEquivalence, AStoppedSearchThrowsAndLeavesTheConnectionUsable)
{
    // With the flag already set, both calls must throw OperationCancelled instead of returning a
    // set.
    CancelFlag cancel(true);
    EXPECT_THROW(ArchiveSearch::idsContaining(m_connection, ArchiveTextColumn::Name, QStringLiteral("档案"), &cancel),
                 OperationCancelled);
    EXPECT_THROW(ArchiveFilterSets::inClass(m_connection, QStringLiteral("\\\\文书档案"), &cancel), OperationCancelled);

    // sqlite3_interrupt while a step runs, as a worker's owner does it.
    sqlite3* db = static_cast<SqliteEngine&>(m_connection.engine()).handle();
    // The handler runs every 50 virtual machine steps and interrupts the database. Any statement
    // that gets that far fails, and each query below, even the empty one, must turn that failure
    // into OperationCancelled.
    sqlite3_progress_handler(db, 50, [](void* handle) { sqlite3_interrupt(static_cast<sqlite3*>(handle)); return 0; }, db);
    for (const char* query : {"", "档", "档案", "档案管理", "\x01"})
        EXPECT_THROW(ArchiveSearch::idsContaining(m_connection, ArchiveTextColumn::Remarks, QString::fromUtf8(query)),
                     OperationCancelled) << query;
    // Removing the handler lets the searches after this point run to completion.
    sqlite3_progress_handler(db, 0, nullptr, nullptr);

    // Autocommit mode means none of the interrupted searches left a transaction open on the
    // connection.
    EXPECT_TRUE(sqlite3_get_autocommit(db)) << "no read transaction is left open";
    EXPECT_EQ(ArchiveSearch::idsContaining(m_connection, ArchiveTextColumn::Remarks, QStringLiteral("档案")),
              likeIds(m_connection, ArchiveTextColumn::Remarks, QStringLiteral("档案")));
}

// Three ids are added far beyond the demo's 200 archives, at 2^40, 2^40+1 and 2^50. Deleting id 3
// leaves a gap. The search still has to agree with like over this huge id span.
TEST(SearchIds, IdsFarApartAreCollectedWithoutABitmap)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Dossara.mdb"));
    ScriptedSeams seams;
    DemoOptions options;
    options.archives = 200;
    options.archivesWithMedia = 0;
    // A null reason pointer is passed, since this test prints no reason on failure.
    ASSERT_TRUE(DemoDatabase::create(file, options, nullptr));
    Connection connection;
    ASSERT_TRUE(connection.open(file));
    for (const qint64 id : {qint64(1) << 40, (qint64(1) << 40) + 1, qint64(1) << 50})
        connection.execute(QStringLiteral("insert into t_Files (F_ID, F_code, F_name, F_memo1) values "
                                          "(%1, 'FAR-%1', '档案 far', null)").arg(id));
    connection.execute(QStringLiteral("delete from t_Files where F_ID = 3"));
    for (const ArchiveTextColumn column : kColumns) {
        for (const char* query : {"", "档", "档案", "far", "FAR-", "1"})
            EXPECT_EQ(ArchiveSearch::idsContaining(connection, column, QString::fromUtf8(query)),
                      likeIds(connection, column, QString::fromUtf8(query))) << query;
    }
    // where returns the ids of the rows the fragment selects, ascending. Here that is the three
    // far ids.
    EXPECT_EQ(ArchiveFilterSets::where(connection, QStringLiteral("and F_code like 'FAR-%' ")),
              Ids({qint64(1) << 40, (qint64(1) << 40) + 1, qint64(1) << 50}));
}

TEST(SearchIds, TheCollectorGivesEachIdOnceInOrder)
{
    // The ids outside 10..200 (5 and 500) are still kept, and duplicates collapse. Removing 77 and
    // 500 drops them, and removing 1000, never added, changes nothing. The result is {5, 10, 150,
    // 200}.
    IdCollector near(10, 200);
    for (const qint64 id : {150, 10, 200, 10, 5, 500, 150, 5, 77})
        near.add(id);
    near.remove(77);
    near.remove(500);
    near.remove(1000);
    EXPECT_EQ(near.take(), Ids({5, 10, 150, 200}));

    IdCollector ranges(100, 400);
    // Ranges include both ends. 120..127 adds eight ids, and 399..400 reaches the collector's
    // upper bound.
    ranges.addRange(120, 127);
    ranges.addRange(190, 320);
    ranges.addRange(399, 400);
    ranges.remove(200);
    Ids expected;
    for (qint64 id = 120; id <= 127; ++id)
        expected.push_back(id);
    for (qint64 id = 190; id <= 320; ++id) {
        if (id != 200)
            expected.push_back(id);
    }
    expected.insert(expected.end(), {399, 400});
    EXPECT_EQ(ranges.take(), expected);

    // A span one past kMaxBitmapIds must follow the same rules: duplicates collapse, removal
    // works, and ids come out ascending.
    IdCollector far(0, IdCollector::kMaxBitmapIds + 1);
    for (const qint64 id : {9, 3, 9, 1, 3})
        far.add(id);
    far.remove(1);
    EXPECT_EQ(far.take(), Ids({3, 9}));

    // intersection keeps the ids present in both sorted inputs, here 3 and 8.
    EXPECT_EQ(ArchiveFilterSets::intersection({1, 3, 5, 8}, {2, 3, 8, 9}), Ids({3, 8}));
}
