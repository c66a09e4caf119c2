#pragma once

#include "platform/Seam.h"

#include <QString>

class QChartView;

// A chart in a print preview, from which it is printed. Tests install a
// stand-in that records what would be shown.
class ChartPreview {
public:
    virtual ~ChartPreview() = default;
    virtual void preview(QChartView* chart, const QString& title) = 0;
};

// Qt's print preview with the chart drawn over the page, landscape.
class DialogChartPreview : public ChartPreview {
public:
    void preview(QChartView* chart, const QString& title) override;
};

using ChartPreviewSeam = Seam<ChartPreview, DialogChartPreview>;
