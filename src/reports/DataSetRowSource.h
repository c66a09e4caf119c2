#pragma once

#include "reports/engine/RowSource.h"

class RowSet;

// A data set as a report source or export input: values are read from the
// data set when asked for, in its present order, nothing is copied. A data
// set that is not open (no fields) reads as a source without rows.
class DataSetRowSource : public RowSource {
public:
    explicit DataSetRowSource(const RowSet* rows = nullptr) : m_rows(rows) {}
    void setDataSet(const RowSet* rows) { m_rows = rows; }
    const RowSet* dataSet() const { return m_rows; }

    int fieldCount() const override;
    QString fieldName(int field) const override;
    int fieldIndex(const QString& name) const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    QString text(int row, int field) const override;
    int currentRow() const override;

private:
    const RowSet* m_rows;
};
