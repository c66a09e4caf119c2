#pragma once

#include "db/DataSet.h"
#include "maintenance/ImportMapping.h"
#include "maintenance/Workbook.h"

#include <QString>
#include <QVector>

// The rows an import writes, built from a sheet through the mapping and held
// in memory until the operator finishes: one text field per target field
// of the mapping, in mapping order (a field mapped twice is one field, the
// later mapping row filling it). Values are shown as their fields take them
// (numbers in their shortest form, dates as "yyyy-MM-dd"); a value that does
// not fit its field is kept as read and counted as a problem.
class ImportReview {
public:
    // targetFields: the fields of the target table (its empty result).
    ImportReview(QVector<ImportField> mapping, const QVector<Field>& targetFields);

    struct Problem {
        int row = -1;   // position in the review rows
        int field = -1; // review field
        QString reason;
    };

    enum class Built { Complete, Stopped, BadMapping };
    struct BuildResult {
        Built result = Built::Complete;
        QString badColumn;          // BadMapping: the sheet column (F_Field) of the mapping row at fault
        QVector<Problem> problems;  // Complete: the values that do not fit, by row then field
    };

    // The review's fields, without rows.
    QVector<Field> reviewFields() const;
    // Builds one review row per sheet row when at least one field is mapped
    // (none otherwise) into rows, which is emptied first. A mapping row whose
    // field the table lacks, or whose column the sheet lacks, stops it
    // before any row is built.
    BuildResult build(const DataSet& sheet, DataSet& rows, const RowProgress& progress) const;

    // The target table's field behind a review field.
    const Field& target(int field) const { return m_targets[field]; }
    int fieldCount() const { return static_cast<int>(m_targets.size()); }
    // Whether a review value fits its field; the value the field takes.
    bool convert(int field, const QString& text, QVariant* value, QString* reason) const;
    // Every value of the rows that does not fit its field, by row then field.
    QVector<Problem> problems(const DataSet& rows) const;
    // How messages name a review field: the sheet column it is read from,
    // or its caption when it is not read from the sheet.
    QString columnName(int field) const;
    QString caption(int field) const;
    // The review field of a mapping row.
    int fieldOf(int mappingRow) const { return m_fieldOfRow[mappingRow]; }

private:
    // Fills the field of one review row from the sheet's column (-1: not read).
    void buildField(const DataSet& sheet, int column, int field, DataSet& rows, QVector<Problem>& problems, int row) const;

    QVector<ImportField> m_mapping;
    QVector<Field> m_targets;     // per review field, named as the table names it
    QVector<bool> m_known;        // per review field: the table has it
    QVector<int> m_fieldOfRow;    // per mapping row
    QVector<int> m_lastRowOf;     // per review field: the last mapping row filling it
};
