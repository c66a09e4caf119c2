/*
 * Keeps the statement and parameters a query was last opened with, and loads the rows through the
 * connection into the query itself.
 */
#include "db/Query.h"

#include "db/Connection.h"

Query::Query(Connection& connection, QObject* parent) : DataSet(parent), m_connection(connection) {}

void Query::open(const QString& statement, const Params& params)
{
    close();
    m_statement = statement;
    m_params = params;
    // If load throws, the query stays inactive and opened is not emitted.
    m_connection.load(statement, *this, params);
    m_active = true;
    Q_EMIT opened();
}

void Query::reopen()
{
    // Copies keep the arguments apart from the members that open assigns.
    open(QString(m_statement), Params(m_params));
}

void Query::close()
{
    m_active = false;
    clear();
}
