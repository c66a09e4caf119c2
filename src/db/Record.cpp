/*
 * A Record holds one value per column of its RecordTable, in column order. fromRow fills it from a
 * RowSet row by column name, the accessors find columns by name, and parametersFor uses
 * statementParameters to match a statement's ":name" parameters to column values.
 */
#include "db/Record.h"

#include "db/RowSet.h"

#include <QRegularExpression>

// Every value starts as a null QVariant.
Record::Record(const RecordTable& table) : m_table(&table), m_values(table.columns().size()) {}

Record Record::fromRow(const RecordTable& table, const RowSet& rows, int row)
{
    Record record(table);
    // A row out of range, such as row 0 of an empty set, gives an all-null record.
    if (row < 0 || row >= rows.recordCount())
        return record;
    for (int i = 0; i < table.columns().size(); ++i) {
        const int field = rows.fieldIndex(table.columns()[i].name);
        // Columns missing from the row set, or null in it, stay null.
        if (field >= 0 && !rows.isNull(row, field))
            record.m_values[i] = rows.value(row, field);
    }
    return record;
}

int Record::indexOf(const QString& column) const
{
    const int index = m_table->indexOf(column);
    // The column must belong to the table; debug builds assert with "table.column" in the message.
    Q_ASSERT_X(index >= 0, "Record", qPrintable(m_table->name() + QLatin1Char('.') + column));
    return index;
}

QVariant Record::value(const QString& column) const
{
    return m_values[indexOf(column)];
}

QString Record::text(const QString& column) const
{
    return value(column).toString();
}

double Record::number(const QString& column) const
{
    return value(column).toDouble();
}

void Record::set(const QString& column, const QVariant& value)
{
    m_values[indexOf(column)] = value;
}

Record Record::trimmed() const
{
    Record copy = *this;
    for (int i = 0; i < m_values.size(); ++i) {
        const ColumnDescription& column = m_table->columns()[i];
        // Only string values of text columns not marked keepsBlanks are trimmed; every other value
        // is copied as it is.
        if (column.isText() && !column.keepsBlanks && m_values[i].typeId() == QMetaType::QString)
            copy.m_values[i] = m_values[i].toString().trimmed();
    }
    return copy;
}

Params Record::parametersFor(const QString& statement) const
{
    Params params;
    // Gives one parameter per distinct name, in statement order, keeping the name as the statement
    // writes it. Names that no column's parameter() matches are left out.
    for (const QString& name : statementParameters(statement)) {
        for (int i = 0; i < m_values.size(); ++i) {
            if (m_table->columns()[i].parameter().compare(name, Qt::CaseInsensitive) == 0) {
                params.push_back({name, m_values[i]});
                break;
            }
        }
    }
    return params;
}

QStringList statementParameters(const QString& statement)
{
    // A quoted literal, with its doubled quotes, matches as a whole and captures nothing, so ":x"
    // inside quotes is skipped. For "where a = ':no' and b = :mainID and c = :MAINID" the list is
    // just "mainID", since the last name differs only in case.
    static const QRegularExpression kParameter(QStringLiteral("'(?:[^']|'')*'|:([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList names;
    for (auto match = kParameter.globalMatch(statement); match.hasNext();) {
        const QString name = match.next().captured(1);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}
