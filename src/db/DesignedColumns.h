/*
 * Builds a grid's column list from a compact table of designed columns, one row per column.
 */
#pragma once

#include "db/GridColumn.h"

#include <QVector>

#include <initializer_list>

// A grid's designed column written as one row of a table.
struct DesignedColumn {
    const char* field;
    const char16_t* title;
    int width;
    bool emptyDateRule = false;
};

inline QVector<GridColumn> designedColumns(std::initializer_list<DesignedColumn> rows)
{
    QVector<GridColumn> columns;
    for (const DesignedColumn& row : rows) {
        GridColumn column;
        column.fieldName = QString::fromLatin1(row.field);
        // Titles come from UTF-16 literals so that non-Latin text passes unchanged, while field
        // names are read as Latin-1.
        column.title = QString::fromUtf16(row.title);
        column.width = row.width;
        column.emptyDateRule = row.emptyDateRule;
        columns << column;
    }
    return columns;
}
