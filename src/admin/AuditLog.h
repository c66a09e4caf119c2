#pragma once

#include "db/GridColumn.h"
#include "db/Params.h"
#include "db/Record.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Connection;

// One change made in an administration window, as the audit trail keeps it.
struct AuditEntry {
    QString window; // the window's caption: "操作员", "选项设置..."
    QString action; // "新增", "修改", "删除", "保存"
    QString record; // which record: the operator's name, the list, the company
    QString before; // the values before the change; empty for a new record
    QString after;  // the values after it; empty for a deletion
};

// What the operator chose to see of the trail.
struct AuditLogFilter {
    enum class By { Nothing, Operator, Window };

    std::optional<QDate> from; // entries of this day and later
    std::optional<QDate> to;   // entries of this day and earlier
    By by = By::Nothing;
    QString value;             // the operator or window, when by is not Nothing
};

// The audit trail of the administration: one t_AuditLog row per save or
// delete of operators, rights, coded lists, company information and
// settings, written in the transaction of the change itself, so that a change
// rolled back leaves no entry and an entry that cannot be written keeps the
// change from being stored.
namespace AuditLog {

// Creates the table, its index and its list layout when the database lacks
// them (a database made before the trail existed); all of it in one
// transaction, and nothing when the table is there. Throws DbError.
void ensureTable(Connection& connection);

// Writes the entry under the current operator's name at the clock's present
// time. Run it inside the change's transaction; throws DbError.
void write(Connection& connection, const AuditEntry& entry);

// The values of a record for an entry, one "label：value" line per column in
// the given order; yes/no columns read 是 or 否.
QString describe(const Record& record, const QStringList& columns);

// The list window's statement, newest entries first.
BoundStatement listStatement(const AuditLogFilter& filter);
// The operators, or the windows, that have entries (for the value list).
QString operatorsStatement();
QString windowsStatement();

// The list's designed columns, also the rows of its stored layout.
inline const QString kLayoutName = QStringLiteral("AuditLog");
QVector<GridColumn> columns();

}
