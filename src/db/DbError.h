#pragma once

#include <QString>

#include <stdexcept>

// What kind of failure a statement met: the database was held by another
// connection for longer than the program waits, the file is damaged, or any
// other failure (a constraint, a missing table, a lost connection).
enum class DbFailure { Statement, Busy, Damaged };

// A statement that failed: the engine's own message, and the statement as written.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& statement = {}, DbFailure failure = DbFailure::Statement)
        : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement), m_failure(failure) {}
    const QString& message() const { return m_message; }
    const QString& statement() const { return m_statement; }
    DbFailure failure() const { return m_failure; }
    bool isBusy() const { return m_failure == DbFailure::Busy; }

private:
    QString m_message;
    QString m_statement;
    DbFailure m_failure;
};
