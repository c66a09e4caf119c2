/*
 * Shows a statement's rows in stages. open stores the statement and its parameters, drops any
 * totals, and starts a job on a worker made on first use. The job delivers the first kFirstRows
 * rows, then every key in order. The values of rows looked at later are read through fetch, the
 * callback handed to KeyedRowSet, on the list's own connection. Column totals run on a second
 * worker and stay cached by column until the statement or a value changes. StatementEditedList
 * passes an editor's moves and reopens on to the list.
 */
#include "db/StatementList.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/ListStatements.h"

#include <QStringList>

StatementList::StatementList(Connection& connection, QString keyName, QString keyExpression, QObject* parent)
    : KeyedRowSet(std::move(keyName), [this](const std::vector<Key>& keys, DataSet& into) { fetch(keys, into); }, parent),
      m_connection(connection),
      m_keyExpression(std::move(keyExpression))
{
}

StatementList::~StatementList() = default;

ListWorker& StatementList::worker()
{
    // Made on first use for the connection's database file, so a list never opened holds no
    // worker; close and waitUntilOpened allow for that.
    if (!m_worker)
        m_worker = ListWorkersSeam::get().make(m_connection.databaseFile(), this);
    return *m_worker;
}

void StatementList::open(const QString& statement, const ListLanding& landing)
{
    open(BoundStatement{statement, {}}, landing);
}

void StatementList::open(const BoundStatement& statement, const ListLanding& landing)
{
    m_statement = statement.text;
    m_params = statement.params;
    m_active = true;
    // Cancels and clears the totals of the previous statement before the new job starts.
    forgetSums();
    worker().start(findRows(m_statement, landing));
}

void StatementList::reopen()
{
    // The default landing has empty sort keys and row -1, so the statement's own order is used and
    // showAllRows keeps the current row.
    open(BoundStatement{m_statement, m_params});
}

void StatementList::reopenAt(const QString& fieldName, const QVariant& value)
{
    // No sort keys and no row; once all keys are in, the list locates the field's value.
    open(BoundStatement{m_statement, m_params}, {{}, -1, fieldName, value});
}

void StatementList::close()
{
    // The running job checks run.cancelled() after its first rows and stops there.
    if (m_worker)
        m_worker->cancel();
    m_active = false;
    forgetSums();
    clearRows();
}

bool StatementList::waitUntilOpened(int timeoutMs)
{
    // With no worker nothing was ever started, so there is nothing to wait for.
    return !m_worker || m_worker->waitIdle(timeoutMs);
}

StatementList::Job StatementList::findRows(const QString& statement, const ListLanding& landing)
{
    return statementJob(statement, landing);
}

StatementList::Job StatementList::statementJob(const QString& statement, const ListLanding& landing)
{
    // A statement that names its columns is read through its results, where
    // the key and every sort key are one column by their result names.
    const bool overResults = ListStatements::namesColumns(statement);
    const QString base = overResults ? ListStatements::overResults(statement) : statement;
    // Over results the key is read by its result name; otherwise by how the statement names it,
    // such as "jy.F_ID" in a join.
    const QString key = overResults ? keyField() : m_keyExpression;
    const QString ordered = ListStatements::orderedBy(base, landing.sortKeys, key);
    // Empty when no keys-only form could be made; the job then reads whole rows instead.
    const QString keys = ListStatements::keysOnly(ordered, key);
    const QString keyName = keyField();
    // Strings, landing and parameters are captured by value, so a later open changing m_params
    // does not alter a job already running.
    return [this, ordered, keys, keyName, landing, params = m_params](ListWorker::Run& run) {
        try {
            deliverFirstRows(run, ordered, landing.sortKeys, params);
            // A list cancelled after its first rows reads no keys and delivers nothing more.
            if (run.cancelled())
                return;
            std::vector<Key> all;
            if (!keys.isEmpty()) {
                all = run.connection().keys(keys, params);
            } else {
                // A statement of another shape: its rows are read whole.
                DataSet rows;
                run.connection().load(ordered, rows, params);
                const int column = rows.fieldIndex(keyName);
                // If the key column is missing, column is -1 and the list of keys stays empty.
                for (int row = 0; column >= 0 && row < rows.recordCount(); ++row)
                    all.push_back(static_cast<Key>(rows.intValue(row, column)));
            }
            run.deliver([this, all = std::move(all), landing]() mutable { showAllRows(std::move(all), landing.sortKeys, landing); });
        } catch (const DbError& error) {
            // An error from either phase ends up here and is dropped if the run was cancelled.
            deliverFailure(run, error);
        }
    };
}

// The first rows of the statement as they come, while the rest is found.
void StatementList::deliverFirstRows(ListWorker::Run& run, const QString& orderedStatement, const QString& sortKeys,
                                     const Params& params)
{
    // Shared so the rows outlive the job and can be handed to keepValues after delivery.
    auto firstRows = std::make_shared<DataSet>();
    run.connection().load(ListStatements::firstRows(orderedStatement, kFirstRows), *firstRows, params);
    run.deliver([this, firstRows, sortKeys] { showFirstRows(firstRows, sortKeys); });
}

void StatementList::deliverFailure(ListWorker::Run& run, const DbError& error)
{
    if (!run.cancelled())
        run.deliver([this, error] { fail(error); });
}

void StatementList::showFirstRows(std::shared_ptr<DataSet> rows, const QString& sortKeys)
{
    std::vector<Key> keys;
    const int column = rows->fieldIndex(keyField());
    for (int row = 0; column >= 0 && row < rows->recordCount(); ++row)
        keys.push_back(static_cast<Key>(rows->intValue(row, column)));
    const QVector<Field> fields = rows->fields();
    setRows(fields, std::move(keys), sortKeys);
    keepValues(std::move(rows));
}

void StatementList::showAllRows(std::vector<Key> keys, const QString& sortKeys, const ListLanding& landing)
{
    const QVector<Field> shownFields = fields();
    const int shown = currentRow();
    // The shown position is the landing row when one is given (for example the row sortBy stood
    // on), else the current row.
    setRows(shownFields, std::move(keys), sortKeys, landing.row >= 0 ? landing.row : shown);
    if (landing.row >= 0)
        setCurrentRow(qMin(landing.row, recordCount() - 1));
    if (!landing.locateField.isEmpty())
        locate(landing.locateField, landing.locateValue);
    Q_EMIT opened();
}

void StatementList::fail(const DbError& error)
{
    // Closing first means failed is emitted with the list empty and inactive.
    close();
    Q_EMIT failed(error);
}

QString StatementList::pageStatement(const QString& keyList) const
{
    // For keys "1,2,3" this reads "select * from (<statement without its order>) where F_ID in
    // (1,2,3)"; the order is dropped because rows are placed by key.
    return QStringLiteral("select * from (") + ListStatements::withoutOrder(m_statement) + QStringLiteral(") where ")
        + keyField() + QStringLiteral(" in (") + keyList + QLatin1Char(')');
}

void StatementList::fetch(const std::vector<Key>& keys, DataSet& into)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(keys.size()));
    for (Key key : keys)
        list << QString::number(key);
    try {
        m_connection.load(pageStatement(list.join(QLatin1Char(','))), into, m_params);
    } catch (const DbError&) {
        into.clear(); // the rows show blank; the next look fetches them again
    }
}

namespace {

// The list's parameters and the located value (":located_value").
Params withValue(Params params, const QVariant& value)
{
    // Appended to a copy, so the list's own parameters are unchanged.
    params.push_back({QStringLiteral("located_value"), value});
    return params;
}

}

bool StatementList::locate(const QString& fieldName, const QVariant& value)
{
    const int column = fieldIndex(fieldName);
    // A field the list does not show cannot be located.
    if (column < 0)
        return false;
    std::vector<Key> found;
    try {
        found = m_connection.keys(QStringLiteral("select ") + keyField() + QStringLiteral(" from (")
                                      + ListStatements::withoutOrder(m_statement) + QStringLiteral(") where ")
                                      + fields()[column].name + QStringLiteral(" = :located_value"),
                                  withValue(m_params, value));
    } catch (const DbError&) {
        return false;
    }
    int first = -1;
    // Several rows may hold the value; the earliest listed one is chosen, and keys not in the list
    // (row -1) are skipped. With no match, setCurrentRow(-1) decides the result.
    for (Key key : found) {
        const int row = rowOfKey(key);
        if (row >= 0 && (first < 0 || row < first))
            first = row;
    }
    return setCurrentRow(first);
}

void StatementList::sortBy(const QString& keys)
{
    // An inactive list has no statement to order; an active one reopens in the new order, standing
    // on its current row.
    if (m_active)
        open(BoundStatement{m_statement, m_params}, {keys, currentRow(), {}, {}});
}

std::optional<double> StatementList::sum(int column)
{
    if (column < 0 || column >= fieldCount() || !m_active)
        return 0.0;
    if (const auto it = m_sums.constFind(column); it != m_sums.constEnd())
        return it.value();
    if (!m_sumsWanted.contains(column)) {
        // A column is queued only once; while its total is pending this returns nothing, and
        // sumsChanged tells when it arrives.
        m_sumsWanted.insert(column);
        addUpWanted();
    }
    return m_sums.value(column, std::nullopt);
}

// One statement adds up every wanted column; a newer one replaces it.
void StatementList::addUpWanted()
{
    // Every pending column goes into one statement, since the newer start replaces any total still
    // running; columns 2 and 5 give "select total(a),total(b) from (…)".
    const QList<int> columns = m_sumsWanted.values();
    QStringList totals;
    for (int column : columns)
        totals << QStringLiteral("total(") + field(column).name + QLatin1Char(')');
    const QString statement = QStringLiteral("select ") + totals.join(QLatin1Char(',')) + QStringLiteral(" from (")
        + ListStatements::withoutOrder(m_statement) + QLatin1Char(')');
    if (!m_sumWorker)
        m_sumWorker = ListWorkersSeam::get().make(m_connection.databaseFile(), this);
    m_sumWorker->start([this, statement, columns, params = m_params](ListWorker::Run& run) {
        QVector<std::optional<double>> found(columns.size());
        try {
            DataSet row;
            run.connection().load(statement, row, params);
            // Anything other than exactly one result row leaves every total empty.
            for (int i = 0; i < columns.size() && row.recordCount() == 1; ++i)
                found[i] = row.realValue(0, i);
        } catch (const DbError&) {
            // the footers stay blank rather than show a wrong total
        }
        // Delivered even after an error, so the wanted columns are cleared and cached as empty.
        run.deliver([this, columns, found] { takeSums(columns, found); });
    });
}

void StatementList::takeSums(const QList<int>& columns, const QVector<std::optional<double>>& totals)
{
    for (int i = 0; i < columns.size(); ++i) {
        m_sums.insert(columns[i], totals[i]);
        m_sumsWanted.remove(columns[i]);
    }
    Q_EMIT sumsChanged();
}

void StatementList::forgetSums()
{
    if (m_sumWorker)
        m_sumWorker->cancel();
    m_sums.clear();
    m_sumsWanted.clear();
}

void StatementList::valueWritten(int row, int column, const QVariant&)
{
    // Any written value can change any total, so all are dropped and recomputed on the next sum
    // call.
    forgetSums();
    refreshValues();
    Q_EMIT valueChanged(row, column);
}

Record StatementEditedList::current(const RecordTable& table) const
{
    return Record::fromRow(table, m_list, m_list.currentRow());
}

void StatementEditedList::move(Step step)
{
    switch (step) {
    case Step::First: m_list.first(); break;
    case Step::Prior: m_list.prior(); break;
    case Step::Next: m_list.next(); break;
    case Step::Last: m_list.last(); break;
    }
}

// The rows are in when the list says so; a failed statement never calls done.
void StatementEditedList::reopenAt(const QString& column, const QVariant& value, std::function<void()> done)
{
    // Held in shared pointers so each handler can disconnect both; whichever signal comes first
    // removes both, so done runs at most once.
    auto opened = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    *opened = QObject::connect(&m_list, &StatementList::opened, &m_list, [opened, failed, done = std::move(done)] {
        QObject::disconnect(*opened);
        QObject::disconnect(*failed);
        done();
    });
    *failed = QObject::connect(&m_list, &StatementList::failed, &m_list, [opened, failed] {
        QObject::disconnect(*opened);
        QObject::disconnect(*failed);
    });
    m_list.reopenAt(column, value);
}
