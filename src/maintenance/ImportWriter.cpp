#include "maintenance/ImportWriter.h"

#include "db/ArchiveSearchIndex.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "maintenance/ImportValues.h"

#include <QStringList>

#include <optional>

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

QString mendGroupKeysStatement()
{
    return QStringLiteral("update t_Files set F_mainID = F_ID where (F_ID > :last) and (F_mainID <> F_ID) ");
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

// The insert of the review fields, and of the group key when keyed.
QString insertStatement(const QString& table, const ImportReview& review, const QVector<int>& fields, bool keyed)
{
    QStringList names, values;
    for (int i = 0; i < fields.size(); ++i) {
        names << review.target(fields[i]).name;
        values << QStringLiteral(":v%1").arg(i);
    }
    if (keyed) {
        names << QStringLiteral("F_mainID");
        values << QStringLiteral(":mainID");
    }
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") values (")
        + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool isArchiveTable(const QString& table)
{
    return table.compare(QLatin1String("t_Files"), Qt::CaseInsensitive) == 0;
}

// The written field of that name (its index in fields), -1 when not written.
int writtenIndex(const ImportReview& review, const QVector<int>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i) {
        if (review.target(fields[i]).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Binds the values of one review row; false (with the problem) when one
// does not fit its field. emptyTexts tells which written fields got an
// empty text.
bool bindRow(PreparedStatement& insert, const ImportReview& review, const DataSet& rows, int row, const QVector<int>& fields,
             QVector<bool>& emptyTexts, ImportReview::Problem* problem)
{
    for (int i = 0; i < fields.size(); ++i) {
        const int field = fields[i];
        QString reason;
        if (ImportValues::takesText(review.target(field))) {
            QByteArrayView stored;
            const bool asLoaded = rows.storedText(row, field, &stored);
            const QByteArray changed = asLoaded ? QByteArray() : rows.bytes(row, field);
            const QByteArrayView text = asLoaded ? stored : QByteArrayView(changed);
            if (!ImportValues::textFits(review.target(field), text, &reason)) {
                *problem = {row, field, reason};
                return false;
            }
            insert.bindText(i, text, asLoaded);
            emptyTexts[i] = text.isEmpty();
            continue;
        }
        QVariant value;
        if (!review.convert(field, rows.text(row, field), &value, &reason)) {
            *problem = {row, field, reason};
            return false;
        }
        insert.bind(i, value);
    }
    return true;
}

}

Outcome write(Connection& connection, const QString& table, const ImportReview& review, const DataSet& rows,
              const RowProgress& progress)
{
    const QVector<int> fields = writtenFields(review, rows);
    const int total = fields.isEmpty() ? 0 : rows.recordCount();
    const bool archives = isArchiveTable(table);
    const int code = writtenIndex(review, fields, QStringLiteral("F_code"));
    const int name = writtenIndex(review, fields, QStringLiteral("F_name"));
    // New archives are numbered on from the highest F_ID, as a rule: each is
    // given that number as its group key at once, which saves writing every
    // row twice; the group key statement mends them when the numbers differ.
    const bool keyed = archives && writtenIndex(review, fields, QStringLiteral("F_mainID")) < 0;
    try {
        Transaction transaction(connection);
        const QString highest = QStringLiteral("select max(F_ID) from ") + table;
        const qint64 last = connection.scalar(highest).toLongLong();
        bool withoutCodeAndName = code < 0 || name < 0;
        std::optional<ArchiveSearchIndex::BulkInsert> indexing;
        if (archives && total > 0)
            indexing.emplace(connection);
        if (total > 0) {
            PreparedStatement insert = connection.prepare(insertStatement(table, review, fields, keyed));
            const int groupKey = keyed ? insert.indexOf(QStringLiteral("mainID")) : -1;
            QVector<bool> emptyTexts(fields.size(), false);
            for (int r = 0; r < total; ++r) {
                if (keyed)
                    insert.bind(groupKey, last + 1 + r);
                ImportReview::Problem problem;
                if (!bindRow(insert, review, rows, r, fields, emptyTexts, &problem))
                    return {Result::BadValue, 0, problem, {}};
                insert.execute();
                if (!withoutCodeAndName)
                    withoutCodeAndName = emptyTexts[code] && emptyTexts[name];
                if (progress && (r + 1) % 256 == 0 && !progress(r + 1, total))
                    return {Result::Cancelled, 0, {}, {}};
            }
        }
        int removed = 0;
        if (archives) {
            const Params since{{QStringLiteral("last"), last}};
            // Numbered as guessed exactly when the highest number is the last guess.
            const bool numberedAsGuessed = keyed && connection.scalar(highest).toLongLong() == last + total;
            if (withoutCodeAndName)
                removed = connection.execute(removeEmptyStatement(), since);
            if (keyed && !numberedAsGuessed)
                connection.execute(mendGroupKeysStatement(), since);
            else if (!keyed)
                connection.execute(groupKeyStatement(), since);
            if (indexing)
                indexing->finish(last);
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
