#pragma once

#include "reports/engine/ReportModel.h"

#include <QVector>

// How the bands of a template work together: the page and report bands by
// kind, and one section per master data band with the column header and the
// group headers placed before it and the group footers placed after it.
struct ReportSection {
    const ReportBand* data = nullptr;
    const ReportBand* columnHeader = nullptr;
    QVector<const ReportBand*> groupHeaders; // outermost first
    QVector<const ReportBand*> groupFooters; // paired with groupHeaders by index (nullptr when none)
};

struct ReportStructure {
    QVector<const ReportBand*> reportTitles;
    QVector<const ReportBand*> pageHeaders;
    QVector<const ReportBand*> pageFooters;
    QVector<const ReportBand*> summaries;
    QVector<ReportSection> sections;

    explicit ReportStructure(const ReportTemplate& report);
    // The group header a group footer belongs to; nullptr when none.
    const ReportBand* groupOf(const ReportBand* footer) const;
};
