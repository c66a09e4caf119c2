// The full-text index of the archive texts: made with a new database, built
// for a database of an earlier version in one transaction, kept current by
// its triggers for any client, and sound after a kill -9 at any moment.
#include "support/SearchIndexCheck.h"

#include "db/ArchiveSearch.h"
#include "db/Connection.h"
#include "db/DataSet.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Ids = std::vector<qint64>;
using SearchIndexCheck::kColumns;
using SearchIndexCheck::likeIds;
using SearchIndexCheck::problems;

// Texts as operators and imports write them: Chinese and ASCII in both
// cases, digits, wildcards, quotes, backslashes, blanks and 𠮷; now and then
// empty or null.
class TextMaker {
public:
    // Seeding the generator makes each seed yield the same texts every run, so a failing case can
    // be repeated with the same data.
    explicit TextMaker(unsigned seed) : m_random(seed) {}

    // One call in twenty returns a null QVariant and one in twenty an empty string. The other
    // eighteen build 1 to 24 characters drawn from the pool. For example, kind 7 and then length
    // draw 4 give five characters.
    QVariant next()
    {
        // The pool is held as UCS-4 so that 𠮷, which needs two UTF-16 units, is a single element.
        // Picking by index therefore never splits it into half a surrogate pair.
        static const QList<uint> pool = QStringLiteral("档案管理合同安全财务报表年月日𠮷ABCXYZabcxyz0123456789 %_'\\!-")
                                            .toUcs4();
        const unsigned kind = m_random() % 20;
        if (kind == 0)
            return QVariant();
        if (kind == 1)
            return QString(QLatin1String(""));
        // m_random() % 24 lies in 0..23, so the length lies in 1..24 and a non-empty string is
        // never zero characters long.
        const int length = 1 + static_cast<int>(m_random() % 24);
        QList<uint> text;
        for (int i = 0; i < length; ++i)
            text << pool[static_cast<int>(m_random() % pool.size())];
        // The cast treats the uint code points as char32_t, which relies on the two types having
        // the same size.
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()), text.size());
    }

    // Returns a value in [0, n). An n of zero would divide by zero, so callers pass a fixed
    // positive count.
    unsigned below(unsigned n) { return m_random() % n; }

private:
    std::mt19937 m_random;
};

// Archives written straight through SQLite, as any client would write them.
void addArchives(sqlite3* db, int count, unsigned seed)
{
    // Each archive takes three successive draws from one generator, for F_code, F_name and
    // F_memo1, so the same seed always writes the same rows.
    TextMaker texts(seed);
    // One transaction around all the inserts keeps tens of thousands of rows from each paying for
    // a separate commit.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into t_Files (F_code, F_name, F_memo1) values (?1, ?2, ?3)", -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        for (int column = 1; column <= 3; ++column) {
            const QVariant value = texts.next();
            const QByteArray utf8 = value.toString().toUtf8();
            // A null QVariant is bound as SQL null while an empty string is bound as zero-length
            // text. The index has to treat these two cases differently from each other, as like
            // does.
            if (value.isNull())
                sqlite3_bind_null(insert, column);
            else
                sqlite3_bind_text(insert, column, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        // Reset lets the one prepared statement run again. All three parameters are bound anew on
        // every pass, so no value carries over from the previous row.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Opens read-write without SQLITE_OPEN_CREATE, so the file must already exist. The 15 second busy
// timeout makes a locked database wait instead of failing at once with SQLITE_BUSY.
sqlite3* openDirect(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 15000);
    return db;
}

// A database made by an earlier version: the schema without the index, with archives.
QString earlierDatabase(const QString& folder, int archives)
{
    // The database is first made as a current program would make it, and then the index is removed
    // through a Connection.
    const QString file = QDir(folder).filePath(QStringLiteral("earlier.mdb"));
    TempProgram::copyFreshDatabase(file);
    {
        // The Connection is scoped so that it is closed before the direct handle writes the
        // archives.
        Connection connection;
        EXPECT_TRUE(connection.open(file));
        SearchIndexCheck::removeIndex(connection);
    }
    sqlite3* db = openDirect(file);
    // The archives are written only after removeIndex, so the later build has to index every one
    // of them itself. Seed 5 keeps the data the same for every test that calls this.
    addArchives(db, archives, 5);
    sqlite3_close(db);
    return file;
}

QStringList schemaOf(Connection& connection)
{
    DataSet rows;
    // Each object becomes one string of type, name and sql. The coalesce covers objects whose sql
    // is null, such as automatic indexes. Ordering by name makes two lists comparable, so any
    // added, dropped or changed object shows up as a difference.
    connection.load(QStringLiteral("select type || ' ' || name || ' ' || coalesce(sql, '') from sqlite_master order by name"),
                    rows);
    QStringList objects;
    for (int r = 0; r < rows.recordCount(); ++r)
        objects << rows.text(r, 0);
    return objects;
}

// Searches that must agree with the like statement after whatever happened.
void expectSearchesAgree(Connection& connection)
{
    // Every column is checked against the same queries. They include the empty query, one and two
    // characters, mixed case, the like wildcards % and _, a quote, a backslash, a character
    // outside the BMP and a blank, all of which must be matched literally. The failure message
    // names the column and the query.
    for (const ArchiveTextColumn column : kColumns) {
        for (const char* query : {"", "档", "档案", "a", "Ab", "abc", "%", "_'", "\\", "𠮷", "𠮷a", "1 2"})
            EXPECT_EQ(ArchiveSearch::idsContaining(connection, column, QString::fromUtf8(query)),
                      likeIds(connection, column, QString::fromUtf8(query)))
                << ArchiveSearchIndex::columnOf(column) << " " << query;
    }
}

}

TEST(SearchIndex, ANewDatabaseHasItAsTheDefinitionsSay)
{
    TempProgram program;
    Connection connection;
    ASSERT_TRUE(connection.open(program.databaseFile()));
    EXPECT_TRUE(ArchiveSearchIndex::isCurrent(connection));
    EXPECT_EQ(ArchiveSearchIndex::ensure(connection), ArchiveSearchIndex::Outcome::AlreadyCurrent);
    // The count pins the number of definitions, so adding or removing one shows up here.
    EXPECT_EQ(ArchiveSearchIndex::definitions().size(), 17u);
}

TEST(SearchIndex, ADatabaseOfAnEarlierVersionGetsItInOneBuildWithProgress)
{
    QTemporaryDir folder;
    // Enough archives that the build runs long enough to report progress several times.
    const int archives = 45000;
    Connection connection;
    ASSERT_TRUE(connection.open(earlierDatabase(folder.path(), archives)));
    ASSERT_FALSE(ArchiveSearchIndex::isCurrent(connection));

    std::vector<std::pair<qint64, qint64>> reports;
    // The callback records every (done, total) pair the build reports.
    const auto outcome = ArchiveSearchIndex::ensure(connection, [&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
    });
    EXPECT_EQ(outcome, ArchiveSearchIndex::Outcome::Built);
    // The build must not leave a transaction open on the caller's connection.
    EXPECT_FALSE(connection.inTransaction());
    ASSERT_GE(reports.size(), 6u) << "reported between steps, not only at the end";
    // The total counts one unit per archive per text column: 3 × 45000 = 135000, starting from
    // zero done.
    EXPECT_EQ(reports.front(), std::make_pair(qint64(0), qint64(3 * archives)));
    EXPECT_EQ(reports.back(), std::make_pair(qint64(3 * archives), qint64(3 * archives)));
    // Progress must rise strictly between reports, so no report is repeated and none goes
    // backwards.
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_LT(reports[i - 1].first, reports[i].first);
    EXPECT_EQ(problems(connection), "");
    expectSearchesAgree(connection);
    // Once built, a second ensure must find nothing to do.
    EXPECT_EQ(ArchiveSearchIndex::ensure(connection), ArchiveSearchIndex::Outcome::AlreadyCurrent);
}

TEST(SearchIndex, AnIndexThatDiffersFromTheDefinitionsIsMadeAgain)
{
    struct Change {
        const char* what;
        const char* statement;
    };
    // Each change has a null statement or SQL to run. A null statement means an object is dropped
    // instead, and the name of the change picks which one.
    const Change changes[] = {
        {"a trigger of another form",
         "create trigger tr_Files_fts_name after update of F_name on t_Files begin "
         "delete from fts_Files_name where rowid = old.F_ID; "
         "insert into fts_Files_name (rowid, F_text) values (new.F_ID, new.F_name); end"},
        {"an index of the earlier form, with its own copy of the texts",
         "drop trigger tr_Files_fts_insert; drop trigger tr_Files_fts_delete; drop trigger tr_Files_fts_code; "
         "drop table fts_Files_code_terms; drop table fts_Files_code; drop table fts_Files_code_text; "
         "create virtual table fts_Files_code using fts5(F_text, tokenize = 'trigram case_sensitive 1', columnsize = 0); "
         "insert into fts_Files_code (rowid, F_text) select F_ID, lower(F_code) || char(1, 1) from t_Files; "
         "create virtual table fts_Files_code_terms using fts5vocab(fts_Files_code, 'instance')"},
        {"a missing vocabulary", nullptr},
        {"a missing partial index", nullptr},
    };
    // Each change runs on a fresh database with 300 archives, so one change cannot affect the
    // next.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        TempProgram program;
        Connection connection;
        ASSERT_TRUE(connection.open(program.databaseFile()));
        sqlite3* db = openDirect(program.databaseFile());
        addArchives(db, 300, 9);
        if (change.statement) {
            // The name trigger is dropped before either statement. The first statement recreates
            // it in another form, and the second leaves no name trigger at all.
            sqlite3_exec(db, "drop trigger tr_Files_fts_name", nullptr, nullptr, nullptr);
            ASSERT_EQ(sqlite3_exec(db, change.statement, nullptr, nullptr, nullptr), SQLITE_OK);
            // Names are changed while the index differs from its definitions, so only a full
            // rebuild can bring searches back into agreement with like.
            sqlite3_exec(db, "update t_Files set F_name = upper(F_name) where F_ID % 3 = 0", nullptr, nullptr, nullptr);
        } else if (QByteArray(change.what).contains("vocabulary")) {
            sqlite3_exec(db, "drop table fts_Files_memo1_terms", nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(db, "drop index ix_Files_code_nontext", nullptr, nullptr, nullptr);
        }
        // The changes were made through another handle after the Connection was opened. isCurrent
        // therefore has to read the schema as it now is.
        sqlite3_close(db);
        EXPECT_FALSE(ArchiveSearchIndex::isCurrent(connection));
        EXPECT_EQ(ArchiveSearchIndex::ensure(connection), ArchiveSearchIndex::Outcome::Built);
        EXPECT_EQ(problems(connection), "");
        expectSearchesAgree(connection);
    }
}

TEST(SearchIndex, ACancelledBuildLeavesTheDatabaseAsItWas)
{
    QTemporaryDir folder;
    Connection connection;
    ASSERT_TRUE(connection.open(earlierDatabase(folder.path(), 30000)));
    const QStringList before = schemaOf(connection);
    // The row count is kept to show that the cancelled build neither adds nor loses archives.
    const int archives = connection.scalar(QStringLiteral("select count(*) from t_Files")).toInt();

    CancelFlag cancel(false);
    int reports = 0;
    // Set during the first step, so that the running statement is stopped.
    const auto outcome = ArchiveSearchIndex::ensure(
        connection, [&](qint64, qint64) { cancel = ++reports >= 2; }, &cancel);
    EXPECT_EQ(outcome, ArchiveSearchIndex::Outcome::Cancelled);
    // Exactly two reports show that the build called back no more after the flag was set.
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(schemaOf(connection), before);
    EXPECT_EQ(connection.scalar(QStringLiteral("select count(*) from t_Files")).toInt(), archives);
    // Besides an unchanged schema, the file itself must pass SQLite's integrity check after the
    // rollback.
    EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // A flag already set before the call must cancel the build before any change is made.
    CancelFlag cancelled(true);
    EXPECT_EQ(ArchiveSearchIndex::ensure(connection, {}, &cancelled), ArchiveSearchIndex::Outcome::Cancelled);
    EXPECT_EQ(schemaOf(connection), before);

    // From another thread, most likely while a statement runs.
    CancelFlag later(false);
    // The flag is set after 30 ms from another thread, with no callback involved, so the build has
    // to notice the cancel on its own.
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        later = true;
    });
    EXPECT_EQ(ArchiveSearchIndex::ensure(connection, {}, &later), ArchiveSearchIndex::Outcome::Cancelled);
    // The thread is joined before the checks, so it has surely finished by then.
    canceller.join();
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(schemaOf(connection), before);

    // The row is written after the cancels and holds only F_name. A clean full build afterwards
    // must index it along with the rest.
    connection.execute(QStringLiteral("insert into t_Files (F_name) values ('written after the cancel')"));
    EXPECT_EQ(ArchiveSearchIndex::ensure(connection), ArchiveSearchIndex::Outcome::Built);
    EXPECT_EQ(problems(connection), "");
}

TEST(SearchIndex, TheStockCommandLineToolWritesArchivesAndTheIndexFollows)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The test depends on an external tool, so it is skipped rather than failed where none is
    // installed.
    if (tool.isEmpty())
        GTEST_SKIP() << "no sqlite3 command line tool";
    TempProgram program;
    {
        sqlite3* db = openDirect(program.databaseFile());
        // The existing rows give the shell's updates and deletes by F_ID something to hit.
        addArchives(db, 200, 3);
        sqlite3_close(db);
    }
    QProcess shell;
    shell.start(tool, {program.databaseFile()});
    ASSERT_TRUE(shell.waitForStarted());
    // The script covers plain writes and a change of F_ID. It also covers replace with recursive
    // triggers off, where SQLite deletes the conflicting row without firing delete triggers. It
    // includes ignore, update or replace onto a taken F_ID, a blob, an upsert, and replace with
    // recursive triggers on.
    shell.write(R"(
insert into t_Files (F_code, F_name, F_memo1) values ('CLI-1', '命令行 Archive 𠮷', 'Made By The Shell 100%');
insert into t_Files (F_code, F_name, F_memo1) values ('CLI-2', 'second_one', null);
update t_Files set F_name = 'RENAMED 改名' where F_code = 'CLI-2';
update t_Files set F_memo1 = F_memo1 || ' and more' where F_ID % 7 = 0;
update t_Files set F_ID = 100000 where F_code = 'CLI-1';
delete from t_Files where F_ID % 11 = 0;
pragma recursive_triggers = off;
insert or replace into t_Files (F_ID, F_code, F_name, F_memo1) values (100000, 'CLI-3', 'replaced 替换', 'gone is the shell text');
insert or replace into t_Files (F_ID, F_code, F_name) select F_ID, F_code, 'Replaced ' || F_ID from t_Files where F_ID % 13 = 0;
insert or ignore into t_Files (F_ID, F_code, F_name) values (100000, 'CLI-4', 'ignored 忽略');
insert into t_Files (F_ID, F_code, F_name, F_memo1) values (100002, 'CLI-7', 'moved away 移走', 'moved');
update or replace t_Files set F_ID = 100002, F_name = null where F_ID = 14;
insert into t_Files (F_ID, F_code, F_name, F_memo1) values (100003, 'CLI-8', 'to be nulled 置空', 'nulled');
insert or replace into t_Files (F_ID, F_code, F_name, F_memo1) values (100003, null, null, x'00');
insert into t_Files (F_ID, F_code, F_name) values (100000, 'CLI-5', 'refused') on conflict (F_ID) do update set F_name = 'upserted 更新';
pragma recursive_triggers = on;
insert or replace into t_Files (F_ID, F_code, F_name) values (100001, 'CLI-6', 'new by replace');
delete from t_Files where F_code = 'CLI-6';
)");
    // Closing the write channel ends the tool's input, so it exits after the last statement.
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    // Any failing statement in the script prints an error, so stderr must stay empty.
    EXPECT_EQ(shell.readAllStandardError(), QByteArray());

    Connection connection;
    ASSERT_TRUE(connection.open(program.databaseFile()));
    EXPECT_EQ(problems(connection), "");
    expectSearchesAgree(connection);
    // These queries target the texts the script wrote, replaced or dropped, so each kind of write
    // is checked for both presence and absence.
    for (const char* query : {"shell", "SHELL", "替换", "upserted", "ignored", "replaced", "new by", "移走", "moved",
                              "置空", "nulled"}) {
        for (const ArchiveTextColumn column : kColumns)
            EXPECT_EQ(ArchiveSearch::idsContaining(connection, column, QString::fromUtf8(query)),
                      likeIds(connection, column, QString::fromUtf8(query))) << query;
    }
    // F_ID 100000 was replaced by CLI-3 and kept by the ignore. The upsert then renamed it, so 更新
    // is in its name alone.
    EXPECT_EQ(ArchiveSearch::idsContaining(connection, ArchiveTextColumn::Name, QStringLiteral("更新")), Ids({100000}));
}

// ---------------------------------------------------------------------------
// kill -9 at any moment: a child process works on the database and tells the
// parent through a pipe how far it got; the parent kills it at a point of its
// choosing and checks what the database holds.

namespace {

class KilledChild {
public:
    // Runs the work in a child process; the work calls tick() as it goes.
    template <typename Work>
    explicit KilledChild(Work work)
    {
        // If pipe fails, nothing is forked and m_pid stays -1.
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            // tick() is static so the work can call it without holding the object. The write end
            // is therefore kept in a static, set only in the child.
            s_pipe = fds[1];
            int code = 0;
            try {
                work();
            } catch (...) {
                // An exception in the work ends the child with code 3 instead of letting it return
                // into the parent's test code.
                code = 3;
            }
            // _exit skips atexit handlers and static destructors, which in a forked copy of the
            // test process would run the parent's cleanup a second time.
            _exit(code);
        }
        // The parent closes its write end so that read returns end-of-file once the child exits.
        // With that end still open, waiting for ticks from a finished child would block forever.
        close(fds[1]);
        m_pipe = fds[0];
    }

    ~KilledChild()
    {
        if (m_pipe >= 0)
            close(m_pipe);
    }

    static void tick()
    {
        const char byte = 1;
        // One byte per step. A failed write is ignored, since the parent may stop reading at any
        // time.
        const ssize_t written = write(s_pipe, &byte, 1);
        (void)written;
    }

    // Waits for the ticks (or the end of the child), waits a little more,
    // then kills it. True when the child was still working.
    bool killAfter(int ticks, int microseconds)
    {
        char byte;
        // The loop reads at most ticks bytes and stops early at end-of-file, when the child has
        // finished. With ticks 0 it reads nothing.
        for (int i = 0; i < ticks && read(m_pipe, &byte, 1) == 1; ++i) {
        }
        usleep(static_cast<useconds_t>(microseconds));
        int status = 0;
        // With WNOHANG, waitpid returns 0 only while the child still runs. A child that already
        // exited is reaped here and yields false.
        const bool running = waitpid(m_pid, &status, WNOHANG) == 0;
        if (running) {
            kill(m_pid, SIGKILL);
            // The blocking waitpid reaps the killed child, so the next run starts only after it is
            // gone.
            waitpid(m_pid, &status, 0);
        }
        return running;
    }

private:
    // Inline static: one write end per process, set in the child after fork.
    static inline int s_pipe = -1;
    pid_t m_pid = -1;
    int m_pipe = -1;
};

}

TEST(SearchIndexCrash, KilledWhileBuildingLeavesTheEarlierDatabaseOrTheWholeIndex)
{
    QTemporaryDir folder;
    // Every run starts from its own copy of this one file, so each kill meets the same earlier
    // database.
    const QString earlier = earlierDatabase(folder.path(), 25000);
    QStringList earlierSchema;
    {
        Connection connection;
        ASSERT_TRUE(connection.open(earlier));
        earlierSchema = schemaOf(connection);
    }
    std::mt19937 random(11);
    int killedMidway = 0;
    // Run n kills after n progress reports plus a random delay of up to 30 ms. Run 0 may therefore
    // kill before the first report arrives.
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        const QString file = QDir(folder.path()).filePath(QStringLiteral("run%1.mdb").arg(run));
        ASSERT_TRUE(QFile::copy(earlier, file));
        KilledChild child([&] {
            // No Connection is open in the parent at fork time, since each is closed at the end of
            // its scope. The child opens its own.
            Connection connection;
            if (!connection.open(file))
                _exit(2);
            ArchiveSearchIndex::ensure(connection, [](qint64, qint64) { KilledChild::tick(); });
        });
        // A run counts as killed midway only when the child was still working at the kill.
        killedMidway += child.killAfter(run, static_cast<int>(random() % 30000));

        Connection connection;
        ASSERT_TRUE(connection.open(file));
        // After the kill the database must hold either the whole index or nothing of the build. In
        // the second case a later build must still succeed.
        if (ArchiveSearchIndex::isCurrent(connection)) {
            EXPECT_EQ(problems(connection), "");
        } else {
            EXPECT_EQ(schemaOf(connection), earlierSchema) << "nothing of the build is left";
            EXPECT_EQ(connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            EXPECT_EQ(ArchiveSearchIndex::ensure(connection), ArchiveSearchIndex::Outcome::Built);
            EXPECT_EQ(problems(connection), "");
        }
        EXPECT_EQ(connection.scalar(QStringLiteral("select count(*) from t_Files")).toInt(), 25000);
        expectSearchesAgree(connection);
    }
    // At least three of the six runs must have been killed mid-build, or the test would not have
    // tried interrupted builds at all.
    EXPECT_GE(killedMidway, 3);
}

TEST(SearchIndexCrash, KilledWhileWritingArchivesLeavesAnExactIndex)
{
    TempProgram program;
    {
        sqlite3* db = openDirect(program.databaseFile());
        // The eight runs all work on this one database, so each kill lands on the changes left by
        // the ones before.
        addArchives(db, 2000, 21);
        sqlite3_close(db);
    }
    std::mt19937 random(13);
    int killedMidway = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE(run);
        KilledChild child([&] {
            sqlite3* db = openDirect(program.databaseFile());
            TextMaker texts(100 + static_cast<unsigned>(run));
            // Every statement names ?1, ?2 and ?3, with `is` clauses where a value is unused, so
            // binding three parameters always succeeds. The random F_ID in 1..3000 may match no
            // row.
            const char* const statements[] = {
                "insert into t_Files (F_code, F_name, F_memo1) values (?1, ?2, ?3)",
                "update t_Files set F_name = ?2, F_memo1 = ?3 where F_ID = (abs(random()) % 3000) + 1 and ?1 is ?1",
                "update t_Files set F_code = ?1 where F_ID in (select F_ID from t_Files order by random() limit 3) "
                "and ?2 is ?2 and ?3 is ?3",
                "delete from t_Files where F_ID = (abs(random()) % 3000) + 1 and ?1 is ?1 and ?2 is ?2 and ?3 is ?3",
            };
            for (int i = 0;; ++i) {
                // Every fifth pass runs 20 statements in one immediate transaction. The others run
                // one statement in autocommit, so kills fall both inside transactions and between
                // single writes.
                const bool batch = i % 5 == 0;
                if (batch)
                    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                for (int k = 0; k < (batch ? 20 : 1); ++k) {
                    sqlite3_stmt* statement = nullptr;
                    // texts.below(4) picks one of the four statements. It draws from the same
                    // generator as the bound values.
                    sqlite3_prepare_v2(db, statements[texts.below(4)], -1, &statement, nullptr);
                    for (int column = 1; column <= 3; ++column) {
                        const QVariant value = texts.next();
                        const QByteArray utf8 = value.toString().toUtf8();
                        if (value.isNull())
                            sqlite3_bind_null(statement, column);
                        else
                            sqlite3_bind_text(statement, column, utf8.constData(), static_cast<int>(utf8.size()),
                                              SQLITE_TRANSIENT);
                    }
                    sqlite3_step(statement);
                    sqlite3_finalize(statement);
                }
                if (batch)
                    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                // One tick per pass, after the commit of a batch.
                KilledChild::tick();
            }
        });
        // The kill comes after 20 to 219 passes plus up to 3 ms.
        killedMidway += child.killAfter(20 + static_cast<int>(random() % 200), static_cast<int>(random() % 3000));

        Connection connection;
        ASSERT_TRUE(connection.open(program.databaseFile()));
        EXPECT_EQ(problems(connection), "");
        expectSearchesAgree(connection);
    }
    // The child's loop never ends, so every one of the eight runs must have been killed while
    // working.
    EXPECT_EQ(killedMidway, 8);
}
