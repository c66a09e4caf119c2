#pragma once

#include "db/ArchiveSearchIndex.h"

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

class Connection;

// What the search tests compare against and check.
namespace SearchIndexCheck {

// The archives "select F_ID from t_Files where (1=1) and <column> like
// '%value%' escape '!'" finds, the value quoted by the program's helper.
std::vector<qint64> likeIds(Connection& connection, ArchiveTextColumn column, const QString& value);

// Empty when the database is sound and the index holds exactly what the
// triggers would write for every archive; otherwise what is wrong.
std::string problems(Connection& connection);

// Takes the index away, as in a database made by an earlier version.
void removeIndex(Connection& connection);

inline const ArchiveTextColumn kColumns[] = {ArchiveTextColumn::Code, ArchiveTextColumn::Name,
                                              ArchiveTextColumn::Remarks};

}
