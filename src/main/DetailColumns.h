#pragma once

#include "db/GridColumn.h"

#include <QString>
#include <QVector>

// The designed columns of the borrowing, attachment and reminder grids,
// replaced by their stored layouts ("detail2", "detail3", "detail4") when
// there are any. The borrowing dates are shown blank while they hold the
// empty date.
namespace DetailColumns {
QVector<GridColumn> designed(int kind);
// The stored layout of a kind's grid; empty for the scanned images.
QString layoutName(int kind);
}
