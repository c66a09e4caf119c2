#pragma once

#include "platform/ui/DataGrid.h"

#include <QString>
#include <QVector>

// A grid's stored layout (GridLayoutStore) put onto the grid, and the
// operator's ways of changing what a grid shows: the column choice, the sort
// dialog and a click on a column title.
namespace GridLayout {

// Replaces the grid's columns by the stored layout; without stored rows the
// grid keeps its columns. A failing statement is reported (kind 3) and the
// grid keeps its columns.
void load(DataGrid* grid, const QString& name);
// Stores every column, hidden ones included, in the layout's existing rows:
// all of them in one transaction, or on a failure (reported once) none.
void save(DataGrid* grid, const QString& name);
// The custom items' columns take the names the system values give them.
void applyCustomTitles(DataGrid* grid);

// The column-choice dialog; on OK each column is shown exactly when checked.
void chooseColumns(DataGrid* grid);
// The sort dialog; the keys it built ("f_code ASC,f_name DESC,"), or no keys
// when it was cancelled.
QString sortDialog(DataGrid* grid);
// Reorders the grid's rows in memory; no keys restore the statement's order.
void applySortKeys(DataGrid* grid, const QString& keys);

// A click on a title of the archive list: the column's mark turns ascending
// (from none or descending) or descending (from ascending), and the rows are
// ordered by that column alone, except for memo columns (field names
// containing "mem"), whose click only changes the mark.
void titleClick(DataGrid* grid, int column);

// The order the operator gave a grid's rows (sort keys and title marks), to be
// given again after the rows were queried anew.
struct RowOrder {
    QString keys;
    QVector<SortMark> marks;
};
RowOrder rowOrder(const DataGrid* grid);
void restoreRowOrder(DataGrid* grid, const RowOrder& order);
// The marks alone, for rows queried again in the order.
void restoreSortMarks(DataGrid* grid, const RowOrder& order);

}
