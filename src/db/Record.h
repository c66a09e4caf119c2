#pragma once

#include "db/Params.h"
#include "db/RecordTable.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

class RowSet;

// The values of one row of a described table, by column. Dates are held in
// their stored text form ("yyyy-MM-dd", "1900-08-14" for no date), texts as
// typed, numbers as numbers; a column without a value is null.
class Record {
public:
    explicit Record(const RecordTable& table);
    // The given row of a result of the table (columns it lacks stay null).
    static Record fromRow(const RecordTable& table, const RowSet& rows, int row);

    const RecordTable& table() const { return *m_table; }
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    double number(const QString& column) const;
    void set(const QString& column, const QVariant& value);

    // Every text trimmed, except in the columns that keep their blanks.
    Record trimmed() const;
    // The parameters that the statement names, each with its column's value
    // (":GDdate" takes F_GDdate); names without a column are left to the caller.
    Params parametersFor(const QString& statement) const;

private:
    int indexOf(const QString& column) const;

    const RecordTable* m_table;
    QVector<QVariant> m_values;
};

// The named parameters of a statement (":mainID" gives "mainID"), in order,
// outside string literals.
QStringList statementParameters(const QString& statement);
