#include "maintenance/ImportReview.h"

#include "maintenance/ImportValues.h"

ImportReview::ImportReview(QVector<ImportField> mapping, const QVector<Field>& targetFields) : m_mapping(std::move(mapping))
{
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
        if (m_mapping[row].isMapped() || m_lastRowOf[field] < 0)
            m_lastRowOf[field] = row;
    }
}

QVector<Field> ImportReview::reviewFields() const
{
    QVector<Field> fields;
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
        int column = sheet.fieldIndex(mapping.sheetColumn);
        if (column < 0)
            column = sheet.fieldIndex(mapping.sheetColumn.trimmed());
        if (!m_known[field] || column < 0) {
            rows.endLoad();
            return {Built::BadMapping, mapping.sheetColumn, {}};
        }
        columnOf[field] = column;
        anyMapped = true;
    }
    const int total = anyMapped ? sheet.recordCount() : 0;
    for (int r = 0; r < total; ++r) {
        for (int f = 0; f < m_targets.size(); ++f) {
            if (columnOf[f] < 0) {
                rows.addNull(f);
                continue;
            }
            QString reason;
            QByteArrayView read;
            if (ImportValues::takesText(m_targets[f]) && sheet.storedText(r, columnOf[f], &read)) {
                ImportValues::textFits(m_targets[f], read, &reason);
                rows.addBytes(f, read.isEmpty() ? "" : read.data(), static_cast<size_t>(read.size()));
                if (!reason.isEmpty())
                    result.problems.push_back({r, f, reason});
                continue;
            }
            QByteArray shown = sheet.bytes(r, columnOf[f]);
            QVariant value;
            if (convert(f, QString::fromUtf8(shown), &value, &reason))
                shown = ImportValues::shownText(m_targets[f], value).toUtf8();
            if (!reason.isEmpty())
                result.problems.push_back({r, f, reason});
            rows.addBytes(f, shown.constData(), static_cast<size_t>(shown.size()));
        }
        if (progress && (r + 1) % 256 == 0 && !progress(r + 1, total)) {
            rows.endLoad();
            rows.clear();
            return {Built::Stopped, {}, {}};
        }
    }
    rows.endLoad();
    if (progress)
        progress(total, total);
    return result;
}

QVector<ImportReview::Problem> ImportReview::problems(const DataSet& rows) const
{
    QVector<Problem> found;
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
