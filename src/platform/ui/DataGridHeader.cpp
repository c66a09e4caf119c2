/*
 * Horizontal header that shows a sort mark on any number of logical sections; the marks only
 * change the drawing. setSortMark stores marks in a vector that grows on demand.
 * initStyleOptionForIndex turns each section's mark into the style's sort indicator while that
 * section is painted.
 */
#include "platform/ui/DataGridHeader.h"

#include <QStyleOptionHeader>

DataGridHeader::DataGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void DataGridHeader::setSortMark(int section, SortMark mark)
{
    // Negative sections are ignored.
    if (section < 0)
        return;
    // Grows with None so that sections between the old end and this one stay unmarked.
    if (section >= m_marks.size())
        m_marks.resize(section + 1, SortMark::None);
    m_marks[section] = mark;
    updateSection(section);
}

SortMark DataGridHeader::sortMark(int section) const
{
    // Sections past the vector, including all of them after clearSortMarks, read as None.
    return m_marks.value(section, SortMark::None);
}

void DataGridHeader::clearSortMarks()
{
    m_marks.clear();
    // The whole viewport is repainted because any number of sections may have lost a mark.
    viewport()->update();
}

void DataGridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base fills in title, state and position; only the indicator is replaced afterwards.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    switch (sortMark(logicalIndex)) {
    case SortMark::Ascending:
        option->sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case SortMark::Descending:
        option->sortIndicator = QStyleOptionHeader::SortDown;
        break;
    default:
        option->sortIndicator = QStyleOptionHeader::None;
        break;
    }
}
