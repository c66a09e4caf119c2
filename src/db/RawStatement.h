#pragma once

#include "db/Cancellation.h"

#include <QByteArray>
#include <QtGlobal>

#include <string_view>

class Connection;
struct sqlite3;
struct sqlite3_stmt;

// The SQLite handle behind a connection, opening the file again when the
// connection was closed. Throws DbError for another engine or a failed open.
sqlite3* sqliteHandleOf(Connection& connection);

// One statement in SQLite's own dialect, run straight on the handle: for work
// that steps through many rows without keeping them. Failures throw DbError;
// a step stopped by sqlite3_interrupt throws OperationCancelled.
class RawStatement {
public:
    RawStatement(sqlite3* db, std::string_view sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Text is bound as given (UTF-8), without a copy: it must outlive the step.
    RawStatement& bind(int index, std::string_view text);
    RawStatement& bind(int index, qint64 value);

    // True while there is a row.
    bool step();
    // Runs to the end; returns the rows changed.
    int run();
    void reset();

    qint64 integer(int column) const;
    std::string_view text(int column) const;
    bool isNull(int column) const;

private:
    [[noreturn]] void fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// Runs statements without result (schema changes) on the handle.
void runSql(sqlite3* db, std::string_view sql);

// A read of several statements that sees one state of the database: a read
// transaction when none is open, ended when the scope ends.
class ReadSnapshot {
public:
    explicit ReadSnapshot(sqlite3* db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    sqlite3* m_db;
    bool m_began = false;
};
