/*
 * Wraps the DatabaseEngine chosen at construction so that every statement goes the same way:
 * translateForEngine, then ensureOpen, then the engine. translateForEngine passes the statement
 * through the dialect with today's date from clockToday. m_file remembers the last file given to
 * open. ensureOpen uses it to reopen silently after close(), and each successful open runs the
 * opened hook. Transaction nesting is tracked by the counter m_depth and the flag
 * m_innerRolledBack. Only the outermost begin, commit or rollback reaches the engine, and close
 * and reopen reset both. Transaction is a scope guard: it begins in its constructor and rolls back
 * in its destructor unless commit returned.
 */
#include "db/Connection.h"

#include "db/DataSet.h"
#include "db/DatabaseLog.h"
#include "db/DbError.h"
#include "db/SqliteEngine.h"
#include "platform/Clock.h"

namespace {

std::unique_ptr<DatabaseEngine> makeEngine(EngineKind kind, Connection::Role role)
{
    switch (kind) {
    case EngineKind::SQLite:
        // A Program connection lets the engine check the file in the background. A Reader leaves
        // that check to its caller.
        return std::make_unique<SqliteEngine>(role == Connection::Role::Program ? SqliteEngine::FileChecking::InBackground
                                                                                 : SqliteEngine::FileChecking::ByCaller);
    case EngineKind::PostgreSQL:
        break;
    }
    // PostgreSQL breaks out of the switch to here, as would any value outside it, and gets a
    // SqliteEngine built with its default arguments.
    return std::make_unique<SqliteEngine>();
}

}

Connection::Connection(EngineKind engine, Role role) : m_engine(makeEngine(engine, role)) {}

Connection::~Connection()
{
    close();
}

bool Connection::open(const QString& databaseFile, QString* reason, OpenOutcome* outcome)
{
    // Closing first rolls back any pending transaction of the previous file and clears the nesting
    // counters.
    close();
    // The file is remembered even when the open fails, so the next statement's ensureOpen tries
    // this file again.
    m_file = databaseFile;
    const OpenOutcome result = m_engine->open(databaseFile, reason);
    if (outcome)
        *outcome = result;
    if (result != OpenOutcome::Opened)
        return false;
    opened();
    return true;
}

void Connection::close()
{
    // The engine is rolled back only when a transaction is pending. A failing rollback is
    // swallowed because the close goes ahead regardless.
    if (m_engine->isOpen() && m_depth > 0) {
        try {
            m_engine->rollback();
        } catch (const DbError&) {
        }
    }
    endTransaction();
    m_engine->close();
}

bool Connection::reopen(QString* reason)
{
    // Unlike close(), this issues no explicit rollback: it closes the engine and then clears the
    // nesting counters.
    m_engine->close();
    endTransaction();
    if (m_engine->open(m_file, reason) != OpenOutcome::Opened)
        return false;
    opened();
    return true;
}

bool Connection::isOpen() const
{
    return m_engine->isOpen();
}

void Connection::ensureOpen()
{
    if (m_engine->isOpen())
        return;
    // An empty m_file means open() was never called, so there is nothing to reopen.
    if (m_file.isEmpty())
        throw DbError(QStringLiteral("数据库未打开"));
    QString reason;
    // Busy and Damaged outcomes become DbErrors with matching DbFailure values, which lets
    // DataMessages::messageFor pick the busy or damaged message.
    switch (m_engine->open(m_file, &reason)) {
    case OpenOutcome::Opened:
        opened();
        return;
    case OpenOutcome::Busy:
        throw DbError(reason, {}, DbFailure::Busy);
    case OpenOutcome::Damaged:
        throw DbError(reason, {}, DbFailure::Damaged);
    default:
        throw DbError(reason.isEmpty() ? QStringLiteral("数据库未打开") : reason);
    }
}

void Connection::opened()
{
    if (!m_openedHook)
        return;
    try {
        // A hook failure is only logged; the file stays open and the statement that triggered the
        // open continues.
        m_openedHook(*this);
    } catch (const DbError& error) {
        qCWarning(databaseLog) << "preparing the opened database failed:" << error.message();
    }
}

QString Connection::translate(const QString& statement) const
{
    return translateStatement(statement, DialectContext{m_engine->kind(), clockToday()});
}

int Connection::execute(const QString& statement, const Params& params)
{
    // The rows are discarded; only the changed count is returned.
    DataSet ignored;
    int changed = 0;
    run(statement, ignored, &changed, params);
    return changed;
}

void Connection::load(const QString& statement, DataSet& into, const Params& params)
{
    int changed = 0;
    // When run reports no result columns, the data set is cleared so it holds no rows.
    if (!run(statement, into, &changed, params))
        into.clear();
}

QVariant Connection::scalar(const QString& statement, const Params& params)
{
    DataSet rows;
    load(statement, rows, params);
    // No row or no column yields a null QVariant.
    if (rows.isEmpty() || rows.fieldCount() == 0)
        return {};
    return rows.value(0, 0);
}

std::vector<quint32> Connection::keys(const QString& statement, const Params& params)
{
    // Translating before ensureOpen means a dialect error surfaces as a DbError carrying the
    // untranslated statement, without any open being attempted.
    const QString translated = translateForEngine(statement);
    ensureOpen();
    return m_engine->keys(translated, params);
}

QString Connection::translateForEngine(const QString& statement) const
{
    try {
        return translate(statement);
    } catch (const DialectError& error) {
        throw DbError(QString::fromUtf8(error.what()), statement);
    }
}

bool Connection::run(const QString& statement, DataSet& rows, int* changed, const Params& params)
{
    const QString translated = translateForEngine(statement);
    ensureOpen();
    int columns = 0;
    const int count = m_engine->run(translated, params, &rows, &columns);
    if (changed)
        *changed = count;
    // The column count, not the row count, decides whether the statement produced a result.
    return columns > 0;
}

void Connection::begin()
{
    ensureOpen();
    // Only the outermost begin starts an engine transaction; nested begins just deepen m_depth.
    if (m_depth == 0)
        m_engine->begin();
    ++m_depth;
}

void Connection::commit()
{
    // A commit without a matching begin is ignored.
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        return;
    }
    // Example: begin, begin, rollback (depth 2 becomes 1 and the flag is set), then commit: the
    // engine rolls back and this throws.
    if (m_innerRolledBack) {
        // The counters are reset before the engine call, so they are clear even if the rollback
        // throws.
        endTransaction();
        m_engine->rollback();
        throw DbError(QStringLiteral("事务的一部分已经回滚，整个事务没有保存"));
    }
    // If the engine commit throws, m_depth stays 1, so a following rollback, such as one from
    // Transaction's destructor, still reaches the engine.
    m_engine->commit();
    endTransaction();
}

void Connection::rollback()
{
    if (m_depth == 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        m_innerRolledBack = true;
        return;
    }
    endTransaction();
    m_engine->rollback();
}

void Connection::endTransaction()
{
    m_depth = 0;
    m_innerRolledBack = false;
}

void Connection::compact()
{
    // Compacting is refused while any transaction level is open.
    if (m_depth > 0)
        throw DbError(QStringLiteral("事务中不能压缩数据库"));
    ensureOpen();
    m_engine->compact();
}

qint64 Connection::valueLimit()
{
    ensureOpen();
    return m_engine->valueLimit();
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.begin();
}

Transaction::~Transaction()
{
    // Rolls back only if commit did not complete. Errors are swallowed because a destructor must
    // not throw.
    if (!m_done) {
        try {
            m_connection.rollback();
        } catch (const DbError&) {
        }
    }
}

void Transaction::commit()
{
    m_connection.commit();
    // m_done is set only after commit returns. If commit throws, the destructor's rollback does
    // nothing when the depth was already reset to zero.
    m_done = true;
}
