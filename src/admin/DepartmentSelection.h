#pragma once

#include <QString>
#include <QStringList>

// The list of departments an operator of restriction 2 sees, as stored in
// F_deptQX: the names, each between single quotes, separated by commas
// ('A','B').
namespace DepartmentSelection {

// The departments offered, in the order they were entered.
QString statement();
// Whether the department is ticked for the given list: full-width commas
// count as commas, and a name is ticked when it occurs anywhere in the list
// (so a list holding only 'AB' ticks A as well).
bool isTicked(const QString& department, const QString& list);
// The list of the ticked names; empty when none is ticked. A quote in a
// name is doubled, so that the list still reads as one value per name.
QString listOf(const QStringList& ticked);

}
