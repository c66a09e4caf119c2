#pragma once

#include "db/Cancellation.h"

#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

class Connection;
struct sqlite3;

// The archive texts that the "contains" searches read (F_code, F_name and
// F_memo1 of t_Files), indexed for finding every archive whose text holds a
// given piece, with exactly the rows that `like '%piece%'` gives.
enum class ArchiveTextColumn { Code, Name, Remarks };

// The full-text index over those texts, kept current by the database itself.
//
// Each column has its own FTS5 table of trigrams (fts_Files_code, _name,
// _memo1) holding, per archive whose value is text, lower(substr(value, 1))
// followed by two characters U+0001:
// - lower() folds ASCII letters only, as like does; the trigram tokenizer runs
//   with case_sensitive 1, so it folds nothing more;
// - substr(value, 1) stops at a NUL character, where like stops reading;
// - the two end marks make every character of a value begin a trigram, so
//   the trigrams that begin with a 1- or 2-character piece (listed by the
//   table's fts5vocab 'instance' table, fts_Files_*_terms) find it.
// Triggers on t_Files keep the tables current for every client, using only
// SQLite's own functions. The indexed texts are kept in a table of their own
// per column (fts_Files_*_text), which the FTS5 table reads as its external
// content, so that a row is removed by its rowid alone, whatever the archive
// holds by then; a bulk fill copies the texts and indexes them with one
// statement each, which FTS5's own content table would write row by row.
// Each trigger also removes the rows of the archive's new F_ID before it
// writes them, so that an archive replaced without its delete trigger (INSERT
// OR REPLACE with recursive triggers off) leaves nothing behind.
// Partial indexes list the archives whose value is not text (null, or a
// blob, which this SQLite's like never matches), for the empty piece.
namespace ArchiveSearchIndex {

enum class Outcome { AlreadyCurrent, Built, Cancelled };

// Rows indexed so far and rows to index in all.
using Progress = std::function<void(qint64 done, qint64 total)>;

// The statements that make the index, in order, as resources/schema.sql
// holds them for a new database.
std::vector<std::string> definitions();

// Whether the database holds exactly these definitions.
bool isCurrent(Connection& connection);
bool isCurrent(sqlite3* db);

// Makes the index when it is missing or differs from the definitions: in one
// transaction that takes the place of whatever was there, reporting progress
// between steps (the callback must not use the connection). A cancel (the
// flag, read between rows; sqlite3_interrupt alone is not seen between two
// statements) rolls everything back and leaves the database as it was. Failures throw DbError, after the same rollback. Inside a
// transaction of the caller's, the build joins it, and a cancel rolls back
// the caller's work too.
Outcome ensure(Connection& connection, const Progress& progress = {}, const CancelFlag* cancel = nullptr);

// Takes the index away inside the caller's transaction, so that a bulk fill
// runs without its triggers; ensure() afterwards builds it in one pass.
void remove(Connection& connection);

// A bulk insert of new archives inside the caller's transaction: the index
// is not written row by row meanwhile (its insert trigger is taken away), and
// finish() indexes every archive after the given F_ID in one pass per column
// and puts the trigger back. Many single-row inserts through the trigger
// cost about eight times as much. A rollback of the transaction puts the
// trigger back as well.
class BulkInsert {
public:
    explicit BulkInsert(Connection& connection);
    void finish(qint64 afterId);

private:
    Connection& m_connection;
};

// The FTS5 table and its vocabulary table for a column.
const char* tableOf(ArchiveTextColumn column);
const char* termsTableOf(ArchiveTextColumn column);
// The t_Files column.
const char* columnOf(ArchiveTextColumn column);

// The characters the index appends to every value; a piece holding one can
// only be looked for by reading the values themselves.
inline constexpr char kEndMark = '\x01';

}
