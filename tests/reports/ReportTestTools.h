/*
 * Shared helpers for report tests: gtest printers that show Qt strings as readable text, a reader
 * for the texts placed on a prepared page, a builder for bands that hold one text, and a one-call
 * preparation. A test builds a template through ReportDocument, binds its sources, calls prepare
 * and reads the pages back with pageTexts.
 */
#pragma once

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportItems.h"
#include "reports/engine/ReportPreparer.h"

#include <QStringList>

#include <ostream>

// gtest finds PrintTo overloads by argument type; without these, a failed EXPECT_EQ on a QString
// would print a byte dump instead of the text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// Entries are joined with " | " so that an empty entry still shows as a gap between two
// separators.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

// The shown texts of a prepared page's text objects, in the order placed.
inline QStringList pageTexts(const PreparedReport& report, int page)
{
    QStringList texts;
    for (const PreparedItem& item : report.page(page).items) {
        // Only text objects are collected, so an index into the returned list can differ from the
        // same item's index in page(page).items once other kinds are placed.
        if (item.item->kind == ItemKind::Text)
            texts << report.shownText(item);
    }
    return texts;
}

// A band with one full-width text object.
inline int addTextBand(ReportDocument& document, BandKind kind, double height, const QString& text,
                       const QString& source = QString())
{
    const int band = document.addBand(kind, height);
    // A group header takes its grouping expression as "condition"; every other kind takes the data
    // source name as "source".
    if (!source.isEmpty())
        document.setBandProperty(band, kind == BandKind::GroupHeader ? QStringLiteral("condition") : QStringLiteral("source"), source);
    // 190 mm is the width between the default margins: 210 mm paper less 10 mm on each side.
    document.addItem(band, ReportItems::text(QRectF(0, 0, 190, height), text));
    return band;
}

inline std::shared_ptr<PreparedReport> prepare(const ReportTemplate& report, const ReportSources& sources,
                                                const ReportVariableProvider* variables = nullptr)
{
    // make_shared copies the template, so the preparer owns its copy; prepareAll runs to the end
    // before the result is taken.
    ReportPreparer preparer(std::make_shared<ReportTemplate>(report), sources, variables);
    preparer.prepareAll();
    return preparer.sharedResult();
}
