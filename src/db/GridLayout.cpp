/*
 * Loads and saves a data grid's column layout in cfg_Grid and sorts the grid's rows. load reads
 * the layout's rows in F_Order order, turns each into a GridColumn and replaces the grid's
 * columns. save writes each grid column back into its existing row, and the column's index becomes
 * its order. The sort helpers work on the grid's data set: keys come from the dialog or from a
 * title click, and rowOrder and restoreRowOrder carry keys and title marks across a reload.
 */
#include "db/GridLayout.h"

#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/SqlText.h"
#include "db/TFrmDispFieldXZ.h"
#include "db/TfrmRowArrangeGl.h"
#include "platform/DataGrid.h"
#include "platform/Messages.h"

#include <QStringList>

namespace GridLayout {

namespace {

using DataMessages::kOperationFailed;

// The query selects every column, so a table that lacks any of these is refused before any value
// is read.
const QStringList kLayoutFields = {
    QStringLiteral("F_FieldName"), QStringLiteral("F_Caption"), QStringLiteral("F_Width"),
    QStringLiteral("F_Visible"), QStringLiteral("F_ReadOnly"), QStringLiteral("F_DisplayFormat"),
    QStringLiteral("F_FooterValue"), QStringLiteral("F_FooterType"), QStringLiteral("F_Alignment"),
};

bool hasLayoutFields(const DataSet& rows)
{
    for (const QString& field : kLayoutFields) {
        if (rows.fieldIndex(field) < 0)
            return false;
    }
    return true;
}

// A yes/no value as the engines store it: a number (true when not 0) or a text.
bool flagValue(const DataSet& rows, int row, const QString& fieldName)
{
    const int column = rows.fieldIndex(fieldName);
    if (rows.isNull(row, column))
        return false;
    // Null reads as false. Otherwise a nonzero number is true, and so is the text "true" in any
    // case.
    return rows.realValue(row, column) != 0 || rows.text(row, column).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

FooterType footerTypeOf(qint64 stored)
{
    // Stored codes are 1 for text and 2 for sum; 0 and any other value mean no footer.
    switch (stored) {
    case 1:
        return FooterType::Text;
    case 2:
        return FooterType::Sum;
    default:
        return FooterType::None;
    }
}

Qt::Alignment alignmentOf(qint64 stored)
{
    // Stored codes are 1 for centred and 2 for right; anything else is left, which storedAlignment
    // writes back as 0.
    switch (stored) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

int storedAlignment(Qt::Alignment alignment)
{
    // Centred is tested first, so it wins when flags are combined; AlignRight|AlignVCenter gives
    // 2.
    if (alignment & Qt::AlignHCenter)
        return 1;
    return (alignment & Qt::AlignRight) ? 2 : 0;
}

int storedFooterType(FooterType type)
{
    return static_cast<int>(type);
}

GridColumn columnOf(const DataSet& rows, int row, const DataGrid& grid)
{
    auto text = [&](const char* field) { return rows.value(row, QLatin1String(field)).toString(); };
    auto number = [&](const char* field) { return rows.value(row, QLatin1String(field)).toLongLong(); };
    GridColumn column;
    column.fieldName = text("F_FieldName");
    column.title = text("F_Caption");
    // A null width keeps GridColumn's default of 80 instead of becoming 0.
    if (!rows.value(row, QLatin1String("F_Width")).isNull())
        column.width = static_cast<int>(number("F_Width"));
    column.visible = flagValue(rows, row, QStringLiteral("F_Visible"));
    column.readOnly = flagValue(rows, row, QStringLiteral("F_ReadOnly"));
    column.displayFormat = text("F_DisplayFormat");
    column.footerText = text("F_FooterValue");
    column.footerType = footerTypeOf(number("F_FooterType"));
    column.alignment = alignmentOf(number("F_Alignment"));
    // The empty-date rule belongs to the grid's design, not to the layout.
    const int designed = grid.columnOfField(column.fieldName);
    column.emptyDateRule = designed >= 0 && grid.gridColumn(designed).emptyDateRule;
    return column;
}

QString saveStatement(const GridColumn& column, int position, const QString& name)
{
    // The row is matched by the lowercased layout name and the field name. position becomes
    // F_order, so saving rewrites the order to the grid's current column order.
    return QStringLiteral("update cfg_grid set F_caption = ") + SqlText::quoted(column.title)
        + QStringLiteral(",F_width = ") + QString::number(column.width)
        + QStringLiteral(",F_readonly = ") + QString::number(column.readOnly ? 1 : 0)
        + QStringLiteral(",F_visible = ") + QString::number(column.visible ? 1 : 0)
        + QStringLiteral(",F_order = ") + QString::number(position)
        + QStringLiteral(",F_alignMent = ") + QString::number(storedAlignment(column.alignment))
        + QStringLiteral(",F_displayFormat = ") + SqlText::quoted(column.displayFormat)
        + QStringLiteral(",F_footerValue = ") + SqlText::quoted(column.footerText)
        + QStringLiteral(",F_footerType = ") + QString::number(storedFooterType(column.footerType))
        + QStringLiteral(" where (F_name = ") + SqlText::quoted(name.toLower())
        + QStringLiteral(" and F_fieldname = ") + SqlText::quoted(column.fieldName) + QStringLiteral(") ");
}

}

void load(DataGrid* grid, const QString& name)
{
    DataSet rows;
    try {
        dmData->connection().load(QStringLiteral("Select * from cfg_Grid Where (F_name = ") + SqlText::quoted(name)
                                      + QStringLiteral(" and F_fieldname <> '') order by F_Order"),
                                  rows);
    } catch (const DbError& error) {
        // A failing query is reported, and the grid keeps the columns it has.
        DataMessages::report(error, kOperationFailed);
        return;
    }
    // With no stored layout, the grid's designed columns stay in place.
    if (rows.isEmpty())
        return;
    if (!hasLayoutFields(rows)) {
        ShowMess(kOperationFailed, MessFailure);
        return;
    }
    QVector<GridColumn> columns;
    for (int row = 0; row < rows.recordCount(); ++row)
        columns << columnOf(rows, row, *grid);
    grid->setColumns(columns);
}

void save(DataGrid* grid, const QString& name)
{
    Connection& connection = dmData->connection();
    try {
        // All updates run in one transaction; a DbError from any of them skips the commit and is
        // reported once.
        Transaction transaction(connection);
        for (int i = 0; i < grid->gridColumnCount(); ++i)
            connection.execute(saveStatement(grid->gridColumn(i), i, name));
        transaction.commit();
    } catch (const DbError& error) {
        DataMessages::report(error, kOperationFailed);
    }
}

void chooseColumns(DataGrid* grid)
{
    TFrmDispFieldXZ dialog(grid, grid->window());
    dialog.exec();
}

QString sortDialog(DataGrid* grid)
{
    TfrmRowArrangeGl dialog(*grid, grid->window());
    return dialog.exec() == QDialog::Accepted ? dialog.sortKeys() : QString();
}

void applySortKeys(DataGrid* grid, const QString& keys)
{
    if (grid->dataSet())
        grid->dataSet()->sortBy(keys);
}

RowOrder rowOrder(const DataGrid* grid)
{
    const DataSet* rows = grid->dataSet();
    // A grid without a data set gives empty keys, which restoreRowOrder then ignores.
    return {rows ? rows->sortKeys() : QString(), grid->sortMarks()};
}

void restoreRowOrder(DataGrid* grid, const RowOrder& order)
{
    // Empty keys mean there was no sort to restore, and the marks are left as they are.
    if (!grid->dataSet() || order.keys.isEmpty())
        return;
    grid->dataSet()->sortBy(order.keys);
    // Marks are set only for columns that both the grid and the saved order have; with 5 columns
    // and 3 marks, columns 0 to 2 are set.
    for (int column = 0; column < qMin(grid->gridColumnCount(), int(order.marks.size())); ++column)
        grid->setSortMark(column, order.marks[column]);
}

void titleClick(DataGrid* grid, int column)
{
    DataSet* rows = grid->dataSet();
    const bool open = rows && rows->fieldCount() > 0;
    // A click on a grid without an open data set, or outside its columns, changes nothing.
    if (!open || column < 0 || column >= grid->gridColumnCount())
        return;
    // Ascending turns to descending; any other mark, none included, turns to ascending.
    const SortMark mark = grid->sortMark(column) == SortMark::Ascending ? SortMark::Descending : SortMark::Ascending;
    grid->setSortMark(column, mark);
    const QString field = grid->gridColumn(column).fieldName;
    // A field whose lowercased name contains "mem" gets the new mark but is not sorted.
    if (field.toLower().contains(QLatin1String("mem")))
        return;
    rows->sortBy(field + (mark == SortMark::Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
}

}
