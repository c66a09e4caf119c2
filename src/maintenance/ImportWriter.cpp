#include "maintenance/ImportWriter.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QStringList>

namespace ImportWriter {

QString removeEmptyStatement()
{
    return QStringLiteral("delete from t_Files where (F_ID > :last) and ((F_code = '')or(F_code is null)) "
                          "and ((F_name = '')or(F_name is null)) ");
}

QString groupKeyStatement()
{
    return QStringLiteral("update t_Files set F_mainID = F_ID where (F_ID > :last) and ((F_mainID = 0)or(F_mainID is null)) ");
}

namespace {

// The review fields that hold a value in some row: the others are left to
// the table's defaults.
QVector<int> writtenFields(const ImportReview& review, const DataSet& rows)
{
    QVector<int> fields;
    for (int f = 0; f < review.fieldCount(); ++f) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (!rows.isNull(r, f)) {
                fields << f;
                break;
            }
        }
    }
    return fields;
}

QString insertStatement(const QString& table, const ImportReview& review, const QVector<int>& fields)
{
    QStringList names, values;
    for (int i = 0; i < fields.size(); ++i) {
        names << review.target(fields[i]).name;
        values << QStringLiteral(":v%1").arg(i);
    }
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") values (")
        + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

}

Outcome write(Connection& connection, const QString& table, const ImportReview& review, const DataSet& rows,
              const RowProgress& progress)
{
    const QVector<int> fields = writtenFields(review, rows);
    const int total = fields.isEmpty() ? 0 : rows.recordCount();
    try {
        Transaction transaction(connection);
        const qint64 last = connection.scalar(QStringLiteral("select max(F_ID) from ") + table).toLongLong();
        if (total > 0) {
            PreparedStatement insert = connection.prepare(insertStatement(table, review, fields));
            for (int r = 0; r < total; ++r) {
                for (int i = 0; i < fields.size(); ++i) {
                    QVariant value;
                    QString reason;
                    if (!review.convert(fields[i], rows.text(r, fields[i]), &value, &reason))
                        return {Result::BadValue, 0, {r, fields[i], reason}, {}};
                    insert.bind(i, value);
                }
                insert.execute();
                if (progress && (r + 1) % 256 == 0 && !progress(r + 1, total))
                    return {Result::Cancelled, 0, {}, {}};
            }
        }
        int removed = 0;
        if (table.compare(QLatin1String("t_Files"), Qt::CaseInsensitive) == 0) {
            const Params since{{QStringLiteral("last"), last}};
            removed = connection.execute(removeEmptyStatement(), since);
            connection.execute(groupKeyStatement(), since);
        }
        transaction.commit();
        if (progress)
            progress(total, total);
        return {Result::Written, total - removed, {}, {}};
    } catch (const DbError& error) {
        Outcome failed{Result::Failed, 0, {}, error.message()};
        failed.busy = error.isBusy();
        return failed;
    }
}

}
