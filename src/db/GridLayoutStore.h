#pragma once

#include "db/GridColumn.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The column layouts of the data grids, kept in cfg_Grid under a layout name
// such as "DAmain".
namespace GridLayoutStore {

// The stored layout, each column keeping the empty-date mark of its designed
// column; nothing without stored rows. A failing statement is reported (kind 3).
std::optional<QVector<GridColumn>> load(const QString& name, const QVector<GridColumn>& designed);
// Stores every column, hidden ones included, in the layout's existing rows:
// all of them in one transaction, or on a failure (reported once) none.
void save(const QVector<GridColumn>& columns, const QString& name);

// The rows of a layout newer than the database: its designed columns as
// stored rows, when the layout has none (save() only fills existing rows).
// Throws DbError.
void addDesignedRows(Connection& connection, const QString& name, const QVector<GridColumn>& designed);

// The custom items' columns (F_ZF1 … F_RQ3) titled with the names the system
// values give them.
QVector<GridColumn> withCustomTitles(QVector<GridColumn> columns);
// The system value that names a custom item's field; nothing for other fields.
std::optional<QString> customTitle(const QString& fieldName);

}
