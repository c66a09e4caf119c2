/*
 * Reads an archive's F_ID and F_mainID from a list row, giving 0 where the row or the column is
 * missing.
 */
#include "archive/ArchiveKey.h"

#include "db/RowSet.h"

ArchiveKey ArchiveKey::ofRow(const RowSet& archives, int row)
{
    // A row out of range yields id 0, which isValid rejects.
    if (row < 0 || row >= archives.recordCount())
        return {};
    const int id = archives.fieldIndex(QStringLiteral("F_ID"));
    const int groupKey = archives.fieldIndex(QStringLiteral("F_mainID"));
    return {id < 0 ? 0 : archives.intValue(row, id), groupKey < 0 ? 0 : archives.intValue(row, groupKey)};
}

ArchiveKey ArchiveKey::ofCurrentRow(const RowSet& archives)
{
    return ofRow(archives, archives.currentRow());
}
