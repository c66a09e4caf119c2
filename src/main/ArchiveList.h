#pragma once

#include "db/DbError.h"
#include "db/EditedList.h"
#include "db/KeyedRowSet.h"
#include "db/ListWorker.h"
#include "main/ArchiveListKeys.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class Connection;

// Where the list stands once its rows are in: on a row of a column's value,
// or on a position (clamped to the rows), or where it stood.
struct ListLanding {
    QString sortKeys;      // the order of the rows ("f_name DESC,"); empty for the statement's
    int row = -1;          // a position, or -1
    QString locateField;   // a row of this field's value, when given
    QVariant locateValue;
};

// The main window's archive list at any scale. Its statement runs on a worker
// with a connection of its own: the first rows are shown as soon as they are
// there, then the keys of all rows in order, with the count. The values of the
// rows on screen are fetched by key on the window's connection. A new query
// interrupts the one running.
class ArchiveList : public KeyedRowSet {
    Q_OBJECT
public:
    static constexpr int kFirstRows = 200;

    explicit ArchiveList(Connection& connection, QObject* parent = nullptr);
    ~ArchiveList() override;

    // Shows the archives of the operator's filter: its statement
    // (ArchiveListStatement) names them; they are found as sets through the
    // indexes, a keystroke of a search recomputing only the search.
    void open(const ArchiveListQuery& query, const ListLanding& landing = {});
    // Runs any statement on t_Files ("select * from t_Files … order by …"),
    // such as the advanced search's.
    void open(const QString& statement, const ListLanding& landing = {});
    // The same statement again, in its own order, standing on the same archive
    // while it is still listed.
    void reopen();
    // The same again, standing on the row whose field holds the value.
    void reopenAt(const QString& fieldName, const QVariant& value);
    void close();
    bool isActive() const { return m_active; }
    const QString& statement() const { return m_statement; }
    // Waits until every result of the queries started is in (benchmarks, tools).
    bool waitUntilOpened(int timeoutMs);

    // ---- RowSet ----
    bool locate(const QString& fieldName, const QVariant& value) override;
    void sortBy(const QString& keys) override;
    double sum(int column) const override;
    void valueWritten(int row, int column, const QVariant& value) override;

Q_SIGNALS:
    // All rows of the statement are known, with their count.
    void opened();
    // The statement failed (the list is closed then).
    void failed(const DbError& error);

private:
    using Job = std::function<void(ListWorker::Run&)>;
    void start(const QString& statement, std::optional<ArchiveListQuery> query, const ListLanding& landing);
    Job statementJob(const QString& statement, const ListLanding& landing);
    Job setsJob(const ArchiveListQuery& query, const QString& statement, const ListLanding& landing);
    void deliverFirstRows(ListWorker::Run& run, const QString& orderedStatement, const QString& sortKeys);
    const QVector<Field>& archiveFields();
    void showFirstRows(std::shared_ptr<DataSet> rows, const QString& sortKeys);
    void showAllRows(std::vector<Key> keys, const QString& sortKeys, const ListLanding& landing);
    void fail(const DbError& error);
    void fetch(const std::vector<Key>& keys, DataSet& into);
    ListWorker& worker();

    Connection& m_connection;
    std::unique_ptr<ListWorker> m_worker;
    QString m_statement;
    std::optional<ArchiveListQuery> m_query;
    std::shared_ptr<ArchiveListKeys> m_keys = std::make_shared<ArchiveListKeys>();
    QVector<Field> m_fields;
    bool m_active = false;
    mutable QHash<int, double> m_sums;
};

// The archive list as the archive editor works on it.
class ArchiveEditedList : public EditedList {
public:
    explicit ArchiveEditedList(ArchiveList& list) : m_list(list) {}

    bool isEmpty() const override { return m_list.isEmpty(); }
    int count() const override { return m_list.recordCount(); }
    Record current(const RecordTable& table) const override;
    void move(Step step) override;
    void reopenAt(const QString& column, const QVariant& value, std::function<void()> done) override;

private:
    ArchiveList& m_list;
};
