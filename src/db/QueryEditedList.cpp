/*
 * Adapts a Query to the EditedList interface: the count, the current record and the moves come
 * straight from the query's own cursor, and reopening goes through the data module.
 */
#include "db/QueryEditedList.h"

#include "db/DataModule.h"
#include "db/Query.h"

bool QueryEditedList::isEmpty() const
{
    return m_query.isEmpty();
}

int QueryEditedList::count() const
{
    return m_query.recordCount();
}

Record QueryEditedList::current(const RecordTable& table) const
{
    return Record::fromRow(table, m_query, m_query.currentRow());
}

void QueryEditedList::move(Step step)
{
    switch (step) {
    case Step::First: m_query.first(); break;
    case Step::Prior: m_query.prior(); break;
    case Step::Next: m_query.next(); break;
    case Step::Last: m_query.last(); break;
    }
}

void QueryEditedList::reopenAt(const QString& column, const QVariant& value, std::function<void()> done)
{
    // Copies of the statement and parameters are passed because the query that holds them is
    // itself being reopened.
    m_data.open(QString(m_query.statement()), m_query, Params(m_query.params()));
    // locate's result is ignored, so done runs whether or not a row matched.
    m_query.locate(column, value);
    done();
}
