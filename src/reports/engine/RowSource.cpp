#include "reports/engine/RowSource.h"

int RowSource::fieldIndex(const QString& name) const
{
    for (int field = 0; field < fieldCount(); ++field) {
        if (fieldName(field).compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return -1;
}
