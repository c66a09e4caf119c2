/*
 * Reads fields and rows straight through a RowSet pointer that may be null. A null set, or a set
 * without fields, counts as a source with no rows.
 */
#include "reports/DataSetRowSource.h"

#include "db/RowSet.h"

int DataSetRowSource::fieldCount() const
{
    return m_rows ? m_rows->fieldCount() : 0;
}

QString DataSetRowSource::fieldName(int field) const
{
    return m_rows->field(field).name;
}

int DataSetRowSource::fieldIndex(const QString& name) const
{
    return m_rows ? m_rows->fieldIndex(name) : -1;
}

int DataSetRowSource::rowCount() const
{
    return m_rows && m_rows->fieldCount() > 0 ? m_rows->recordCount() : 0;
}

QVariant DataSetRowSource::value(int row, int field) const
{
    return m_rows->value(row, field);
}

QString DataSetRowSource::text(int row, int field) const
{
    return m_rows->text(row, field);
}

int DataSetRowSource::currentRow() const
{
    // A set that has rows but a negative current row reports row 0; with no rows, the result is
    // -1.
    return m_rows && rowCount() > 0 ? std::max(0, m_rows->currentRow()) : -1;
}
