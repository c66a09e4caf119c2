#pragma once

#include "platform/Seam.h"

#include <QString>

class GridPrintout;
class ReportEngine;

// The windows reports open: the preview, the designer and Qt's print
// preview of a grid printout. Tests install a stand-in that records what
// would be shown.
class ReportWindows {
public:
    virtual ~ReportWindows() = default;
    // The engine's report prepared and previewed (modal).
    virtual void preview(const ReportEngine& engine) = 0;
    // The designer (modal) on the engine's report; it saves to the path.
    virtual void design(const ReportEngine& engine, const QString& path) = 0;
    // Qt's print preview of the printout, prepared for the printer's page.
    virtual void printPreview(const GridPrintout& printout) = 0;
};

class DialogReportWindows : public ReportWindows {
public:
    void preview(const ReportEngine& engine) override;
    void design(const ReportEngine& engine, const QString& path) override;
    void printPreview(const GridPrintout& printout) override;
};

using ReportWindowsSeam = Seam<ReportWindows, DialogReportWindows>;
