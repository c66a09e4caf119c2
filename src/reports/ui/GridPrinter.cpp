/*
 * Prints a DataGrid by wrapping its visible columns in GridCells, a RowSource whose field i is the
 * shown text of the i-th visible column. A GridPrintout is built from the grid's titles, widths,
 * alignments and footer texts, then handed to the print preview. Layout, header and footer persist
 * in GridPrinter between calls.
 */
#include "reports/ui/GridPrinter.h"

#include "platform/ui/DataGrid.h"
#include "reports/ui/GridPrintout.h"
#include "reports/ui/ReportWindows.h"
#include "reports/engine/RowSource.h"

namespace {

// The visible columns of a grid with their texts as the grid shows them.
class GridCells : public RowSource {
public:
    explicit GridCells(const DataGrid* grid) : m_grid(grid)
    {
        // Hidden columns are skipped, and m_columns maps field to grid column; with columns 0, 2
        // and 3 visible, field 1 reads grid column 2.
        for (int i = 0; i < grid->gridColumnCount(); ++i) {
            if (grid->gridColumn(i).visible)
                m_columns << i;
        }
    }
    const QVector<int>& columns() const { return m_columns; }

    int fieldCount() const override { return m_columns.size(); }
    // Fields are named by their number, which is how GridPrintout's cell expressions address them.
    QString fieldName(int field) const override { return QString::number(field); }
    // With no model the grid prints no rows.
    int rowCount() const override { return m_grid->model() ? m_grid->model()->rowCount() : 0; }
    QVariant value(int row, int field) const override { return m_grid->cellText(row, m_columns[field]); }

private:
    const DataGrid* m_grid;
    QVector<int> m_columns;
};

}

void GridPrinter::print(DataGrid* grid, const QString& title, int layout, const QString& footer, const QString& header)
{
    if (layout == 0 || layout == 1)
        m_layout = layout;
    if (!header.trimmed().isEmpty())
        m_header = header;
    if (!footer.trimmed().isEmpty())
        m_footer = footer;

    const GridCells cells(grid);
    QVector<GridPrintout::Column> columns;
    QStringList footers;
    for (int index : cells.columns()) {
        const GridColumn& column = grid->gridColumn(index);
        // Uses the width currently shown when it is positive, otherwise the column's declared
        // width.
        columns << GridPrintout::Column{column.title, grid->columnWidth(index) > 0 ? grid->columnWidth(index) : column.width,
                                        column.alignment};
        // There is one footer entry per printed column, empty when the grid hides its footer, so
        // footers stay aligned with columns.
        footers << (grid->footerVisible() ? grid->footerText(index) : QString());
    }
    // The printout holds a reference to cells; both are locals that live until printPreview
    // returns.
    GridPrintout printout(columns, cells, footers);
    printout.title = title;
    printout.layout = m_layout;
    printout.headerText = m_header;
    printout.footerText = m_footer;
    ReportWindowsSeam::get().printPreview(printout);
}
