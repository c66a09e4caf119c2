#pragma once

#include "db/ArchiveSearchIndex.h"
#include "db/Cancellation.h"

#include <QString>
#include <QtGlobal>

#include <vector>

class Connection;

// The archives whose text column contains a value: exactly the F_IDs that
// "select F_ID from t_Files where <column> like '%value%' escape '!'" gives
// with the value's wildcards escaped (SqlText::containsPattern), so %, _, '
// and ! in the value are plain text, case is folded for ASCII letters only and
// an empty value finds every archive whose value is text (empty or not).
// The value is taken as it is: callers remove the blanks around typed text as
// their statements do.
//
// Answered from the full-text index (ArchiveSearchIndex): a value of 3 or more
// characters as a phrase of its trigrams, a value of 1 or 2 characters as the
// union of the trigrams that begin with it, the empty value from the partial
// indexes of non-text values. Without a current index, or for a value holding
// the index's end mark, the like statement itself runs over the table.
//
// Returns ascending F_IDs, all read in one snapshot of the database. Holds
// little besides the result: a bitmap of one bit per F_ID in the table's range.
// Stops with OperationCancelled when the flag is set or sqlite3_interrupt
// stops a step; failures throw DbError.
namespace ArchiveSearch {

std::vector<qint64> idsContaining(Connection& connection, ArchiveTextColumn column, const QString& value,
                                  const CancelFlag* cancel = nullptr);

}
