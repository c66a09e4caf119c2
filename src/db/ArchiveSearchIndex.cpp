/*
 * Builds, checks and removes the trigram full-text index over three text columns of t_Files. Every
 * table, index and trigger is generated from kColumns into one ordered definition list. isCurrent
 * compares those statements, with white space normalized, against sqlite_master. dropAll removes
 * them in reverse order, and ensure replaces everything inside one transaction, filling the tables
 * in steps through Filler. BulkInsert drops only the insert trigger; finish later indexes every
 * archive after a given F_ID with whole-range statements and recreates the trigger.
 */
#include "db/ArchiveSearchIndex.h"

#include "db/Connection.h"
#include "db/RawStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace ArchiveSearchIndex {

namespace {

struct IndexedColumn {
    ArchiveTextColumn column;
    const char* name;  // in t_Files
    const char* texts; // the indexed texts by F_ID, which the FTS5 table reads
    const char* table; // its FTS5 table
    const char* terms; // the table's vocabulary
    const char* nonText;       // partial index of the archives whose value is not text
    const char* updateTrigger;
};

// The definitions, the build and BulkInsert::finish all walk this array in its order.
constexpr std::array<IndexedColumn, 3> kColumns = {{
    {ArchiveTextColumn::Code, "F_code", "fts_Files_code_text", "fts_Files_code", "fts_Files_code_terms", "ix_Files_code_nontext", "tr_Files_fts_code"},
    {ArchiveTextColumn::Name, "F_name", "fts_Files_name_text", "fts_Files_name", "fts_Files_name_terms", "ix_Files_name_nontext", "tr_Files_fts_name"},
    {ArchiveTextColumn::Remarks, "F_memo1", "fts_Files_memo1_text", "fts_Files_memo1", "fts_Files_memo1_terms", "ix_Files_memo1_nontext", "tr_Files_fts_memo1"},
}};

constexpr const char* kInsertTrigger = "tr_Files_fts_insert";
constexpr const char* kDeleteTrigger = "tr_Files_fts_delete";

// Rows per step of a build: small enough to report progress often.
constexpr int kRowsPerStep = 20000;

const IndexedColumn& columnEntry(ArchiveTextColumn column)
{
    for (const IndexedColumn& c : kColumns) {
        if (c.column == column)
            return c;
    }
    // Reached only for a column value not listed above; it falls back to the code column's entry.
    return kColumns[0];
}

std::string s(const char* text)
{
    return std::string(text);
}

// The text an archive's value is indexed as, from a row reference such as "new.F_code".
std::string indexedText(const std::string& value)
{
    // substr(x, 1) yields the text up to a NUL, lower() folds ASCII letters, and char(1, 1)
    // appends the two end marks. For example, "AB" is indexed as "ab" plus two U+0001, so both "a"
    // and "b" begin a trigram.
    return "lower(substr(" + value + ", 1)) || char(1, 1)";
}

std::string isText(const std::string& value)
{
    return "typeof(" + value + ") = 'text'";
}

std::string insertRow(const IndexedColumn& c, const std::string& row)
{
    const std::string value = row + "." + c.name;
    // Only a text value gets a row; a null or blob value leaves the archive out of both tables,
    // and the partial index lists it instead. The FTS5 row is copied from the text table, so both
    // hold the same string.
    return "INSERT INTO " + s(c.texts) + " (F_ID, F_text) SELECT " + row + ".F_ID, " + indexedText(value) + " WHERE "
        + isText(value) + "; INSERT INTO " + s(c.table) + " (rowid, F_text) SELECT F_ID, F_text FROM " + c.texts
        + " WHERE F_ID = " + row + ".F_ID; ";
}

// The index reads the texts it removes from the text table: that goes second.
std::string deleteRows(const IndexedColumn& c, const std::string& ids)
{
    // ids goes inside IN (...), so it may be a single row reference or a comma list such as
    // "old.F_ID, new.F_ID".
    return "DELETE FROM " + s(c.table) + " WHERE rowid IN (" + ids + "); DELETE FROM " + c.texts + " WHERE F_ID IN (" + ids
        + "); ";
}

// The indexed texts of the archives after an F_ID (a number or a parameter).
std::string copyTexts(const IndexedColumn& c, const std::string& after)
{
    const std::string value = "t_Files." + s(c.name);
    return "INSERT INTO " + s(c.texts) + " (F_ID, F_text) SELECT F_ID, " + indexedText(value) + " FROM t_Files WHERE "
        + isText(value) + " AND F_ID > " + after;
}

// Indexes the texts of the archives after an F_ID.
std::string indexTexts(const IndexedColumn& c, const std::string& after)
{
    return "INSERT INTO " + s(c.table) + " (rowid, F_text) SELECT F_ID, F_text FROM " + c.texts + " WHERE F_ID > " + after;
}

struct Definition {
    const char* kind; // TABLE, INDEX or TRIGGER
    std::string name;
    std::string sql;
};

std::vector<Definition> makeDefinitions()
{
    std::vector<Definition> all;
    for (const IndexedColumn& c : kColumns) {
        // F_ID INTEGER PRIMARY KEY makes F_ID the rowid, which content_rowid names for FTS5.
        all.push_back({"TABLE", c.texts, "CREATE TABLE " + s(c.texts) + " (F_ID INTEGER PRIMARY KEY, F_text TEXT)"});
        // case_sensitive 1 keeps the tokenizer from folding anything beyond what lower() did.
        // columnsize = 0 stores no per-row token counts. The external content makes FTS5 read the
        // text table when it deletes a row.
        all.push_back({"TABLE", c.table,
                       "CREATE VIRTUAL TABLE " + s(c.table) + " USING fts5(F_text, tokenize = 'trigram case_sensitive 1', columnsize = 0, content = '"
                           + c.texts + "', content_rowid = 'F_ID')"});
        // The 'instance' vocabulary has one row per term occurrence, ordered by term, which is
        // what a prefix walk over terms reads.
        all.push_back({"TABLE", c.terms,
                       "CREATE VIRTUAL TABLE " + s(c.terms) + " USING fts5vocab(" + c.table + ", 'instance')"});
        all.push_back({"INDEX", c.nonText,
                       "CREATE INDEX " + s(c.nonText) + " ON t_Files (F_ID) WHERE typeof(" + c.name + ") <> 'text'"});
    }
    // Each of these trigger bodies holds the statements of all three columns, so one trigger per
    // event covers every column.
    std::string inserted = "CREATE TRIGGER " + s(kInsertTrigger) + " AFTER INSERT ON t_Files BEGIN ";
    std::string deleted = "CREATE TRIGGER " + s(kDeleteTrigger) + " AFTER DELETE ON t_Files BEGIN ";
    for (const IndexedColumn& c : kColumns) {
        inserted += deleteRows(c, "new.F_ID") + insertRow(c, "new");
        deleted += deleteRows(c, "old.F_ID");
    }
    all.push_back({"TRIGGER", kInsertTrigger, inserted + "END"});
    all.push_back({"TRIGGER", kDeleteTrigger, deleted + "END"});
    for (const IndexedColumn& c : kColumns) {
        // Fires only when F_ID or this column changes. It clears the rows under both the old and
        // the new id before writing the new row, so a changed F_ID leaves nothing under either id.
        all.push_back({"TRIGGER", c.updateTrigger,
                       "CREATE TRIGGER " + s(c.updateTrigger) + " AFTER UPDATE OF F_ID, " + c.name + " ON t_Files BEGIN "
                           + deleteRows(c, "old.F_ID, new.F_ID") + insertRow(c, "new") + "END"});
    }
    return all;
}

const std::vector<Definition>& allDefinitions()
{
    // Built once on first use; the same vector then serves definitions, isCurrent, dropAll and
    // finish.
    static const std::vector<Definition> all = makeDefinitions();
    return all;
}

// Statement text with every run of white space made one blank.
std::string normalized(std::string_view sql)
{
    std::string text;
    bool blank = false;
    for (const char c : sql) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            // blank is set only after text has begun, and a pending blank is written only before a
            // later character. Leading and trailing white space therefore vanish: "  CREATE\n
            // TABLE x " becomes "CREATE TABLE x".
            blank = !text.empty();
            continue;
        }
        if (blank)
            text += ' ';
        blank = false;
        text += c;
    }
    return text;
}

std::map<std::string, std::string> storedDefinitions(sqlite3* db)
{
    std::string names;
    for (const Definition& definition : allDefinitions())
        names += (names.empty() ? "'" : ",'") + definition.name + "'";
    // Only objects named in the definitions are read; anything else in sqlite_master is ignored.
    RawStatement stored(db, "SELECT name, sql FROM sqlite_master WHERE name IN (" + names + ")");
    std::map<std::string, std::string> byName;
    while (stored.step())
        byName[std::string(stored.text(0))] = normalized(stored.text(1));
    return byName;
}

void dropAll(sqlite3* db)
{
    const std::map<std::string, std::string> stored = storedDefinitions(db);
    // Triggers first, then what they write to; a vocabulary before its table.
    const auto& all = allDefinitions();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Only stored names are dropped, so a partly present index is removed without failing on
        // the missing parts.
        if (stored.count(it->name))
            runSql(db, "DROP " + s(it->kind) + " \"" + it->name + "\"");
    }
}

// While it is installed, a set cancel flag stops the running statement.
class CancelWatch {
public:
    CancelWatch(sqlite3* db, const CancelFlag* cancel) : m_db(db)
    {
        if (cancel)
            sqlite3_progress_handler(m_db, 1000, &CancelWatch::poll, const_cast<CancelFlag*>(cancel));
    }
    // Removing the handler here is what lets the inner scope in ensure end the watch before the
    // commit or rollback.
    ~CancelWatch() { sqlite3_progress_handler(m_db, 0, nullptr, nullptr); }
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

private:
    static int poll(void* flag) { return isCancelled(static_cast<const CancelFlag*>(flag)) ? 1 : 0; }
    sqlite3* m_db;
};

// Fills the new tables from t_Files in steps of ranges of F_ID, each ending
// at an id that exists, so that sparse ids take no more steps than rows.
class Filler {
public:
    Filler(sqlite3* db, const Progress& progress, const CancelFlag* cancel)
        : m_db(db), m_progress(progress), m_cancel(cancel)
    {
        // Read once, before any column is filled; each column's pass ends when it has covered
        // m_rows rows.
        RawStatement rows(m_db, "SELECT (SELECT count(*) FROM t_Files), (SELECT max(F_ID) FROM t_Files)");
        rows.step();
        m_rows = rows.integer(0);
        m_last = rows.integer(1);
        // Each row counts once per column: 50,000 archives give a total of 150,000.
        m_total = m_rows * static_cast<qint64>(kColumns.size());
    }

    void fill()
    {
        report();
        for (const IndexedColumn& c : kColumns)
            fill(c);
    }

private:
    void fill(const IndexedColumn& c)
    {
        RawStatement texts(m_db, copyTexts(c, "?1") + " AND F_ID <= ?2");
        RawStatement insert(m_db, indexTexts(c, "?1") + " AND F_ID <= ?2");
        // With OFFSET 19999, this gives the F_ID of the 20,000th existing row after ?1, so a full
        // step covers exactly kRowsPerStep rows however sparse the ids are.
        RawStatement stepEnd(m_db, "SELECT F_ID FROM t_Files WHERE F_ID > ?1 ORDER BY F_ID LIMIT 1 OFFSET "
                                       + std::to_string(kRowsPerStep - 1));
        // Starts below every possible F_ID, so the first step begins at the smallest id. An empty
        // table gives m_rows 0, and the loop never runs.
        qint64 after = std::numeric_limits<qint64>::min();
        qint64 passed = 0; // rows of t_Files behind this column's pass
        while (passed < m_rows) {
            throwIfCancelled(m_cancel);
            stepEnd.bind(1, after);
            const bool full = stepEnd.step();
            // When fewer than kRowsPerStep rows remain, the step runs to the largest id and takes
            // the rest. For example, 45,000 rows take two full steps of 20,000, then one of 5,000
            // ending at m_last.
            const qint64 end = full ? stepEnd.integer(0) : m_last;
            stepEnd.reset();
            // The text table is filled before the FTS5 table, because indexTexts reads the rows
            // that copyTexts has just written.
            for (RawStatement* statement : {&texts, &insert}) {
                statement->bind(1, after).bind(2, end);
                statement->run();
                statement->reset();
            }
            const qint64 rows = full ? kRowsPerStep : m_rows - passed;
            passed += rows;
            m_done += rows;
            report();
            after = end;
        }
    }

    void report()
    {
        if (m_progress)
            m_progress(m_done, m_total);
    }

    sqlite3* m_db;
    const Progress& m_progress;
    const CancelFlag* m_cancel;
    qint64 m_rows = 0;
    qint64 m_last = 0;
    qint64 m_total = 0;
    qint64 m_done = 0;
};

}

std::vector<std::string> definitions()
{
    std::vector<std::string> statements;
    for (const Definition& definition : allDefinitions())
        statements.push_back(definition.sql);
    return statements;
}

bool isCurrent(sqlite3* db)
{
    const std::map<std::string, std::string> stored = storedDefinitions(db);
    for (const Definition& definition : allDefinitions()) {
        const auto found = stored.find(definition.name);
        if (found == stored.end() || found->second != normalized(definition.sql))
            return false;
    }
    return true;
}

bool isCurrent(Connection& connection)
{
    return isCurrent(sqliteHandleOf(connection));
}

Outcome ensure(Connection& connection, const Progress& progress, const CancelFlag* cancel)
{
    sqlite3* db = sqliteHandleOf(connection);
    // A check outside the transaction avoids opening one when nothing needs building.
    if (isCurrent(db))
        return Outcome::AlreadyCurrent;
    try {
        Transaction transaction(connection);
        // Another workstation may have made it while this one waited for the lock.
        if (isCurrent(db))
            return Outcome::AlreadyCurrent;
        {
            // Gone before the transaction ends, so that it never stops the rollback.
            CancelWatch watch(db, cancel);
            throwIfCancelled(cancel);
            // Every existing object is dropped, including ones that already match, so the whole
            // index is rebuilt from t_Files.
            dropAll(db);
            for (const Definition& definition : allDefinitions())
                runSql(db, definition.sql);
            Filler(db, progress, cancel).fill();
            // Checked again after the fill, so a cancel set during the last step still ends
            // without a commit.
            throwIfCancelled(cancel);
        }
        transaction.commit();
        return Outcome::Built;
    } catch (const OperationCancelled&) {
        return Outcome::Cancelled;
    }
}

void remove(Connection& connection)
{
    // Runs inside the caller's transaction, so a rollback there brings the index back.
    dropAll(sqliteHandleOf(connection));
}

BulkInsert::BulkInsert(Connection& connection) : m_connection(connection)
{
    // IF EXISTS lets this run when the index was removed or was never built.
    runSql(sqliteHandleOf(connection), "DROP TRIGGER IF EXISTS " + s(kInsertTrigger));
}

void BulkInsert::finish(qint64 afterId)
{
    sqlite3* db = sqliteHandleOf(m_connection);
    const std::string after = std::to_string(afterId);
    for (const IndexedColumn& c : kColumns) {
        // Rows above afterId are cleared first, so ids that already had rows are replaced, not
        // doubled. The FTS5 rows go before their texts, which FTS5 reads while deleting.
        runSql(db, "DELETE FROM " + s(c.table) + " WHERE rowid > " + after);
        runSql(db, "DELETE FROM " + s(c.texts) + " WHERE F_ID > " + after);
        runSql(db, copyTexts(c, after));
        runSql(db, indexTexts(c, after));
    }
    // The trigger is recreated from the same definition text, so isCurrent still finds every
    // definition unchanged.
    for (const Definition& definition : allDefinitions()) {
        if (definition.name == kInsertTrigger)
            runSql(db, definition.sql);
    }
}

// These return names from the static kColumns entries, so the pointers stay valid for the whole
// run.
const char* tableOf(ArchiveTextColumn column)
{
    return columnEntry(column).table;
}

const char* termsTableOf(ArchiveTextColumn column)
{
    return columnEntry(column).terms;
}

const char* columnOf(ArchiveTextColumn column)
{
    return columnEntry(column).name;
}

}
