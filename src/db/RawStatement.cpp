/*
 * Thin wrappers over the SQLite C API for statements run directly on a connection's handle.
 * RawStatement prepares one statement, binds values, steps and reads columns. Errors become
 * DbError carrying the statement text, and interruptions become OperationCancelled. runSql does
 * the same for statements without results, and ReadSnapshot opens a transaction for the lifetime
 * of a scope when none is open.
 */
#include "db/RawStatement.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/SqliteEngine.h"

#include <QString>

#include <sqlite3.h>

namespace {

QString textOf(std::string_view sql)
{
    return QString::fromUtf8(sql.data(), static_cast<qsizetype>(sql.size()));
}

}

sqlite3* sqliteHandleOf(Connection& connection)
{
    if (connection.engineKind() != EngineKind::SQLite)
        throw DbError(QStringLiteral("全文索引只用于 SQLite 数据库"));
    QString reason;
    if (!connection.isOpen() && !connection.reopen(&reason))
        throw DbError(reason.isEmpty() ? QStringLiteral("数据库未打开") : reason);
    // The static_cast relies on the engine kind checked above.
    return static_cast<SqliteEngine&>(connection.engine()).handle();
}

RawStatement::RawStatement(sqlite3* db, std::string_view sql) : m_db(db)
{
    // When preparing fails the constructor throws, so no object is left to finalize.
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), textOf(sql));
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_statement);
}

RawStatement& RawStatement::bind(int index, std::string_view text)
{
    // A default view has null data and is bound as "", giving empty text rather than NULL.
    // SQLITE_STATIC means no copy is made.
    if (sqlite3_bind_text64(m_statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                            SQLITE_UTF8) != SQLITE_OK)
        fail();
    return *this;
}

RawStatement& RawStatement::bind(int index, qint64 value)
{
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK)
        fail();
    return *this;
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    if (rc == SQLITE_INTERRUPT) {
        // The reset lets the statement be stepped again after an interruption.
        sqlite3_reset(m_statement);
        throw OperationCancelled();
    }
    fail();
}

int RawStatement::run()
{
    while (step()) {
    }
    // sqlite3_changes counts the rows changed by the most recent insert, update or delete on the
    // handle.
    return sqlite3_changes(m_db);
}

void RawStatement::reset()
{
    sqlite3_reset(m_statement);
}

qint64 RawStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string_view RawStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    // The view points into SQLite's buffer and is valid only until the next step or reset. A NULL
    // column gives an empty view.
    return data ? std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string_view();
}

bool RawStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

void RawStatement::fail() const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    // The message and the statement text are read before the reset.
    const QString statement = QString::fromUtf8(sqlite3_sql(m_statement));
    sqlite3_reset(m_statement);
    throw DbError(message, statement);
}

void runSql(sqlite3* db, std::string_view sql)
{
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        return;
    const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    // An interruption drops the message and throws OperationCancelled.
    if (rc == SQLITE_INTERRUPT)
        throw OperationCancelled();
    throw DbError(message, textOf(sql));
}

ReadSnapshot::ReadSnapshot(sqlite3* db) : m_db(db)
{
    // Autocommit means no transaction is open. Only then is one begun and remembered, so a
    // snapshot inside an existing transaction neither begins nor ends it.
    if (sqlite3_get_autocommit(m_db)) {
        runSql(m_db, "BEGIN");
        m_began = true;
    }
}

ReadSnapshot::~ReadSnapshot()
{
    // Commits only the transaction it began, and only while it is still open. If the commit fails
    // it rolls back, and the outcomes are not checked.
    if (m_began && !sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
