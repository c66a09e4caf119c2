#pragma once

#include "main/ArchiveSummary.h"

#include <QPlainTextEdit>

namespace ArchiveSummary {
// Empties the box and writes the lines into it.
inline void fill(QPlainTextEdit* box, const RowSet& archives)
{
    box->setPlainText(text(archives));
}
}
