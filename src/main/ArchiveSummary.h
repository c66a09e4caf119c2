#pragma once

#include <QStringList>

class RowSet;

// The lines that describe the current archive, shown by the borrowing,
// attachment and reminder editors: an empty line, then "  档案编号:" + code and
// the other labelled values of the archive's row. The filing date is left out
// while it is the empty date.
namespace ArchiveSummary {
QStringList lines(const RowSet& archives);
// The lines as one text, a line break between two.
QString text(const RowSet& archives);
}
