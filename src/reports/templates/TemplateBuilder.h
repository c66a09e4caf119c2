#pragma once

#include "reports/engine/ReportDocument.h"

#include <QString>
#include <QVector>

// Builds the default templates through the designer's document, in the
// house style: company and report name above, a framed table, totals, the
// print date and "第 N 页 / 共 M 页" below.
class TemplateBuilder {
public:
    struct Column {
        QString title;
        QString field;  // of the table's source; "#" for the row number
        double weight;  // share of the table width
        bool summed = false;
        QString format;
        Qt::Alignment align = Qt::AlignLeft;
    };

    TemplateBuilder(ReportDocument& document, const QString& title, bool landscape);

    double width() const { return m_width; }
    // Company name and report name on every page, the period line when asked.
    void pageHeader(bool withPeriod);
    // Print date at the left, page of pages at the right.
    void pageFooter();
    // A table of the source's rows under an optional caption, with the row
    // count and the sums of the summed columns after the last row.
    void table(const QString& source, const QVector<Column>& columns, const QString& caption = QString(),
               bool withTotals = true);
    // A block of "label: value" pairs of the source's current row, two pairs a line.
    void fieldBlock(const QString& source, const QVector<std::pair<QString, QString>>& fields, const QString& memoField);

    int band(BandKind kind, double height, const QString& source = QString());
    void text(int band, const QRectF& rect, const QString& text, double size = 9, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
              bool bold = false);

private:
    ReportDocument& m_document;
    double m_width;
};
