/*
 * Reads the cfg_import rows that are enabled for one table and turns each row into an ImportField.
 * statement quotes the table name through SqlText, and load looks up the three columns by name
 * once before copying them from every row.
 */
#include "maintenance/ImportMapping.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/SqlText.h"

namespace ImportMapping {

QString statement(const QString& table)
{
    return QStringLiteral("select * from cfg_import where (F_tablename = ") + SqlText::quoted(table)
        + QStringLiteral(")and(F_iFlag = 1) ");
}

QVector<ImportField> load(Connection& connection, const QString& table)
{
    DataSet rows;
    connection.load(statement(table), rows);
    const int target = rows.fieldIndex(QStringLiteral("S_Field"));
    const int caption = rows.fieldIndex(QStringLiteral("F_FieldName"));
    const int column = rows.fieldIndex(QStringLiteral("F_Field"));
    QVector<ImportField> fields;
    for (int row = 0; row < rows.recordCount(); ++row)
        fields.push_back({rows.text(row, target), rows.text(row, caption), rows.text(row, column)});
    return fields;
}

}
