#include "main/ArchiveList.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/ListStatements.h"
#include "db/ListWorker.h"
#include "db/SqlText.h"
#include "main/ArchiveListStatement.h"

#include <QStringList>

namespace {
const QString kKey = QStringLiteral("F_ID");
}

ArchiveList::ArchiveList(Connection& connection, QObject* parent)
    : KeyedRowSet(kKey, [this](const std::vector<Key>& keys, DataSet& into) { fetch(keys, into); }, parent),
      m_connection(connection)
{
}

ArchiveList::~ArchiveList() = default;

ListWorker& ArchiveList::worker()
{
    if (!m_worker)
        m_worker = ListWorkersSeam::get().make(m_connection.databaseFile(), this);
    return *m_worker;
}

void ArchiveList::open(const ArchiveListQuery& query, const ListLanding& landing)
{
    start(ArchiveListStatement::build(query.filter, query.restriction), query, landing);
}

void ArchiveList::open(const QString& statement, const ListLanding& landing)
{
    start(statement, std::nullopt, landing);
}

void ArchiveList::start(const QString& statement, std::optional<ArchiveListQuery> query, const ListLanding& landing)
{
    m_statement = statement;
    m_query = std::move(query);
    m_active = true;
    m_sums.clear();
    worker().start(m_query ? setsJob(*m_query, statement, landing) : statementJob(statement, landing));
}

// The first rows of the statement as they come, while the rest is found.
void ArchiveList::deliverFirstRows(ListWorker::Run& run, const QString& orderedStatement, const QString& sortKeys)
{
    auto firstRows = std::make_shared<DataSet>();
    run.connection().load(ListStatements::firstRows(orderedStatement, kFirstRows), *firstRows);
    run.deliver([this, firstRows, sortKeys] { showFirstRows(firstRows, sortKeys); });
}

ArchiveList::Job ArchiveList::statementJob(const QString& statement, const ListLanding& landing)
{
    const QString ordered = ListStatements::orderedBy(statement, landing.sortKeys, kKey);
    return [this, ordered, landing](ListWorker::Run& run) {
        try {
            deliverFirstRows(run, ordered, landing.sortKeys);
            if (run.cancelled())
                return;
            const QString keys = ListStatements::keysOnly(ordered, kKey);
            std::vector<Key> all;
            if (!keys.isEmpty()) {
                all = run.connection().keys(keys);
            } else {
                // A statement of another shape: its rows are read whole.
                DataSet rows;
                run.connection().load(ordered, rows);
                const int column = rows.fieldIndex(kKey);
                for (int row = 0; column >= 0 && row < rows.recordCount(); ++row)
                    all.push_back(static_cast<Key>(rows.intValue(row, column)));
            }
            run.deliver([this, all = std::move(all), landing]() mutable { showAllRows(std::move(all), landing.sortKeys, landing); });
        } catch (const DbError& error) {
            if (!run.cancelled())
                run.deliver([this, error] { fail(error); });
        }
    };
}

ArchiveList::Job ArchiveList::setsJob(const ArchiveListQuery& query, const QString& statement, const ListLanding& landing)
{
    const QString ordered = ListStatements::orderedBy(statement, landing.sortKeys, kKey);
    const QVector<Field> fields = archiveFields();
    return [this, query, ordered, landing, fields, planner = m_keys](ListWorker::Run& run) {
        try {
            // Before the order of all archives is read (at the first query), the
            // statement itself gives the first rows at once.
            const bool firstShown = !planner->hasOrder(run.connection(), landing.sortKeys);
            if (firstShown)
                deliverFirstRows(run, ordered, landing.sortKeys);
            const auto first = [&](const ArchiveListKeys::Keys& keys) {
                if (!firstShown)
                    run.deliver([this, fields, keys, landing] { setRows(fields, keys, landing.sortKeys); });
            };
            std::vector<Key> all = planner->find(run.connection(), query, landing.sortKeys, run.cancelFlag(), first, kFirstRows);
            run.deliver([this, all = std::move(all), landing]() mutable { showAllRows(std::move(all), landing.sortKeys, landing); });
        } catch (const DbError& error) {
            if (!run.cancelled())
                run.deliver([this, error] { fail(error); });
        }
    };
}

const QVector<Field>& ArchiveList::archiveFields()
{
    if (m_fields.isEmpty()) {
        DataSet empty;
        try {
            m_connection.load(QStringLiteral("select * from t_Files where (1<>1)"), empty);
        } catch (const DbError&) {
        }
        m_fields = empty.fields();
    }
    return m_fields;
}

void ArchiveList::reopen()
{
    start(QString(m_statement), m_query, {});
}

void ArchiveList::reopenAt(const QString& fieldName, const QVariant& value)
{
    start(QString(m_statement), m_query, {{}, -1, fieldName, value});
}

void ArchiveList::close()
{
    if (m_worker)
        m_worker->cancel();
    m_active = false;
    m_sums.clear();
    clearRows();
}

bool ArchiveList::waitUntilOpened(int timeoutMs)
{
    return !m_worker || m_worker->waitIdle(timeoutMs);
}

void ArchiveList::showFirstRows(std::shared_ptr<DataSet> rows, const QString& sortKeys)
{
    std::vector<Key> keys;
    const int column = rows->fieldIndex(kKey);
    for (int row = 0; column >= 0 && row < rows->recordCount(); ++row)
        keys.push_back(static_cast<Key>(rows->intValue(row, column)));
    const QVector<Field> fields = rows->fields();
    setRows(fields, std::move(keys), sortKeys);
    keepValues(std::move(rows));
}

void ArchiveList::showAllRows(std::vector<Key> keys, const QString& sortKeys, const ListLanding& landing)
{
    const QVector<Field> shownFields = fields();
    const int shown = currentRow();
    setRows(shownFields, std::move(keys), sortKeys, landing.row >= 0 ? landing.row : shown);
    if (landing.row >= 0)
        setCurrentRow(qMin(landing.row, recordCount() - 1));
    if (!landing.locateField.isEmpty())
        locate(landing.locateField, landing.locateValue);
    Q_EMIT opened();
}

void ArchiveList::fail(const DbError& error)
{
    close();
    Q_EMIT failed(error);
}

void ArchiveList::fetch(const std::vector<Key>& keys, DataSet& into)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(keys.size()));
    for (Key key : keys)
        list << QString::number(key);
    try {
        m_connection.load(QStringLiteral("select * from t_Files where F_ID in (") + list.join(QLatin1Char(','))
                              + QLatin1Char(')'),
                          into);
    } catch (const DbError&) {
        into.clear(); // the rows show blank; the next look fetches them again
    }
}

bool ArchiveList::locate(const QString& fieldName, const QVariant& value)
{
    if (fieldIndex(fieldName) < 0)
        return false;
    std::vector<Key> found;
    try {
        found = m_connection.keys(QStringLiteral("select F_ID from t_Files where ") + fields()[fieldIndex(fieldName)].name
                                      + QStringLiteral(" = :value"),
                                  {{QStringLiteral("value"), value}});
    } catch (const DbError&) {
        return false;
    }
    int first = -1;
    for (Key key : found) {
        const int row = rowOfKey(key);
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return setCurrentRow(first);
}

void ArchiveList::sortBy(const QString& keys)
{
    if (!m_active)
        return;
    start(QString(m_statement), m_query, {keys, currentRow(), {}, {}});
}

double ArchiveList::sum(int column) const
{
    if (column < 0 || column >= fieldCount() || !m_active)
        return 0;
    if (const auto it = m_sums.constFind(column); it != m_sums.constEnd())
        return it.value();
    double total = 0;
    try {
        total = m_connection
                    .scalar(QStringLiteral("select total(") + field(column).name + QStringLiteral(") from (")
                            + ListStatements::withoutOrder(m_statement) + QLatin1Char(')'))
                    .toDouble();
    } catch (const DbError&) {
    }
    m_sums.insert(column, total);
    return total;
}

void ArchiveList::valueWritten(int row, int column, const QVariant&)
{
    m_sums.remove(column);
    refreshValues();
    Q_EMIT valueChanged(row, column);
}

Record ArchiveEditedList::current(const RecordTable& table) const
{
    return Record::fromRow(table, m_list, m_list.currentRow());
}

void ArchiveEditedList::move(Step step)
{
    switch (step) {
    case Step::First: m_list.first(); break;
    case Step::Prior: m_list.prior(); break;
    case Step::Next: m_list.next(); break;
    case Step::Last: m_list.last(); break;
    }
}

void ArchiveEditedList::reopenAt(const QString& column, const QVariant& value, std::function<void()> done)
{
    // Once: when the rows are in, or never when the statement failed.
    auto opened = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    *opened = QObject::connect(&m_list, &ArchiveList::opened, &m_list, [opened, failed, done = std::move(done)] {
        QObject::disconnect(*opened);
        QObject::disconnect(*failed);
        done();
    });
    *failed = QObject::connect(&m_list, &ArchiveList::failed, &m_list, [opened, failed] {
        QObject::disconnect(*opened);
        QObject::disconnect(*failed);
    });
    m_list.reopenAt(column, value);
}
