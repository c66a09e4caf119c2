/*
 * Implements RowSet's name-based and current-row helpers on top of the virtual per-position
 * accessors. Each lookup by name goes through the case-insensitive fieldIndex, and an unknown name
 * or having no current row gives a null QVariant or an empty string, not an error.
 */
#include "db/RowSet.h"

int RowSet::fieldIndex(const QString& name) const
{
    const QVector<Field>& all = fields();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSet::value(int row, const QString& fieldName) const
{
    const int column = fieldIndex(fieldName);
    return column < 0 ? QVariant() : value(row, column);
}

bool RowSet::setCurrentRow(int row)
{
    if (row < 0 || row >= recordCount())
        return false;
    // Moving to the row that is already current emits nothing, so listeners are not notified
    // twice.
    if (row != m_current) {
        m_current = row;
        Q_EMIT currentRowChanged(row);
    }
    return true;
}

QVariant RowSet::fieldValue(const QString& fieldName) const
{
    return m_current < 0 ? QVariant() : value(m_current, fieldName);
}

QString RowSet::fieldText(const QString& fieldName) const
{
    const int column = fieldIndex(fieldName);
    return (m_current < 0 || column < 0) ? QString() : text(m_current, column);
}
