/*
 * Links a DataGrid to its stored layout, to the column-choice and sort dialogs, and to the row
 * order of its RowSet. Layouts pass through GridLayoutStore as whole column vectors. Sort keys go
 * to the grid's data set, and RowOrder saves the keys and the title marks together so that
 * restoreRowOrder can apply both again after the rows are requeried.
 */
#include "db/ui/GridLayout.h"

#include "db/DataSet.h"
#include "db/GridLayoutStore.h"
#include "db/ui/TFrmDispFieldXZ.h"
#include "db/ui/TfrmRowArrangeGl.h"
#include "platform/ui/DataGrid.h"

namespace GridLayout {

void load(DataGrid* grid, const QString& name)
{
    // An empty optional means there was nothing usable to load, and the grid keeps its columns.
    if (const auto stored = GridLayoutStore::load(name, grid->columns()))
        grid->setColumns(*stored);
}

void save(DataGrid* grid, const QString& name)
{
    GridLayoutStore::save(grid->columns(), name);
}

void applyCustomTitles(DataGrid* grid)
{
    const QVector<GridColumn> titled = GridLayoutStore::withCustomTitles(grid->columns());
    // titled is indexed like the grid's columns; only the titles are copied back.
    for (int i = 0; i < titled.size(); ++i)
        grid->setColumnTitle(i, titled[i].title);
}

void chooseColumns(DataGrid* grid)
{
    // The dialog's own accept() sets the columns' visibility, so the result of exec() is not
    // needed here.
    TFrmDispFieldXZ dialog(grid, grid->window());
    dialog.exec();
}

QString sortDialog(DataGrid* grid)
{
    TfrmRowArrangeGl dialog(*grid, grid->window());
    // Only an accepted dialog yields keys, so a cancel and an OK with no directions both return an
    // empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.sortKeys() : QString();
}

void applySortKeys(DataGrid* grid, const QString& keys)
{
    if (grid->dataSet())
        grid->dataSet()->sortBy(keys);
}

RowOrder rowOrder(const DataGrid* grid)
{
    const RowSet* rows = grid->dataSet();
    return {rows ? rows->sortKeys() : QString(), grid->sortMarks()};
}

void restoreRowOrder(DataGrid* grid, const RowOrder& order)
{
    if (!grid->dataSet() || order.keys.isEmpty())
        return;
    grid->dataSet()->sortBy(order.keys);
    restoreSortMarks(grid, order);
}

void restoreSortMarks(DataGrid* grid, const RowOrder& order)
{
    if (order.keys.isEmpty())
        return;
    // Marks are applied only up to the smaller of the current column count and the saved mark
    // count, so saved marks for columns that no longer exist are ignored.
    for (int column = 0; column < qMin(grid->gridColumnCount(), int(order.marks.size())); ++column)
        grid->setSortMark(column, order.marks[column]);
}

void titleClick(DataGrid* grid, int column)
{
    RowSet* rows = grid->dataSet();
    const bool open = rows && rows->fieldCount() > 0;
    if (!open || column < 0 || column >= grid->gridColumnCount())
        return;
    // Any mark other than Ascending becomes Ascending: none→Ascending, Ascending→Descending,
    // Descending→Ascending.
    const SortMark mark = grid->sortMark(column) == SortMark::Ascending ? SortMark::Descending : SortMark::Ascending;
    grid->setSortMark(column, mark);
    const QString field = grid->gridColumn(column).fieldName;
    // The mark is already set at this point. The check is case-insensitive, so a field named
    // "F_Mem" changes its mark but not the row order.
    if (field.toLower().contains(QLatin1String("mem")))
        return;
    // A single key without a trailing comma, such as "F_Code ASC", which replaces any earlier
    // multi-column order.
    rows->sortBy(field + (mark == SortMark::Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
}

}
