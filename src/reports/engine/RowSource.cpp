/*
 * Default field lookup and value-to-text conversion for row sources; names match
 * case-insensitively, and the first match in field order wins.
 */
#include "reports/engine/RowSource.h"

int RowSource::fieldIndex(const QString& name) const
{
    for (int field = 0; field < fieldCount(); ++field) {
        if (fieldName(field).compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return -1;
}

QString RowSource::text(int row, int field) const
{
    const QVariant v = value(row, field);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: {
        const double d = v.toDouble();
        // A whole double prints as an integer, so 3.0 gives "3" and 2.5 gives "2.5".
        return d == qint64(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray:
        return {};
    default:
        return v.toString();
    }
}
