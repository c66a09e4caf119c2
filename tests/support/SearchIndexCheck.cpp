/*
 * Gives the search tests their reference: likeIds runs a plain like query over t_Files, built with
 * the program's quoting helpers, and problems checks the database and compares each index table
 * with t_Files row by row. removeIndex changes the database inside a transaction.
 */
#include "support/SearchIndexCheck.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/SqlText.h"

#include <QStringList>

namespace SearchIndexCheck {

std::vector<qint64> likeIds(Connection& connection, ArchiveTextColumn column, const QString& value)
{
    DataSet rows;
    // Ordered by F_ID so the list compares directly with other id lists.
    connection.load(QStringLiteral("select F_ID from t_Files where (1=1) and ")
                        + QString::fromLatin1(ArchiveSearchIndex::columnOf(column)) + QStringLiteral(" like ")
                        + SqlText::containsPattern(value) + SqlText::likeEscape() + QStringLiteral(" order by F_ID"),
                    rows);
    std::vector<qint64> ids;
    for (int r = 0; r < rows.recordCount(); ++r)
        ids.push_back(rows.intValue(r, 0));
    return ids;
}

std::string problems(Connection& connection)
{
    QStringList found;
    const QString integrity = connection.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok"))
        found << QStringLiteral("integrity_check: ") + integrity;
    // Without a current index the per-column checks are skipped; only this and any integrity
    // result are reported.
    if (!ArchiveSearchIndex::isCurrent(connection))
        return (found << QStringLiteral("the index is not current")).join(QStringLiteral("; ")).toStdString();
    for (const ArchiveTextColumn column : kColumns) {
        const QString table = QString::fromLatin1(ArchiveSearchIndex::tableOf(column));
        const QString value = QStringLiteral("f.") + QString::fromLatin1(ArchiveSearchIndex::columnOf(column));
        try {
            // Each index table checks itself through the integrity-check insert; a DbError is
            // recorded and the counts below still run.
            connection.execute(QStringLiteral("insert into %1 (%1) values ('integrity-check')").arg(table));
        } catch (const DbError& error) {
            found << table + QStringLiteral(": ") + error.message();
        }
        // Counts archives with a text value whose index row is absent or differs from the
        // lowercased value followed by two char(1) characters; non-text values need no row.
        const int missing = connection
                                .scalar(QStringLiteral("select count(*) from t_Files f left join %1 x on x.rowid = f.F_ID "
                                                       "where typeof(%2) = 'text' and (x.F_text is null or "
                                                       "x.F_text <> lower(substr(%2, 1)) || char(1, 1))")
                                            .arg(table, value))
                                .toInt();
        // Counts index rows with no archive behind them or whose archive value is not text.
        const int extra = connection
                              .scalar(QStringLiteral("select count(*) from %1 x left join t_Files f on f.F_ID = x.rowid "
                                                     "where f.F_ID is null or typeof(%2) <> 'text'")
                                          .arg(table, value))
                              .toInt();
        if (missing || extra)
            found << QStringLiteral("%1: %2 archives missing or different, %3 rows too many").arg(table).arg(missing).arg(extra);
    }
    return found.join(QStringLiteral("; ")).toStdString();
}

void removeIndex(Connection& connection)
{
    Transaction transaction(connection);
    ArchiveSearchIndex::remove(connection);
    transaction.commit();
}

}
