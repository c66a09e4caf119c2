#pragma once

#include "db/DbError.h"
#include "db/EditedList.h"
#include "db/KeyedRowSet.h"
#include "db/ListWorker.h"
#include "db/Params.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

class Connection;

// Where a list stands once its rows are in: on a row of a field's value, or on
// a position (clamped to the rows), or where it stood.
struct ListLanding {
    QString sortKeys;      // the order of the rows ("f_name DESC,"); empty for the statement's
    int row = -1;          // a position, or -1
    QString locateField;   // a row of this field's value, when given
    QVariant locateValue;
};

// A list of any size over a statement ("select … from … order by …") whose
// rows have a key. The statement runs on a worker with a connection of its
// own: the first rows are shown as soon as they are there, then the keys of
// all rows in order, with the count. The values of the rows on screen are
// fetched by key on the window's connection. A new query interrupts the one
// running; orders (title clicks, the sort dialog) run on the worker too.
class StatementList : public KeyedRowSet {
    Q_OBJECT
public:
    static constexpr int kFirstRows = 200;

    // keyName: the key's column in the results ("F_ID"); keyExpression: how
    // the statement names it ("jy.F_ID" in a join).
    StatementList(Connection& connection, QString keyName, QString keyExpression, QObject* parent = nullptr);
    ~StatementList() override;

    void open(const QString& statement, const ListLanding& landing = {});
    // A statement with named parameters (":name").
    void open(const BoundStatement& statement, const ListLanding& landing = {});
    // The same statement again, in its own order, standing on the same row
    // while it is still listed.
    void reopen();
    // The same again, standing on the row whose field holds the value.
    void reopenAt(const QString& fieldName, const QVariant& value);
    void close();
    bool isActive() const { return m_active; }
    const QString& statement() const { return m_statement; }
    const Params& params() const { return m_params; }
    // Waits until every result of the queries started is in (benchmarks, tools).
    bool waitUntilOpened(int timeoutMs);

    // ---- RowSet ----
    bool locate(const QString& fieldName, const QVariant& value) override;
    void sortBy(const QString& keys) override;
    std::optional<double> sum(int column) override;
    void valueWritten(int row, int column, const QVariant& value) override;

Q_SIGNALS:
    // All rows of the statement are known, with their count.
    void opened();
    // The statement failed (the list is closed then).
    void failed(const DbError& error);

protected:
    using Job = std::function<void(ListWorker::Run&)>;
    // The work that finds the statement's rows; a list that knows its rows
    // better (through indexes) finds them otherwise.
    virtual Job findRows(const QString& statement, const ListLanding& landing);
    // The statement that reads the rows of some keys ("… where F_ID in (1,2,3)").
    virtual QString pageStatement(const QString& keyList) const;

    // The pieces a job uses to show what it found.
    void deliverFirstRows(ListWorker::Run& run, const QString& orderedStatement, const QString& sortKeys,
                          const Params& params = {});
    void showAllRows(std::vector<Key> keys, const QString& sortKeys, const ListLanding& landing);
    void deliverFailure(ListWorker::Run& run, const DbError& error);
    Connection& connection() const { return m_connection; }

private:
    Job statementJob(const QString& statement, const ListLanding& landing);
    void showFirstRows(std::shared_ptr<DataSet> rows, const QString& sortKeys);
    void fail(const DbError& error);
    void fetch(const std::vector<Key>& keys, DataSet& into);
    ListWorker& worker();
    void addUpWanted();
    void takeSums(const QList<int>& columns, const QVector<std::optional<double>>& totals);
    void forgetSums();

    Connection& m_connection;
    QString m_keyExpression;
    std::unique_ptr<ListWorker> m_worker;
    QString m_statement;
    Params m_params;
    bool m_active = false;
    // Totals are added up on a worker of their own, all wanted columns at once.
    std::unique_ptr<ListWorker> m_sumWorker;
    QHash<int, std::optional<double>> m_sums; // done; empty when the engine failed
    QSet<int> m_sumsWanted;
};

// A statement list as an editor works on it.
class StatementEditedList : public EditedList {
public:
    explicit StatementEditedList(StatementList& list) : m_list(list) {}

    bool isEmpty() const override { return m_list.isEmpty(); }
    int count() const override { return m_list.recordCount(); }
    Record current(const RecordTable& table) const override;
    void move(Step step) override;
    void reopenAt(const QString& column, const QVariant& value, std::function<void()> done) override;

private:
    StatementList& m_list;
};
