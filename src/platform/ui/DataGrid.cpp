/*
 * A table view that shows a RowSet through a DataGridModel and keeps the two in step. The data
 * set's current row moves the view's cursor, and the cursor moves the data set's row back. Column
 * widths and visibility live in the model's GridColumn list. applyColumnGeometry pushes them onto
 * the title row, and applyingGeometry marks those changes so that only the operator's resizes are
 * written back. An optional footer, one row high, sits in a strip the grid reserves under the
 * viewport.
 */
#include "platform/ui/DataGrid.h"

#include "db/RowSet.h"
#include "platform/ui/DataGridFooter.h"
#include "platform/ui/DataGridHeader.h"
#include "platform/ui/DataGridModel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QHeaderView>
#include <QItemSelection>
#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace {
// Fixed width, in pixels, of the row indicator (the vertical header).
constexpr int kIndicatorWidth = 12;
// Added to the font's height to give the row height: a font 14 pixels high gives rows of 20.
constexpr int kRowPadding = 6;
}

class DataGrid::Private {
public:
    RowSet* dataSet = nullptr;
    DataGridModel* model = nullptr;
    DataGridHeader* header = nullptr;
    DataGridFooter* footer = nullptr;
    // Kept so that a later setDataSet cuts only the links it made to the previous set.
    QVector<QMetaObject::Connection> dataSetConnections;
    bool footerVisible = false;
    bool applyingGeometry = false; // column sizes set by the grid, not by the operator
    // Set while the footer is being placed, so the relayout caused by changing the viewport
    // margins does not re-enter updateGeometries.
    bool placingFooter = false;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), d(new Private)
{
    d->header = new DataGridHeader(this);
    setHorizontalHeader(d->header);
    d->model = new DataGridModel(this);
    setModel(d->model);
    // Made after the model, which it reads; it stays hidden until setFooterVisible asks for it.
    d->footer = new DataGridFooter(this, d->model);
    d->footer->hide();

    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    d->header->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(kIndicatorWidth);
    applyRowHeight();

    connect(d->header, &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { Q_EMIT rowDoubleClicked(index.row()); });
    connect(d->model, &DataGridModel::columnsReplaced, this, [this] {
        d->header->clearSortMarks();
        applyColumnGeometry();
    });
    // Records a width in the model only when the operator dragged it. Widths set by the grid,
    // hidden columns and zero widths are not stored, so hiding a column does not lose its width.
    connect(d->header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!d->applyingGeometry && !isColumnHidden(column) && width > 0)
            d->model->setColumnWidth(column, width);
    });
}

DataGrid::~DataGrid()
{
    // The title row and the model outlive the private part; they must not call back into it.
    d->header->disconnect(this);
    d->model->disconnect(this);
    delete d;
}

// ---------------------------------------------------------------- data set

void DataGrid::setDataSet(RowSet* dataSet)
{
    // Links to the previous set are cut before new ones are made, so a replaced set no longer
    // drives this grid.
    for (const QMetaObject::Connection& connection : std::as_const(d->dataSetConnections))
        disconnect(connection);
    d->dataSetConnections.clear();
    d->dataSet = dataSet;
    if (dataSet) {
        d->dataSetConnections << connect(dataSet, &RowSet::reset, this, &DataGrid::dataSetReset)
                              << connect(dataSet, &RowSet::currentRowChanged, this, &DataGrid::followDataSetRow)
                              << connect(dataSet, &RowSet::valueChanged, d->model, &DataGridModel::valueChanged)
                              << connect(dataSet, &RowSet::sumsChanged, d->model, &DataGridModel::sumsChanged)
                              << connect(dataSet, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    {
        // The model's reset gives default sections; the guard keeps those sizes out of the model
        // until the stored widths are applied.
        QScopedValueRollback guard(d->applyingGeometry, true);
        d->model->setDataSet(dataSet);
    }
    applyColumnGeometry();
    if (dataSet)
        followDataSetRow(dataSet->currentRow());
}

void DataGrid::setRowColor(std::function<QColor(int row)> colorOf)
{
    d->model->setRowColor(std::move(colorOf));
    viewport()->update();
}

void DataGrid::setRowBackground(std::function<QColor(int row)> colorOf)
{
    d->model->setRowBackground(std::move(colorOf));
    viewport()->update();
}

RowSet* DataGrid::dataSet() const
{
    return d->dataSet;
}

void DataGrid::dataSetReset()
{
    if (d->dataSet->sortKeys().isEmpty())
        d->header->clearSortMarks(); // the rows are back in the order of their statement
    {
        // A reset gives the title row default sections; the columns' own sizes follow.
        QScopedValueRollback guard(d->applyingGeometry, true);
        d->model->reload();
    }
    applyColumnGeometry();
    followDataSetRow(d->dataSet->currentRow());
}

void DataGrid::followDataSetRow(int row)
{
    // Out-of-range rows and the row already current are ignored. The second check also ends the
    // round trip of currentChanged, setCurrentRow and currentRowChanged.
    if (row < 0 || row >= d->model->rowCount() || currentIndex().row() == row)
        return;
    // The cursor keeps its column when it changes rows.
    const int column = currentOrFirstVisibleColumn();
    if (column >= 0)
        setCurrentIndex(d->model->index(row, column));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Only valid indexes move the data set, so clearing the cursor leaves the set's row as it was.
    if (d->dataSet && current.isValid())
        d->dataSet->setCurrentRow(current.row());
}

int DataGrid::currentOrFirstVisibleColumn() const
{
    if (currentIndex().isValid())
        return currentIndex().column();
    for (int column = 0; column < d->model->columnCount(); ++column) {
        if (!isColumnHidden(column))
            return column;
    }
    // When there are columns but all are hidden, 0 is returned; when there are none, -1.
    return d->model->columnCount() > 0 ? 0 : -1;
}

// ---------------------------------------------------------------- columns

void DataGrid::setColumns(const QVector<GridColumn>& columns)
{
    {
        QScopedValueRollback guard(d->applyingGeometry, true);
        d->model->setColumns(columns);
    }
    applyColumnGeometry();
    if (d->dataSet)
        followDataSetRow(d->dataSet->currentRow());
}

const QVector<GridColumn>& DataGrid::columns() const
{
    return d->model->columns();
}

int DataGrid::gridColumnCount() const
{
    return static_cast<int>(d->model->columns().size());
}

// The index must lie within 0 to gridColumnCount() - 1; it is not checked here.
const GridColumn& DataGrid::gridColumn(int index) const
{
    return d->model->columns()[index];
}

void DataGrid::setGridColumn(int index, const GridColumn& column)
{
    d->model->setColumn(index, column);
    applyColumnGeometry();
}

void DataGrid::setColumnTitle(int index, const QString& title)
{
    d->model->setColumnTitle(index, title);
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    // Sets the model's flag and the view's section without touching the stored width.
    d->model->setColumnVisible(index, visible);
    setColumnHidden(index, !visible);
}

int DataGrid::columnOfField(const QString& fieldName) const
{
    const QVector<GridColumn>& all = columns();
    for (int i = 0; i < all.size(); ++i) {
        // Field names match regardless of case; the first match wins, and -1 means none.
        if (all[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataGrid::applyColumnGeometry()
{
    QScopedValueRollback guard(d->applyingGeometry, true);
    const QVector<GridColumn>& all = columns();
    for (int i = 0; i < all.size(); ++i) {
        // Each section is shown before it is sized so the width lands on it, then hidden again
        // when the column is not visible. A hidden column thus keeps its width for when it is
        // shown.
        setColumnHidden(i, false);
        d->header->resizeSection(i, all[i].width);
        setColumnHidden(i, !all[i].visible);
    }
}

void DataGrid::setSortMark(int index, SortMark mark)
{
    d->header->setSortMark(index, mark);
}

QString DataGrid::cutTextAt(const QPoint& viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return {};
    const QString text = cellText(index.row(), index.column());
    // Padding on both sides of the cell: with a focus-frame margin of 2 this is 6 pixels, so a
    // text 98 pixels wide in a 100-pixel cell counts as cut.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return fontMetrics().horizontalAdvance(text) + margins > visualRect(index).width() ? text : QString();
}

bool DataGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Tooltips appear only for cut-off cells; the event is consumed either way.
    const QString text = cutTextAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
    return true;
}

SortMark DataGrid::sortMark(int index) const
{
    return d->header->sortMark(index);
}

QVector<SortMark> DataGrid::sortMarks() const
{
    QVector<SortMark> marks;
    // One mark per grid column, in column order.
    for (int column = 0; column < gridColumnCount(); ++column)
        marks << sortMark(column);
    return marks;
}

// ---------------------------------------------------------------- footer

void DataGrid::setFooterVisible(bool visible)
{
    d->footerVisible = visible;
    // The relayout reserves or frees the footer's strip.
    updateGeometries();
}

bool DataGrid::footerVisible() const
{
    return d->footerVisible;
}

QString DataGrid::footerText(int index) const
{
    return d->model->footerText(index);
}

QString DataGrid::cellText(int row, int index) const
{
    return d->model->cellText(row, index);
}

void DataGrid::updateGeometries()
{
    if (d->placingFooter)
        return;
    // The table view sets the viewport's margins for its headers; the footer
    // takes a strip under the viewport. A change of margins resizes the
    // viewport, which lays the view out again while the table view is still
    // measuring: its rows and scroll bars are then measured with the footer's
    // strip already taken.
    QTableView::updateGeometries();
    if (!d->footer)
        return; // still being made
    QScopedValueRollback guard(d->placingFooter, true);
    // The strip is one row high, or nothing while the footer is hidden; the margins are set only
    // when they differ, which avoids a needless relayout.
    const int footerHeight = d->footerVisible ? uniformRowHeight() : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
    placeFooter();
}

void DataGrid::placeFooter()
{
    if (!d->footerVisible) {
        d->footer->hide();
        return;
    }
    const QRect area = viewport()->geometry();
    // The footer starts under the row indicator so it spans the grid's whole width, and it sits
    // just below the viewport, inside the bottom margin.
    const int left = verticalHeader()->isHidden() ? area.left() : verticalHeader()->geometry().left();
    d->footer->setGeometry(left, area.bottom() + 1, area.right() - left + 1, uniformRowHeight());
    // Tells the footer how far right the cells begin: a viewport left edge at 13 and an indicator
    // left edge at 1 give 12.
    d->footer->setCellsOffset(area.left() - left);
    d->footer->show();
}

// ---------------------------------------------------------------- rows

void DataGrid::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? ExtendedSelection : SingleSelection);
}

QVector<int> DataGrid::selectedRows() const
{
    QVector<int> rows;
    // Collects the rows of all selection ranges, then sorts them and removes repeats.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // With nothing selected, the data set's current row stands in; the list is empty only when
    // there is no current row either.
    if (rows.isEmpty() && d->dataSet && d->dataSet->currentRow() >= 0)
        rows << d->dataSet->currentRow();
    return rows;
}

void DataGrid::setEditable(bool editable)
{
    d->model->setEditable(editable);
}

void DataGrid::finishEditing()
{
    // Leaving a cell commits its editor; here the cell is left for itself.
    if (state() == EditingState)
        QTableView::currentChanged(currentIndex(), currentIndex());
}

int DataGrid::uniformRowHeight() const
{
    // Row sections are fixed in size, so every row has the default height.
    return verticalHeader()->defaultSectionSize();
}

void DataGrid::applyRowHeight()
{
    const int height = fontMetrics().height() + kRowPadding;
    // The minimum is lowered first when needed, so the header's minimum does not hold rows above
    // the font's height: a minimum of 21 and a height of 19 leave 19.
    verticalHeader()->setMinimumSectionSize(qMin(verticalHeader()->minimumSectionSize(), height));
    verticalHeader()->setDefaultSectionSize(height);
    // The relayout makes the footer strip follow the new row height.
    updateGeometries();
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font changes the row height.
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Whole rows are selected: Home and End go to the first and the last row.
    if (action != MoveHome && action != MoveEnd)
        return QTableView::moveCursor(action, modifiers);
    const int rows = d->model->rowCount();
    const int column = currentOrFirstVisibleColumn();
    // On an empty grid, or one without columns, an invalid index is returned and the cursor does
    // not move.
    if (rows == 0 || column < 0)
        return {};
    return d->model->index(action == MoveHome ? 0 : rows - 1, column);
}
