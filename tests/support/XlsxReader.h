#pragma once

#include <QHash>
#include <QString>

// Reads back a workbook written by the export: the first sheet's name and
// its cells by reference ("B2") with their value text and number format.
class XlsxReader {
public:
    struct Cell {
        QString value;   // the text, or the number as written
        QString format;  // the cell's number format code ("@" for text, "General" when none)
        bool isNumber = false;
    };

    explicit XlsxReader(const QString& path);
    bool isValid() const { return m_valid; }
    const QString& sheetName() const { return m_sheetName; }
    bool has(const QString& reference) const { return m_cells.contains(reference); }
    Cell cell(const QString& reference) const { return m_cells.value(reference); }
    int cellCount() const { return m_cells.size(); }

private:
    bool m_valid = false;
    QString m_sheetName;
    QHash<QString, Cell> m_cells;
};
