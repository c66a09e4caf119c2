#pragma once

#include <QString>
#include <QVector>

// What a column holds, as the windows treat it.
enum class ColumnKind { Counter, Integer, Double, DateTime, Bool, Text, Memo, Blob };

struct ColumnDescription {
    QString name;            // as the statements write it, e.g. "F_GDdate"
    ColumnKind kind = ColumnKind::Text;
    int width = 0;           // characters a text column takes; 0 when unbounded
    QString title;           // display title ("归档日期"); empty for columns never shown
    bool keepsBlanks = false; // stored as typed, leading and trailing blanks included
    int customItem = 0;      // 1..11 for the custom items, whose titles the system values give
    QString editorLabel;     // the editors' label where it differs from the title

    bool isText() const { return kind == ColumnKind::Text || kind == ColumnKind::Memo; }
    // How messages name the column: the editors' label ("电子文档"), else the title.
    QString label() const { return editorLabel.isEmpty() ? title : editorLabel; }
    // The name of its statement parameter: the column without "F_" (":GDdate").
    QString parameter() const;
};

// One table the windows edit, described once: its columns in stored order,
// their kinds, widths and titles.
class RecordTable {
public:
    RecordTable(QString name, QVector<ColumnDescription> columns);

    const QString& name() const { return m_name; }
    const QVector<ColumnDescription>& columns() const { return m_columns; }
    // Without regard to case; nullptr when the table has no such column.
    const ColumnDescription* column(const QString& name) const;
    int indexOf(const QString& name) const;
    // The width of a text column, 0 when it has none or is not described.
    int width(const QString& name) const;

private:
    QString m_name;
    QVector<ColumnDescription> m_columns;
};

// The tables of this program that windows edit.
namespace RecordTables {
const RecordTable& archives();    // t_Files
const RecordTable& borrowings();  // t_JYrec
const RecordTable& images();      // t_TPrec
const RecordTable& attachments(); // t_FJrec
const RecordTable& reminders();   // t_TXrec
const RecordTable& operators();   // OperList
const RecordTable& codes();       // t_code
const RecordTable& companyInfo(); // SysInfo
const RecordTable& systemValues(); // KeyValue
const RecordTable& auditLog();    // t_AuditLog
QVector<const RecordTable*> all();
// The default name of custom item n (1..11): "字符项一" … "日期项三".
QString defaultCustomName(int n);
}
