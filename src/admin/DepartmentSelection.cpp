/*
 * Builds the department statement and reads and writes the quoted, comma-separated department list
 * of restriction 2.
 */
#include "admin/DepartmentSelection.h"

#include "db/SqlText.h"

namespace DepartmentSelection {

QString statement()
{
    return QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'gddept' order by F_ID");
}

bool isTicked(const QString& department, const QString& list)
{
    QString normalized = list;
    normalized.replace(QStringLiteral("，"), QStringLiteral(","));
    normalized = QLatin1Char(',') + normalized + QLatin1Char(',');
    QString quoteDoubled = department;
    quoteDoubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Tests the plain name, and the name with its quotes doubled, so either stored spelling counts
    // as ticked.
    return normalized.contains(department) || normalized.contains(quoteDoubled);
}

QString listOf(const QStringList& ticked)
{
    QStringList quoted;
    for (const QString& name : ticked)
        quoted << SqlText::quoted(name);
    return quoted.join(QLatin1Char(','));
}

}
