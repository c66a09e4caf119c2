/*
 * Sorts a template's bands in one pass. Page and report bands go to lists by kind, while column
 * and group headers wait for the next master data band, which closes them into a section. Group
 * footers after that band fill the section's footer slots.
 */
#include "reports/engine/ReportStructure.h"

ReportStructure::ReportStructure(const ReportTemplate& report)
{
    // Bands that wait for the next master data band.
    const ReportBand* columnHeader = nullptr;
    QVector<const ReportBand*> groupHeaders;
    ReportSection* last = nullptr; // the section whose footers may follow
    int footersTaken = 0;

    for (const ReportBand& band : report.bands) {
        switch (band.kind) {
        case BandKind::ReportTitle: reportTitles << &band; break;
        case BandKind::PageHeader: pageHeaders << &band; break;
        case BandKind::PageFooter: pageFooters << &band; break;
        case BandKind::Summary: summaries << &band; break;
        case BandKind::ColumnHeader: columnHeader = &band; break;
        case BandKind::GroupHeader: groupHeaders << &band; break;
        case BandKind::MasterData: {
            ReportSection section;
            section.data = &band;
            section.columnHeader = columnHeader;
            section.groupHeaders = groupHeaders;
            section.groupFooters = QVector<const ReportBand*>(groupHeaders.size(), nullptr);
            sections << section;
            // Re-pointed after every append, because appending may move the vector's elements.
            last = &sections.last();
            footersTaken = 0;
            columnHeader = nullptr;
            groupHeaders.clear();
            break;
        }
        case BandKind::GroupFooter:
            // Footers follow the data band innermost first.
            if (last && footersTaken < last->groupHeaders.size()) {
                // With headers G1 and G2, the first footer goes to slot 1 (G2) and the second to
                // slot 0. Footers beyond the header count, or before any data band, are dropped.
                last->groupFooters[last->groupHeaders.size() - 1 - footersTaken] = &band;
                ++footersTaken;
            }
            break;
        }
    }
}

const ReportBand* ReportStructure::groupOf(const ReportBand* footer) const
{
    for (const ReportSection& section : sections) {
        const qsizetype index = section.groupFooters.indexOf(footer);
        if (index >= 0)
            return section.groupHeaders[index];
    }
    return nullptr;
}
