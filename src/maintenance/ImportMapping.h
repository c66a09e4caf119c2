#pragma once

#include <QString>
#include <QVector>

class Connection;

// One importable field of a table, as cfg_import offers it.
struct ImportField {
    QString targetField; // S_Field: the field of the table
    QString caption;     // F_FieldName: how the operator knows the field
    QString sheetColumn; // F_Field: the sheet column it is read from; blank: not imported

    bool isMapped() const { return !sheetColumn.trimmed().isEmpty(); }
};

namespace ImportMapping {

// "select * from cfg_import where (F_tablename = 't_Files')and(F_iFlag = 1) "
QString statement(const QString& table);

// The importable fields of the table, in the order the engine returns them,
// each with its proposed sheet column. Throws DbError.
QVector<ImportField> load(Connection& connection, const QString& table);

}
