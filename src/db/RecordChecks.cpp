/*
 * Builds the refusal an editor shows when a text is longer than its column allows. tooWide walks
 * the columns in the editor's order and returns at the first one that is too wide, so the message
 * names the earliest such column, by its system-value name for custom items or its label
 * otherwise.
 */
#include "db/RecordChecks.h"

#include "admin/Session.h"

namespace RecordChecks {

QString tooWideMessage(const QString& label, int width)
{
    return QStringLiteral("“") + label + QStringLiteral("”最多只能输入 ") + QString::number(width)
        + QStringLiteral(" 个字符，请修改后再保存！");
}

QString columnLabel(const ColumnDescription& column)
{
    return column.customItem > 0 ? Session::current().systemValue(column.customItem) : column.label();
}

std::optional<SaveOutcome> tooWide(const Record& record, const QStringList& order)
{
    for (const QString& name : order) {
        // Names the table lacks give nullptr and are skipped, and a width of 0 means unbounded, so
        // neither can refuse a save.
        const ColumnDescription* column = record.table().column(name);
        // The engine counts characters, not UTF-16 units.
        if (column && column->kind == ColumnKind::Text && column->width > 0
            && record.text(name).toUcs4().size() > column->width)
            return SaveOutcome::refused(tooWideMessage(columnLabel(*column), column->width), column->name);
    }
    return std::nullopt;
}

}
