/*
 * Collects a prepared page's text and barcode strings into lines of cells in reading order,
 * sorting by top and then by left.
 */
#include "reports/engine/PageText.h"

#include "reports/engine/PreparedReport.h"

#include <algorithm>

namespace PageText {

QVector<QStringList> lines(const PreparedReport& report, int page)
{
    constexpr double kSameLine = 1.0; // mm
    QVector<const PreparedItem*> texts;
    for (const PreparedItem& item : report.page(page).items) {
        if (item.item->kind == ItemKind::Text || item.item->kind == ItemKind::Barcode)
            texts << &item;
    }
    // stable_sort keeps the page's own order among items whose tops are equal.
    std::stable_sort(texts.begin(), texts.end(), [](const PreparedItem* a, const PreparedItem* b) {
        return a->rect.top() < b->rect.top();
    });
    QVector<QStringList> result;
    for (qsizetype i = 0; i < texts.size();) {
        qsizetype end = i + 1;
        // Lines are measured from their first item rather than chained from item to item. For
        // example, tops at 0, 0.8 and 1.6 mm give the lines [0, 0.8] and [1.6].
        while (end < texts.size() && texts[end]->rect.top() - texts[i]->rect.top() < kSameLine)
            ++end;
        QVector<const PreparedItem*> line(texts.begin() + i, texts.begin() + end);
        std::stable_sort(line.begin(), line.end(), [](const PreparedItem* a, const PreparedItem* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList cells;
        for (const PreparedItem* item : line)
            cells << report.shownText(*item);
        result << cells;
        i = end;
    }
    return result;
}

}
