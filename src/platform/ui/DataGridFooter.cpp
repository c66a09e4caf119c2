/*
 * Paints a tinted band under a table view with one cell per header section, lined up with the
 * titles. The constructor connects footer changes in the model, and section resizes, count
 * changes, geometry changes and horizontal scrolling in the header, to a repaint. Each paint then
 * reads the section positions again from the header. cellRect turns a logical column into footer
 * coordinates by adding the cells offset that the owner sets. paintEvent draws the texts the model
 * already made inside those rectangles.
 */
#include "platform/ui/DataGridFooter.h"

#include "platform/ui/DataGridModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace {
// Pixels kept between each side of a cell and its text.
constexpr int kTextPadding = 3;
}

DataGridFooter::DataGridFooter(QTableView* grid, const DataGridModel* model) : QWidget(grid), m_grid(grid), m_model(model)
{
    // Each connection only schedules a repaint, because the cell positions are recomputed from the
    // header on every paint.
    auto repaint = [this] { update(); };
    connect(model, &DataGridModel::footerChanged, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::sectionCountChanged, this, repaint);
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void DataGridFooter::setCellsOffset(int offset)
{
    m_cellsOffset = offset;
    update();
}

QRect DataGridFooter::cellRect(int column) const
{
    const QHeaderView* header = m_grid->horizontalHeader();
    // sectionViewportPosition already includes horizontal scrolling, so adding the offset gives
    // footer coordinates. For example, an offset of 20 and a section at viewport x 100 gives a
    // cell starting at x 120. The cell starts at y 1, below the top line.
    return QRect(m_cellsOffset + header->sectionViewportPosition(column), 1, header->sectionSize(column), height() - 1);
}

// The footer is a band of its own, tinted and set off by a double line, so
// that an empty one is never taken for a blank record.
void DataGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(112));
    painter.setPen(palette().color(QPalette::Dark));
    // This line and the one at y 2 form the double line that sets the band off.
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, 2, width() - 1, 2);
    const QColor line = palette().color(QPalette::Mid);
    // The clip keeps cell lines and text right of the offset and below the double line, so a
    // column scrolled partly out on the left is cut at the viewport edge.
    painter.setClipRect(QRect(m_cellsOffset, 3, width() - m_cellsOffset, height() - 3));

    const QHeaderView* header = m_grid->horizontalHeader();
    const auto& columns = m_model->columns();
    for (int column = 0; column < columns.size(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QRect cell = cellRect(column);
        // Cells wholly outside the footer are skipped.
        if (cell.right() < m_cellsOffset || cell.left() > width())
            continue;
        const QString text = m_model->footerText(column);
        // A column without footer text gets no separator line either.
        if (text.isEmpty())
            continue;
        painter.setPen(line);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        // The extra pixel on the right keeps the text off the separator drawn on the cell's right
        // edge.
        const QRect textRect = cell.adjusted(kTextPadding, 0, -kTextPadding - 1, 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, int(columns[column].alignment | Qt::AlignVCenter),
                         fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}
