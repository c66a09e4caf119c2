/*
 * Reads one workbook sheet into a DataSet of text columns. The first row fed by readRows is turned
 * into column names by columnNames and begins the load. Each later row adds one value per named
 * column, and every 256th row reports progress, which can stop the read.
 */
#include "maintenance/SheetTable.h"

#include "db/DataSet.h"

#include <QSet>

namespace SheetTable {

QStringList columnNames(const QStringList& firstRow)
{
    int count = static_cast<int>(firstRow.size());
    // Trailing blank titles are dropped: an all-blank first row gives no columns.
    while (count > 0 && firstRow[count - 1].trimmed().isEmpty())
        --count;
    QStringList names;
    QSet<QString> taken;
    for (int i = 0; i < count; ++i) {
        QString name = firstRow[i].trimmed().isEmpty() ? QStringLiteral("F%1").arg(i + 1) : firstRow[i];
        // Names are compared case-insensitively: "Code" and "code" give "Code" and "code2". A
        // non-blank name keeps its blanks.
        if (taken.contains(name.toLower()))
            name += QString::number(i + 1);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

bool load(Workbook& workbook, const QString& sheet, DataSet& into, const RowProgress& progress)
{
    into.clear();
    constexpr qint64 kSteps = 1000;
    bool first = true;
    int columns = 0;
    qint64 rows = 0;
    const bool complete = workbook.readRows(sheet, [&](const QByteArrayList& cells, double done) {
        if (first) {
            first = false;
            QStringList titles;
            for (const QByteArray& cell : cells)
                titles << QString::fromUtf8(cell);
            QVector<Field> fields;
            for (const QString& name : columnNames(titles))
                fields.push_back({name, FieldType::Text, 0});
            columns = static_cast<int>(fields.size());
            into.beginLoad(fields);
            return true;
        }
        for (int c = 0; c < columns; ++c) {
            // Missing cells become empty values, so every column gets one value per row. Cells
            // beyond the named columns are ignored.
            if (c < cells.size())
                into.addBytes(c, cells[c].constData(), static_cast<size_t>(cells[c].size()));
            else
                into.addBytes(c, "", 0);
        }
        ++rows;
        // The read fraction is scaled to 1000 steps (0.42 gives 420). A false from progress stops
        // readRows.
        return rows % 256 != 0 || !progress || progress(qint64(done * kSteps), kSteps);
    });
    // A sheet without rows still begins a load, with no fields, so endLoad below has its
    // beginLoad.
    if (first)
        into.beginLoad({});
    // A stopped load is ended and then cleared, leaving the data set empty.
    if (!complete) {
        into.endLoad();
        into.clear();
        return false;
    }
    into.endLoad();
    return true;
}

}
