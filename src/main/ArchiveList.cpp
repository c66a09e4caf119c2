#include "main/ArchiveList.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/ListStatements.h"
#include "db/ListWorker.h"
#include "db/SqlText.h"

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

void ArchiveList::open(const QString& statement, const ListLanding& landing)
{
    m_statement = statement;
    m_active = true;
    m_sums.clear();
    const QString ordered = ListStatements::orderedBy(statement, landing.sortKeys, kKey);
    const QString keys = ListStatements::keysOnly(ordered, kKey);
    const QString first = ListStatements::firstRows(ordered, kFirstRows);
    worker().start([this, ordered, keys, first, landing](ListWorker::Run& run) {
        try {
            auto firstRows = std::make_shared<DataSet>();
            run.connection().load(first, *firstRows);
            run.deliver([this, firstRows, landing] { showFirstRows(firstRows, landing.sortKeys); });
            if (run.cancelled())
                return;
            std::vector<Key> all = keys.isEmpty() ? std::vector<Key>() : run.connection().keys(keys);
            if (keys.isEmpty()) {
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
    });
}

void ArchiveList::reopen()
{
    open(QString(m_statement));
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
    open(QString(m_statement), {keys, currentRow(), {}, {}});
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
    m_list.open(QString(m_list.statement()), {{}, -1, column, value});
}
