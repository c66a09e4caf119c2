#pragma once

#include "db/Connection.h"
#include "db/DataSet.h"

#include <QStringList>

// The texts of one column of a result, in row order (the first column unless told).
inline QStringList columnTexts(const RowSet& rows, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < rows.recordCount(); ++row)
        texts << rows.text(row, column);
    return texts;
}

inline QStringList columnTexts(Connection& connection, const QString& statement, const Params& params = {}, int column = 0)
{
    DataSet rows;
    connection.load(statement, rows, params);
    return columnTexts(rows, column);
}

// Each row of a result as one text, its columns joined by "|".
inline QStringList rowTexts(Connection& connection, const QString& statement, const Params& params = {})
{
    DataSet rows;
    connection.load(statement, rows, params);
    QStringList texts;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < rows.fieldCount(); ++column)
            columns << rows.text(row, column);
        texts << columns.join(QLatin1Char('|'));
    }
    return texts;
}

// One entry of a coded list (t_code).
inline void addCode(Connection& connection, const QString& type, const QString& name)
{
    connection.execute("insert into t_code(F_name,F_type) values(:name,:type)", {{"name", name}, {"type", type}});
}
