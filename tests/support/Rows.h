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

// One entry of a coded list (t_code).
inline void addCode(Connection& connection, const QString& type, const QString& name)
{
    connection.execute("insert into t_code(F_name,F_type) values(:name,:type)", {{"name", name}, {"type", type}});
}
