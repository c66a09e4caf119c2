#pragma once

#include <QString>

// The shapes a list's statement ("select * from T where … order by …") takes
// when its rows are found by key.
namespace ListStatements {

// The same rows, yielding only the key column ("select F_ID from T …").
// Empty when the statement does not begin with "select * from".
QString keysOnly(const QString& statement, const QString& keyColumn);
// The statement without its last "order by" clause.
QString withoutOrder(const QString& statement);
// The statement ordered by the given sort keys ("f_name DESC,f_code ASC,"),
// its own order breaking ties; unchanged without keys.
QString orderedBy(const QString& statement, const QString& sortKeys, const QString& keyColumn);
// The statement's first rows ("select top N * from …"); unchanged when it
// does not begin with "select * from".
QString firstRows(const QString& statement, int rows);

}
