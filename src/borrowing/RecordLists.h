#pragma once

#include "db/GridColumn.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct Session;

// What the operator chose in a records window: the entry dates, the query
// type with its content, and a value of the value list.
struct RecordListFilter {
    std::optional<QDate> from;      // entered on this day or later
    std::optional<QDate> to;        // entered on this day or earlier
    int queryType = -1;             // position in "查询类型"; -1 while none is chosen
    QString content;                // "查询内容" as typed; blanks around it do not count
    int listType = 0;               // position in the value list's type drop-down
    std::optional<QString> value;   // the chosen value; none while "全部" is selected
};

// One type of a records window's value list.
struct RecordListType {
    QString caption;   // the drop-down entry, also the list's title
    QString codedList; // the t_code entries (F_type) that fill it
    QString column;    // the column a chosen value narrows ("c.F_CFaddress")

    // "select F_name from t_code where (F_name <> '') and F_type = '…' order by F_ID"
    QString statement() const;
};

// A window listing detail records of all archives (borrowings, attachments)
// with the columns of the archive each belongs to: t_Files joined as c, the
// records as their alias. Its statement: "(1=1)", the department
// restriction, the entry dates, the query type's condition (also for an
// empty content, which then keeps the rows whose column is not null), the
// chosen value, the entry order. Typed values go through SqlText.
class RecordListKind {
public:
    struct QueryType {
        QString caption; // in the drop-down
        QString column;  // the column searched
    };

    RecordListKind(QString table, QString alias, QString columns, QVector<QueryType> queryTypes,
                   QVector<RecordListType> listTypes, QVector<GridColumn> designedColumns);

    const QString& table() const { return m_table; }
    const QVector<QueryType>& queryTypes() const { return m_queryTypes; }
    QStringList queryCaptions() const;
    const QVector<RecordListType>& listTypes() const { return m_listTypes; }
    const QVector<GridColumn>& designedColumns() const { return m_designed; }
    // How the statement names the records' key ("jy.F_ID").
    QString keyExpression() const { return m_alias + QStringLiteral(".F_ID"); }

    QString statement(const RecordListFilter& filter, const Session& session) const;

private:
    QString m_table;
    QString m_alias;
    QString m_columns;
    QVector<QueryType> m_queryTypes;
    QVector<RecordListType> m_listTypes;
    QVector<GridColumn> m_designed;
};

namespace RecordLists {

// t_JYrec as jy: the borrowing records window.
const RecordListKind& borrowings();
inline const QString kBorrowingLayout = QStringLiteral("JYJLman");
inline const QString kBorrowingTemplate = QStringLiteral("frDAJYman");

// t_FJrec as fj: the attachment records window. The stored files stay in
// the database until one is opened or saved: the list reads every column but
// the content.
const RecordListKind& attachments();
inline const QString kAttachmentLayout = QStringLiteral("DAFJman");
inline const QString kAttachmentTemplate = QStringLiteral("frDAFJman");

}
