#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QStringList>

#include <optional>

// The checks every editor makes before it writes a record.
namespace RecordChecks {

// "“档案编号”最多只能输入 50 个字符，请修改后再保存！"
QString tooWideMessage(const QString& label, int width);
// How messages name a column: a custom item by the name the system values
// give it, any other column by its label.
QString columnLabel(const ColumnDescription& column);
// The first text too wide for its column, taking the columns in the given
// order (the editor's), as a refusal that names the column.
std::optional<SaveOutcome> tooWide(const Record& record, const QStringList& order);

}
