#pragma once

#include <QString>

enum class FooterType { None = 0, Text = 1, Sum = 2 };

// One column of a data grid, as a layout stores it.
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 80;
    bool visible = true;
    bool readOnly = true;
    QString displayFormat;            // number or date format of the cells and the footer
    FooterType footerType = FooterType::None;
    QString footerText;
    Qt::Alignment alignment = Qt::AlignLeft; // of cells and footer; titles are centred
    bool emptyDateRule = false;       // show blank for values before 1901-08-14
};
