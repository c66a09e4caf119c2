/*
 * Shows the archive list by one of two paths. When it is opened with the operator's filter, or
 * with sets whose statement it keeps, the rows are found on the list's worker through the shared
 * ArchiveListKeys planner. Any other statement falls back to StatementList. Either way, pages of
 * rows are read from t_Files by their F_ID keys.
 */
#include "main/ArchiveList.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/ListStatements.h"
#include "main/ArchiveListStatement.h"

ArchiveList::ArchiveList(Connection& connection, QObject* parent)
    : StatementList(connection, QStringLiteral("F_ID"), QStringLiteral("F_ID"), parent)
{
}

void ArchiveList::open(const ArchiveListQuery& query, const ListLanding& landing)
{
    // The statement and the sets are built from the same query. This lets findRows recognise the
    // statement later by its text.
    open(ArchiveListStatement::build(query.filter, query.restriction), ArchiveSets::of(query), landing);
}

void ArchiveList::open(const QString& statement, const ArchiveSets& sets, const ListLanding& landing)
{
    // The sets and their statement are stored before opening, so that when findRows receives this
    // statement it finds the sets that answer it.
    m_sets = sets;
    m_setsStatement = statement;
    open(statement, landing);
}

size_t ArchiveList::memoryBytes() const
{
    // Adds what the planner holds, which is the cached orders and filter sets.
    return StatementList::memoryBytes() + m_keys->memoryBytes();
}

QString ArchiveList::pageStatement(const QString& keyList) const
{
    // The archives as they are, whether they still meet the statement or not.
    return QStringLiteral("select * from t_Files where F_ID in (") + keyList + QLatin1Char(')');
}

StatementList::Job ArchiveList::findRows(const QString& statement, const ListLanding& landing)
{
    // A statement other than the stored one, such as one opened through the inherited open, runs
    // as written even though older sets are still kept.
    if (!m_sets || statement != m_setsStatement)
        return StatementList::findRows(statement, landing);
    const QString ordered = ListStatements::orderedBy(statement, landing.sortKeys, QStringLiteral("F_ID"));
    const QVector<Field> fields = archiveFields();
    // The job takes a copy of the sets, so a later open can replace m_sets without touching a
    // running job. It shares ownership of the planner with this list.
    return [this, sets = *m_sets, ordered, landing, fields, planner = m_keys](ListWorker::Run& run) {
        try {
            // Before the order of all archives is read (at the first query), the
            // statement itself gives the first rows at once.
            const bool firstShown = !planner->hasOrder(run.connection(), landing.sortKeys);
            if (firstShown)
                deliverFirstRows(run, ordered, landing.sortKeys);
            // The planner's first keys are shown only when the statement did not already show
            // first rows.
            const auto first = [&](const ArchiveListKeys::Keys& keys) {
                if (!firstShown)
                    run.deliver([this, fields, keys, landing] { setRows(fields, keys, landing.sortKeys); });
            };
            std::vector<Key> all = planner->find(run.connection(), sets, landing.sortKeys, run.cancelFlag(), first, kFirstRows);
            run.deliver([this, all = std::move(all), landing]() mutable { showAllRows(std::move(all), landing.sortKeys, landing); });
        } catch (const DbError& error) {
            // A database error on the worker is handed back through the run rather than thrown
            // further.
            deliverFailure(run, error);
        }
    };
}

const QVector<Field>& ArchiveList::archiveFields()
{
    // The fields are read once. The query "1<>1" returns no rows, only the columns of t_Files. A
    // failed load is ignored, and if the fields come out empty the next call tries again.
    if (m_fields.isEmpty()) {
        DataSet empty;
        try {
            connection().load(QStringLiteral("select * from t_Files where (1<>1)"), empty);
        } catch (const DbError&) {
        }
        m_fields = empty.fields();
    }
    return m_fields;
}
