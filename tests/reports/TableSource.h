/*
 * Serves an in-memory table of field names and QVariant rows to the report engine, with a current
 * row that the test can set; currentRow gives -1 when there are no rows, whatever was set.
 */
#pragma once

#include "reports/engine/RowSource.h"

#include <QStringList>
#include <QVector>

// A small table of values for report tests.
class TableSource : public RowSource {
public:
    TableSource(QStringList fields, QVector<QVariantList> rows = {}) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    void add(const QVariantList& row) { m_rows << row; }
    void setCurrentRow(int row) { m_current = row; }

    int fieldCount() const override { return m_fields.size(); }
    QString fieldName(int field) const override { return m_fields[field]; }
    int rowCount() const override { return m_rows.size(); }
    // QVariantList::value returns an invalid QVariant past the end of a row, so a short row reads
    // as empty instead of failing.
    QVariant value(int row, int field) const override { return m_rows[row].value(field); }
    int currentRow() const override { return m_rows.isEmpty() ? -1 : m_current; }

private:
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    int m_current = 0;
};
