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
// Whether the statement names its columns ("select c.F_code,jy.F_ID from …").
bool namesColumns(const QString& statement);
// A statement that names its columns, as "select * from (it) order by …": its
// rows by their result names, so that a key or a sort key is one column even
// where joined tables share a name (F_editDate). Its own order follows, each
// term without its table ("jy.F_editdate" -> "F_editdate").
QString overResults(const QString& statement);
// "jy.F_ID" -> "F_ID".
QString withoutTable(const QString& column);

}
