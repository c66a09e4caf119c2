#pragma once

#include "db/Cancellation.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class Connection;
struct Session;

// The archive list's filters as sets of F_IDs, so that a list can combine
// them in memory and recompute only the filter that changed. Each set holds
// exactly the archives its statement fragment admits (the fragments the
// archive list and the picker append after "where (1=1) "), read through the
// index that fits it. Sets are ascending F_IDs. Stops with
// OperationCancelled when the flag is set or sqlite3_interrupt stops a step;
// failures throw DbError.
namespace ArchiveFilterSets {

using Ids = std::vector<qint64>;

// The ids in both sets.
Ids intersection(const Ids& a, const Ids& b);

// The archives that meet the fragments, written in the windows' dialect as
// they follow "select * from t_Files where (1=1) ".
Ids where(Connection& connection, const QString& fragments, const CancelFlag* cancel = nullptr);

// "and (f_DAtype = 'path' or f_DAtype like 'path\%' escape '!') ": the class
// and the classes below it, never a sibling whose path merely begins alike.
QString classFragment(const QString& path);
Ids inClass(Connection& connection, const QString& path, const CancelFlag* cancel = nullptr);

// "and F_CFaddress = 'text' ": an item of the item list. The column is one of
// F_CFaddress, F_BMjibie, F_GDdept, F_GDemp; any other throws std::invalid_argument.
QString itemFragment(const QString& column, const QString& text);
Ids withItem(Connection& connection, const QString& column, const QString& text, const CancelFlag* cancel = nullptr);

// The operator's department restriction; none for restriction mode 0.
std::optional<Ids> ofDepartments(Connection& connection, const Session& session, const CancelFlag* cancel = nullptr);

}
