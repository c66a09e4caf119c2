/*
 * Keeps the audit trail table. ensureTable() creates the table, its time index and the grid layout
 * rows when a probe query shows the table is missing. write() stamps each entry with the current
 * time and the session's operator, and cuts the short texts to their column widths. describe()
 * turns chosen fields of a record into label and value lines for the before and after texts.
 * listStatement() builds the filtered list query newest first. The two distinct-value statements
 * supply the filter choices, and columns() gives the designed grid layout.
 */
#include "admin/AuditLog.h"

#include "admin/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/GridLayoutStore.h"
#include "platform/Clock.h"

namespace AuditLog {

namespace {

// As resources/schema.sql creates them for a new database.
const QString kCreateTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS t_AuditLog (\n"
    "    F_ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
    "    F_Time DATETIME NOT NULL CHECK (F_Time GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] "
    "[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),\n"
    "    F_OperName VARCHAR(50) COLLATE NOCASE DEFAULT '' CHECK (length(F_OperName) <= 50),\n"
    "    F_Window VARCHAR(50) COLLATE NOCASE DEFAULT '' CHECK (length(F_Window) <= 50),\n"
    "    F_Action VARCHAR(50) COLLATE NOCASE DEFAULT '' CHECK (length(F_Action) <= 50),\n"
    "    F_Record VARCHAR(255) COLLATE NOCASE DEFAULT '' CHECK (length(F_Record) <= 255),\n"
    "    F_Before LONGTEXT COLLATE NOCASE DEFAULT '',\n"
    "    F_After LONGTEXT COLLATE NOCASE DEFAULT ''\n"
    ")");
const QString kCreateIndex = QStringLiteral("CREATE INDEX IF NOT EXISTS ix_AuditLog_time ON t_AuditLog (F_Time)");

const QString kInsert = QStringLiteral(
    "insert into t_AuditLog(F_Time,F_OperName,F_Window,F_Action,F_Record,F_Before,F_After) "
    "values(:time,:operName,:window,:action,:record,:before,:after)");

bool tableExists(Connection& connection)
{
    try {
        // The always-false condition makes count(*) return 0 without reading rows. Only a
        // statement failure means the table is missing; every other DbError is rethrown.
        connection.scalar(QStringLiteral("select count(*) from t_AuditLog where (1<>1)"));
        return true;
    } catch (const DbError& error) {
        if (error.failure() != DbFailure::Statement)
            throw;
        return false;
    }
}

// A text cut to the characters its column holds.
QString fitted(const QString& text, int width)
{
    // Characters are counted as Unicode code points, so a surrogate pair counts once. With width
    // 50, a 60-character name keeps its first 50.
    const QList<uint> characters = text.toUcs4();
    return characters.size() <= width ? text : QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), width);
}

}

void ensureTable(Connection& connection)
{
    if (tableExists(connection))
        return;
    // The table, the index and the layout rows are committed together by commit().
    Transaction transaction(connection);
    connection.execute(kCreateTable);
    connection.execute(kCreateIndex);
    // Layout rows are added only here, when this call created the table.
    GridLayoutStore::addDesignedRows(connection, kLayoutName, columns());
    transaction.commit();
}

void write(Connection& connection, const AuditEntry& entry)
{
    const RecordTable& table = RecordTables::auditLog();
    auto width = [&](const char* column) { return table.width(QLatin1String(column)); };
    // The time format matches the GLOB check on F_Time. The before and after texts are not cut,
    // since those columns have no length check.
    connection.execute(kInsert, {{QStringLiteral("time"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
                                 {QStringLiteral("operName"), fitted(Session::current().operatorName, width("F_OperName"))},
                                 {QStringLiteral("window"), fitted(entry.window, width("F_Window"))},
                                 {QStringLiteral("action"), fitted(entry.action, width("F_Action"))},
                                 {QStringLiteral("record"), fitted(entry.record, width("F_Record"))},
                                 {QStringLiteral("before"), entry.before},
                                 {QStringLiteral("after"), entry.after}});
}

QString describe(const Record& record, const QStringList& columns)
{
    QStringList lines;
    for (const QString& name : columns) {
        const ColumnDescription* column = record.table().column(name);
        if (!column)
            continue;
        // Bool columns show 是 or 否; fields the table does not know are skipped. Each line reads
        // label, a full-width colon, then the value, and lines are joined by newlines.
        const QString value = column->kind == ColumnKind::Bool ? (record.value(name).toBool() ? QStringLiteral("是") : QStringLiteral("否"))
                                                               : record.text(name);
        lines << column->label() + QStringLiteral("：") + value;
    }
    return lines.join(QLatin1Char('\n'));
}

BoundStatement listStatement(const AuditLogFilter& filter)
{
    BoundStatement statement;
    statement.text = QStringLiteral("select F_ID,F_Time,F_OperName,F_Window,F_Action,F_Record,F_Before,F_After "
                                    "from t_AuditLog where (1=1) ");
    // F_Time is text that starts with the day, so comparing it with "yyyy-MM-dd" keeps every time
    // of the from-day.
    if (filter.from) {
        statement.text += QStringLiteral("and F_Time >= :fromDay ");
        statement.params.push_back({QStringLiteral("fromDay"), filter.from->toString(QStringLiteral("yyyy-MM-dd"))});
    }
    if (filter.to) {
        statement.text += QStringLiteral("and F_Time < :dayAfter ");
        // The bound value is the day after the to-day, used with <, so times up to 23:59:59 on the
        // to-day itself are included.
        statement.params.push_back({QStringLiteral("dayAfter"), filter.to->addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    }
    // Operator and Window filters bind the same :value. Comparison uses the columns' NOCASE
    // collation, so ASCII letter case is ignored.
    switch (filter.by) {
    case AuditLogFilter::By::Operator:
        statement.text += QStringLiteral("and F_OperName = :value ");
        statement.params.push_back({QStringLiteral("value"), filter.value});
        break;
    case AuditLogFilter::By::Window:
        statement.text += QStringLiteral("and F_Window = :value ");
        statement.params.push_back({QStringLiteral("value"), filter.value});
        break;
    case AuditLogFilter::By::Nothing:
        break;
    }
    // F_ID breaks ties between entries written within the same second, newest first.
    statement.text += QStringLiteral("order by F_Time desc,F_ID desc");
    return statement;
}

QString operatorsStatement()
{
    // Empty names are left out, so the filter choices hold only names actually logged, each once.
    return QStringLiteral("select distinct F_OperName from t_AuditLog where F_OperName <> '' order by F_OperName");
}

QString windowsStatement()
{
    return QStringLiteral("select distinct F_Window from t_AuditLog where F_Window <> '' order by F_Window");
}

QVector<GridColumn> columns()
{
    struct Designed {
        const char* field;
        int width;
    };
    // The pixel widths of the designed layout. Each title comes from the audit log table's
    // description of that field.
    static const Designed kDesigned[] = {{"F_Time", 140}, {"F_OperName", 80}, {"F_Window", 100}, {"F_Action", 60},
                                         {"F_Record", 120}, {"F_Before", 260}, {"F_After", 260}};
    QVector<GridColumn> result;
    for (const Designed& designed : kDesigned) {
        GridColumn column;
        column.fieldName = QString::fromLatin1(designed.field);
        column.title = RecordTables::auditLog().column(column.fieldName)->title;
        column.width = designed.width;
        result << column;
    }
    return result;
}

}
