#pragma once

#include "reports/engine/ReportModel.h"

#include <QStringList>
#include <QVector>

#include <memory>

class PreparedReport;
class RowSource;

// A grid printed as a table: a title of three lines (empty, the title,
// empty), the column titles, one row per grid row, the grid's footer row,
// and the header and footer texts of the page, in 宋体 at 9 points. The
// columns share the page width in proportion to their widths in the grid.
// Layout 0 lets rows grow to fit their text; layout 1 keeps them one line high.
class GridPrintout {
public:
    struct Column {
        QString title;
        int width = 80; // grid pixels
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    // The cells: field i of `cells` is the text of column i as the grid shows it.
    GridPrintout(QVector<Column> columns, const RowSource& cells, QStringList footers);

    QString title;
    int layout = 1;
    QString headerText; // left of the page header
    QString footerText; // right of the page footer

    ReportTemplate layoutFor(const ReportPage& page) const;
    std::shared_ptr<PreparedReport> prepare(const ReportPage& page) const;

    // "date" → "打印日期：" + today as yyyy年MM月dd日; other texts as they are.
    static QString footerOf(const QString& text);

private:
    QVector<Column> m_columns;
    const RowSource& m_cells;
    QStringList m_footers;
};
