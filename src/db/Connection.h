#pragma once

#include "db/DatabaseEngine.h"
#include "db/Dialect.h"
#include "db/Params.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class DataSet;

// The program's one connection to Dossara.mdb. Every statement is written in
// the windows' dialect and translated here for the engine; "today" in a
// statement comes from the clock seam. Failing statements throw DbError.
// After close(), the next statement opens the same file again.
//
// The file is checked for damage in the background once it is open; the
// first write waits for the check, and a damaged file is never written to.
class Connection {
public:
    // A reader runs beside the program's own connection (on a worker thread):
    // it leaves the check of the file to that connection and never writes.
    enum class Role { Program, Reader };
    explicit Connection(EngineKind engine = EngineKind::SQLite, Role role = Role::Program);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database of this program; false (with reason and
    // outcome: missing, busy, damaged, ...) otherwise.
    bool open(const QString& databaseFile, QString* reason = nullptr, OpenOutcome* outcome = nullptr);
    void close();
    bool reopen(QString* reason = nullptr);
    bool isOpen() const;
    // How long a statement waits for another connection before it fails as busy.
    void setBusyTimeout(int milliseconds) { m_engine->setBusyTimeout(milliseconds); }
    // Waits for the check of the open file; the problem found is in fileProblem().
    FileCheck awaitFileCheck() { return m_engine->awaitFileCheck(); }
    QString fileProblem() const { return m_engine->fileProblem(); }
    const QString& databaseFile() const { return m_file; }
    EngineKind engineKind() const { return m_engine->kind(); }
    DatabaseEngine& engine() { return *m_engine; }
    // Stops the statement running on this connection, from any thread.
    void interrupt() { m_engine->interrupt(); }

    // Runs after every open of the file (also the silent one of the next
    // statement after close()), before anything else is run on it: the
    // program brings an older database up to its present tables there. A
    // failure it throws is logged; the file stays open.
    void setOpenedHook(std::function<void(Connection&)> hook) { m_openedHook = std::move(hook); }

    QString translate(const QString& statement) const;

    // Runs a statement without result; returns the number of rows changed.
    int execute(const QString& statement, const Params& params = {});
    // Opens a result into the data set (replacing what it held).
    void load(const QString& statement, DataSet& into, const Params& params = {});
    // The first column of every row, as row keys (a list's positions).
    std::vector<quint32> keys(const QString& statement, const Params& params = {});
    // The first column of the first row; null when there is no row.
    QVariant scalar(const QString& statement, const Params& params = {});
    // Any statement: loads its rows when it yields some (returns true), or
    // reports the rows changed (returns false).
    bool run(const QString& statement, DataSet& rows, int* changed, const Params& params = {});

    // Transactions. A nested begin joins the outer transaction, and its
    // commit only leaves the scope; a nested rollback leaves the whole
    // transaction to be rolled back, and the outer commit then throws
    // instead of storing a part of the work.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // Compacts the database in place (not inside a transaction).
    void compact();

    // The largest value (text or blob, in bytes) the engine stores in one column.
    qint64 valueLimit();

private:
    void ensureOpen();
    QString translateForEngine(const QString& statement) const;
    void endTransaction();
    void opened();

    std::unique_ptr<DatabaseEngine> m_engine;
    QString m_file;
    int m_depth = 0;
    bool m_innerRolledBack = false;
    std::function<void(Connection&)> m_openedHook;
};

// Rolls back unless committed; nested scopes join the outer one.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};
