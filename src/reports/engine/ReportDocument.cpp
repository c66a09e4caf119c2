/*
 * Holds the report template being edited and sends every change through a QUndoStack as whole
 * before-and-after snapshots. edit copies the template and applies the change to the copy. If the
 * result differs, it pushes a ReportSnapshotCommand whose redo installs the copy through replace,
 * and replace emits changed. reset, and so open and newReport, clear the undo history, while
 * saveAs marks the stack clean. Helper functions keep bands in rank order, round geometry to a
 * hundredth of a millimetre and give new bands and items unique names.
 */
#include "reports/engine/ReportDocument.h"

#include "reports/engine/ReportFormat.h"
#include "reports/engine/ReportProperties.h"

#include <QUndoCommand>

#include <cmath>

// One edit: the report before and after it.
class ReportSnapshotCommand : public QUndoCommand {
public:
    ReportSnapshotCommand(ReportDocument* document, ReportTemplate before, ReportTemplate after, const QString& text)
        : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    // QUndoStack::push calls redo straight away, and that call is how edit's change reaches the
    // document.
    void redo() override { m_document->replace(m_after); }
    void undo() override { m_document->replace(m_before); }

private:
    ReportDocument* m_document;
    ReportTemplate m_before;
    ReportTemplate m_after;
};

namespace {

// Ranks set the order of bands: page header, report title, the bands of every other kind, summary,
// page footer.
int rank(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader: return 0;
    case BandKind::ReportTitle: return 1;
    case BandKind::Summary: return 3;
    case BandKind::PageFooter: return 4;
    default: return 2;
    }
}

// Geometry is kept to a hundredth of a millimetre, as the template file holds it.
QRectF rounded(const QRectF& rect)
{
    // For example, 12.3456 becomes 12.35.
    const auto r = [](double v) { return std::round(v * 100.0) / 100.0; };
    return QRectF(r(rect.left()), r(rect.top()), r(rect.width()), r(rect.height()));
}

QString capitalized(QString key)
{
    // The key must be non-empty. Only its first character is upper-cased, so "memo" becomes
    // "Memo".
    key[0] = key[0].toUpper();
    return key;
}

}

ReportDocument::ReportDocument(QObject* parent) : QObject(parent)
{
    // The document starts with a blank template, so m_report is valid from construction on.
    newReport();
}

void ReportDocument::newReport()
{
    ReportTemplate report;
    report.variables = ReportTemplate::customVariables();
    reset(report, QString());
}

void ReportDocument::reset(const ReportTemplate& report, const QString& path)
{
    // The history is cleared before replace, so undo can never bring back the template of another
    // report.
    m_undo.clear();
    m_path = path;
    replace(report);
}

bool ReportDocument::open(const QString& path, QString* reason)
{
    ReportTemplate loaded;
    if (!ReportFormat::load(path, &loaded, reason))
        return false;
    reset(loaded, path);
    return true;
}

bool ReportDocument::saveAs(const QString& path, QString* reason)
{
    if (!ReportFormat::save(m_report, path, reason))
        return false;
    m_path = path;
    // setClean marks the current undo position as the saved state.
    m_undo.setClean();
    return true;
}

void ReportDocument::replace(const ReportTemplate& report)
{
    m_report = report;
    Q_EMIT changed();
}

void ReportDocument::edit(const QString& description, const std::function<void(ReportTemplate&)>& change)
{
    ReportTemplate after = m_report;
    change(after);
    // An edit that changes nothing pushes no command, so writing a property to its current value
    // leaves the history alone.
    if (after == m_report)
        return;
    m_undo.push(new ReportSnapshotCommand(this, m_report, after, description));
}

int ReportDocument::bandInsertPosition(const ReportTemplate& report, BandKind kind)
{
    // A new band goes after the last band whose rank is not higher. For example, with bands ranked
    // 0, 2 and 4, a Summary (rank 3) goes to position 2, just before the page footer.
    int position = 0;
    for (int i = 0; i < report.bands.size(); ++i) {
        if (rank(report.bands[i].kind) <= rank(kind))
            position = i + 1;
    }
    return position;
}

int ReportDocument::addBand(BandKind kind, double height)
{
    // The position and the name are both computed from the current template before edit makes its
    // copy.
    const int position = bandInsertPosition(m_report, kind);
    ReportBand band;
    band.kind = kind;
    band.height = height;
    band.name = freeName(capitalized(ReportNames::bandKind(kind)));
    edit(QStringLiteral("插入") + ReportNames::bandCaption(kind), [&](ReportTemplate& r) { r.bands.insert(position, band); });
    return position;
}

void ReportDocument::removeBand(int band)
{
    edit(QStringLiteral("删除带区"), [&](ReportTemplate& r) { r.bands.removeAt(band); });
}

bool ReportDocument::moveBand(int band, int delta)
{
    const int target = band + delta;
    // An out-of-range move returns false and pushes nothing. A valid move swaps the band with the
    // one delta places away.
    if (band < 0 || band >= m_report.bands.size() || target < 0 || target >= m_report.bands.size())
        return false;
    edit(QStringLiteral("移动带区"), [&](ReportTemplate& r) { r.bands.swapItemsAt(band, target); });
    return true;
}

int ReportDocument::addItem(int band, const ReportItem& item)
{
    ReportItem added = item;
    added.rect = rounded(item.rect);
    if (added.name.isEmpty())
        added.name = freeName(added.kind == ItemKind::Text ? QStringLiteral("Memo") : capitalized(ReportNames::itemKind(added.kind)));
    // The item is appended, so its index is the item count before the edit.
    const int index = m_report.bands[band].items.size();
    edit(QStringLiteral("插入") + ReportNames::itemCaption(item.kind),
         [&](ReportTemplate& r) { r.bands[band].items.append(added); });
    return index;
}

void ReportDocument::removeItem(int band, int item)
{
    edit(QStringLiteral("删除对象"), [&](ReportTemplate& r) { r.bands[band].items.removeAt(item); });
}

void ReportDocument::setItemRect(int band, int item, const QRectF& rect)
{
    edit(QStringLiteral("移动对象"), [&](ReportTemplate& r) { r.bands[band].items[item].rect = rounded(rect); });
}

void ReportDocument::setItemProperty(int band, int item, const QString& key, const QVariant& value)
{
    // Unknown keys are ignored. The property table supplies both the setter and the words of the
    // undo caption.
    const auto* info = ReportProperties::find(ReportProperties::item(), key);
    if (!info)
        return;
    edit(QStringLiteral("修改") + info->caption, [&](ReportTemplate& r) { info->set(r.bands[band].items[item], value); });
}

void ReportDocument::setBandProperty(int band, const QString& key, const QVariant& value)
{
    const auto* info = ReportProperties::find(ReportProperties::band(), key);
    if (!info)
        return;
    edit(QStringLiteral("修改") + info->caption, [&](ReportTemplate& r) { info->set(r.bands[band], value); });
}

void ReportDocument::setPageProperty(const QString& key, const QVariant& value)
{
    const auto* info = ReportProperties::find(ReportProperties::page(), key);
    if (!info)
        return;
    edit(QStringLiteral("修改") + info->caption, [&](ReportTemplate& r) { info->set(r.page, value); });
}

void ReportDocument::setTitle(const QString& title)
{
    edit(QStringLiteral("修改报表名称"), [&](ReportTemplate& r) { r.title = title; });
}

void ReportDocument::setVariables(const QVector<VariableCategory>& variables)
{
    edit(QStringLiteral("修改变量"), [&](ReportTemplate& r) { r.variables = variables; });
}

QString ReportDocument::freeName(const QString& prefix) const
{
    // Band and item names share one pool of names, so a new name never repeats either kind.
    QSet<QString> used;
    for (const ReportBand& band : m_report.bands) {
        used.insert(band.name);
        for (const ReportItem& item : band.items)
            used.insert(item.name);
    }
    // Counting starts at 1 and returns the first free name. For example, with Memo1 and Memo3
    // taken, the result is Memo2.
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!used.contains(name))
            return name;
    }
}
