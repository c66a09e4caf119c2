/*
 * Compares an import mapping with a target table's real fields and builds a review DataSet from a
 * sheet, with one text column per distinct target field. The constructor fixes the field order and
 * picks the mapping row that speaks for each field. build checks every mapped row against the
 * sheet, fills the columns on two threads and collects conversion problems. problems re-checks a
 * review DataSet that is already built.
 */
#include "maintenance/ImportReview.h"

#include "maintenance/ImportValues.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <tuple>

ImportReview::ImportReview(QVector<ImportField> mapping, const QVector<Field>& targetFields) : m_mapping(std::move(mapping))
{
    // Mapping rows that name the same target field, ignoring case, share one review field,
    // numbered in order of first appearance; for example, rows "A", "a", "B" give fields 0, 0, 1.
    for (int row = 0; row < m_mapping.size(); ++row) {
        const QString& name = m_mapping[row].targetField;
        int field = -1;
        for (int f = 0; f < m_targets.size(); ++f) {
            if (m_targets[f].name.compare(name, Qt::CaseInsensitive) == 0)
                field = f;
        }
        if (field < 0) {
            field = static_cast<int>(m_targets.size());
            Field target{name, FieldType::Text, 0};
            bool known = false;
            // A name missing from targetFields stays a Text field of length 0 and is marked
            // unknown, and build rejects any mapping to it.
            for (const Field& candidate : targetFields) {
                if (candidate.name.compare(name, Qt::CaseInsensitive) == 0) {
                    target = candidate;
                    known = true;
                }
            }
            m_targets.push_back(target);
            m_known.push_back(known);
            m_lastRowOf.push_back(-1);
        }
        m_fieldOfRow.push_back(field);
        // The row that speaks for a field is the last mapped row naming it, or the first row when
        // none is mapped. For example, rows 0 unmapped, 1 mapped and 2 unmapped for one field give
        // row 1.
        if (m_mapping[row].isMapped() || m_lastRowOf[field] < 0)
            m_lastRowOf[field] = row;
    }
}

QVector<Field> ImportReview::reviewFields() const
{
    QVector<Field> fields;
    // Every review column is text whatever the target type, and convert turns a cell into the
    // target type when needed.
    for (const Field& target : m_targets)
        fields.push_back({target.name, FieldType::Text, 0});
    return fields;
}

bool ImportReview::convert(int field, const QString& text, QVariant* value, QString* reason) const
{
    return ImportValues::convert(m_targets[field], text, value, reason);
}

QString ImportReview::columnName(int field) const
{
    const ImportField& row = m_mapping[m_lastRowOf[field]];
    return row.isMapped() ? row.sheetColumn : row.caption;
}

QString ImportReview::caption(int field) const
{
    return m_mapping[m_lastRowOf[field]].caption;
}

namespace {

// Which review fields each of the two builders fills: the fields are
// independent columns of the review, so they are filled side by side.
std::array<QVector<int>, 2> fieldsPerBuilder(int fieldCount)
{
    // Fields alternate between the builders: with 5 fields, builder 0 gets 0, 2, 4 and builder 1
    // gets 1, 3.
    std::array<QVector<int>, 2> halves;
    for (int f = 0; f < fieldCount; ++f)
        halves[static_cast<size_t>(f % 2)].push_back(f);
    return halves;
}

}

void ImportReview::buildField(const DataSet& sheet, int column, int field, DataSet& rows, QVector<Problem>& problems, int row) const
{
    // A field without a sheet column is null in every row, and problems skips null cells.
    if (column < 0) {
        rows.addNull(field);
        return;
    }
    QString reason;
    QByteArrayView read;
    // A text-typed field keeps the sheet's stored bytes as they are. textFits only records a
    // reason; the bytes are stored even when they do not fit.
    if (ImportValues::takesText(m_targets[field]) && sheet.storedText(row, column, &read)) {
        ImportValues::textFits(m_targets[field], read, &reason);
        // An empty view is stored from a literal "" so no null data pointer is passed.
        rows.addBytes(field, read.isEmpty() ? "" : read.data(), static_cast<size_t>(read.size()));
    } else {
        QByteArray shown = sheet.bytes(row, column);
        QVariant value;
        // Other fields are converted. On success the cell shows the target's display form of the
        // value; on failure it keeps the raw bytes, and the reason becomes a problem.
        if (convert(field, QString::fromUtf8(shown), &value, &reason))
            shown = ImportValues::shownText(m_targets[field], value).toUtf8();
        rows.addBytes(field, shown.constData(), static_cast<size_t>(shown.size()));
    }
    if (!reason.isEmpty())
        problems.push_back({row, field, reason});
}

ImportReview::BuildResult ImportReview::build(const DataSet& sheet, DataSet& rows, const RowProgress& progress) const
{
    BuildResult result;
    rows.beginLoad(reviewFields());
    QVector<int> columnOf(m_targets.size(), -1);
    bool anyMapped = false;
    for (int row = 0; row < m_mapping.size(); ++row) {
        const ImportField& mapping = m_mapping[row];
        if (!mapping.isMapped())
            continue;
        const int field = m_fieldOfRow[row];
        // A sheet column name that matches only after trimming is also accepted.
        int column = sheet.fieldIndex(mapping.sheetColumn);
        if (column < 0)
            column = sheet.fieldIndex(mapping.sheetColumn.trimmed());
        // The first mapped row whose target is unknown or whose column is missing ends the load
        // with no rows and BadMapping naming that sheet column.
        if (!m_known[field] || column < 0) {
            rows.endLoad();
            return {Built::BadMapping, mapping.sheetColumn, {}};
        }
        columnOf[field] = column;
        anyMapped = true;
    }
    // When nothing is mapped, no rows are built at all.
    const int total = anyMapped ? sheet.recordCount() : 0;
    const std::array<QVector<int>, 2> fields = fieldsPerBuilder(static_cast<int>(m_targets.size()));
    std::array<QVector<Problem>, 2> problems;
    std::atomic<bool> stopped = false;
    // Each builder fills its own fields (columns of rows) for every row; only
    // the first reports progress, as the rows of its own fields.
    const auto fill = [&](size_t builder) {
        const QVector<int>& own = fields[builder];
        const qint64 cells = qint64(own.size()) * total;
        qint64 done = 0;
        for (const int field : own) {
            for (int r = 0; r < total; ++r) {
                buildField(sheet, columnOf[field], field, rows, problems[builder], r);
                // The stop flag and the callback are checked only every 256 cells.
                if (++done % 256 != 0)
                    continue;
                if (stopped)
                    return;
                // Builder 0's cell count is scaled to rows. For example, with 3 own fields and
                // 1000 rows, 1536 cells done reports 512 of 1000. A false return sets stopped,
                // which builder 1 notices at its next check.
                if (builder == 0 && progress && !progress(done * total / cells, total)) {
                    stopped = true;
                    return;
                }
            }
        }
    };
    // Builder 1 runs on its own thread while this thread runs builder 0; get waits for it and
    // rethrows anything it threw.
    std::future<void> second = std::async(std::launch::async, fill, size_t(1));
    fill(0);
    second.get();
    rows.endLoad();
    // A stopped build discards every loaded row.
    if (stopped) {
        rows.clear();
        return {Built::Stopped, {}, {}};
    }
    // Problems are sorted by row, then field, so they read in sheet order whichever builder found
    // them.
    result.problems = problems[0] + problems[1];
    std::sort(result.problems.begin(), result.problems.end(),
              [](const Problem& a, const Problem& b) { return std::tie(a.row, a.field) < std::tie(b.row, b.field); });
    // The final progress call reports completion, and its return value is ignored.
    if (progress)
        progress(total, total);
    return result;
}

QVector<ImportReview::Problem> ImportReview::problems(const DataSet& rows) const
{
    QVector<Problem> found;
    // Unlike build, every non-null cell, text fields included, goes through convert; the fit check
    // of build is not repeated.
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int f = 0; f < m_targets.size(); ++f) {
            if (rows.isNull(r, f))
                continue;
            QVariant value;
            QString reason;
            if (!convert(f, rows.text(r, f), &value, &reason))
                found.push_back({r, f, reason});
        }
    }
    return found;
}
