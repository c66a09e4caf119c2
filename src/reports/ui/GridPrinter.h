#pragma once

#include <QString>

class DataGrid;

// The shared grid printer: prints a grid through Qt's print preview. The
// layout, header and footer texts stay as the last call left them unless a
// call gives new ones (a layout other than 0 or 1 keeps the last layout,
// an empty text keeps the last text).
class GridPrinter {
public:
    void print(DataGrid* grid, const QString& title, int layout, const QString& footer, const QString& header);

    int layout() const { return m_layout; }
    const QString& header() const { return m_header; }
    const QString& footer() const { return m_footer; }

private:
    int m_layout = 1;
    QString m_header;
    QString m_footer;
};
