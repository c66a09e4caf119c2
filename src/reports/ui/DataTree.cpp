/*
 * Builds a drag-only tree under three headings: the data sources with their fields, the variables
 * grouped by category, and fixed system values. Each leaf stores its expression under a private
 * item role. Headings get no expression and no drag flag. A drag packs the first dragged item's
 * expression as plain text, so an item without one starts no drag.
 */
#include "reports/ui/DataTree.h"

#include "reports/engine/ReportSources.h"
#include "reports/engine/RowSource.h"

#include <QMimeData>

namespace {
// One above Qt::UserRole, so the expression lives beside the caption in column 0 without changing
// the shown text.
constexpr int kExpressionRole = Qt::UserRole + 1;

QTreeWidgetItem* entry(QTreeWidgetItem* parent, const QString& caption, const QString& expression)
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kExpressionRole, expression);
    // The drag-enabled flag is what lets an entry start a drag; headings leave it out.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    return item;
}

QTreeWidgetItem* heading(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption)
{
    // Top-level headings attach to the tree itself, and nested ones (the variable categories)
    // attach to their parent heading.
    auto* item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(tree, {caption});
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}
}

DataTree::DataTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderLabel(QStringLiteral("数据"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void DataTree::fill(const ReportSources& sources, const QVector<VariableCategory>& variables)
{
    // Every item is dropped first, so fill can run again whenever the sources or variables change.
    clear();
    QTreeWidgetItem* data = heading(this, nullptr, QStringLiteral("数据源"));
    for (const QString& name : sources.names()) {
        // A source entry drags as a row count: source "orders" gives "[COUNT(orders)]", and its
        // field "id" gives "[orders.id]".
        QTreeWidgetItem* source = entry(data, name, QStringLiteral("[COUNT(%1)]").arg(name));
        // A name that find does not resolve still gets its entry, just with no field children.
        if (const RowSource* rows = sources.find(name)) {
            for (int field = 0; field < rows->fieldCount(); ++field)
                entry(source, rows->fieldName(field), QStringLiteral("[%1.%2]").arg(name, rows->fieldName(field)));
        }
    }
    QTreeWidgetItem* variableRoot = heading(this, nullptr, QStringLiteral("变量"));
    for (const VariableCategory& category : variables) {
        QTreeWidgetItem* group = heading(this, variableRoot, category.name);
        for (const ReportVariable& variable : category.variables)
            entry(group, variable.name, QStringLiteral("[%1]").arg(variable.name));
    }
    QTreeWidgetItem* system = heading(this, nullptr, QStringLiteral("系统变量"));
    const std::pair<const char16_t*, const char*> values[] = {
        {u"日期", "[Date]"}, {u"时间", "[Time]"}, {u"页码", "[Page]"}, {u"总页数", "[TotalPages]"}, {u"行号", "[Line]"}};
    // The caption shows the label and the expression, e.g. "页码 [Page]", while a drag carries only
    // "[Page]".
    for (const auto& [caption, expression] : values)
        entry(system, QString::fromUtf16(caption) + QStringLiteral(" ") + QLatin1String(expression), QLatin1String(expression));
    // Expands the headings and each variable category. Source entries stay collapsed, so their
    // fields show only when opened.
    expandItem(data);
    expandItem(variableRoot);
    for (int i = 0; i < variableRoot->childCount(); ++i)
        expandItem(variableRoot->child(i));
    expandItem(system);
}

QString DataTree::expressionOf(const QTreeWidgetItem* item)
{
    // A null item gives an empty string. So does a heading, because its role was never set and an
    // invalid QVariant converts to an empty string.
    return item ? item->data(0, kExpressionRole).toString() : QString();
}

QStringList DataTree::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData* DataTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first dragged item counts. Returning nullptr for an empty expression means no drag
    // data is produced.
    const QString expression = items.isEmpty() ? QString() : expressionOf(items.first());
    if (expression.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(expression);
    return data;
}
