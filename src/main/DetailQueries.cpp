/*
 * Keeps one Query per detail kind, each built from the kKinds row at index kind−1. open binds the
 * current archive's group key to ":F_mainID". follow stores a new archive and reruns only the
 * queries already open.
 */
#include "main/DetailQueries.h"

#include "db/DataModule.h"

namespace {

struct KindRow {
    const char* table;
    const char* columns;
};

// The rows follow DetailKind 1 to 4, so kind 1 (borrowings) is index 0. Attachments name their
// columns so that F_fileOLE is not read.
constexpr KindRow kKinds[DetailKind::Count] = {
    {"t_JYrec", "*"},
    {"t_TPrec", "*"},
    {"t_FJrec", "F_ID,F_mainID,F_fileName,F_filePos,F_fileExt,F_memo1,F_empName,F_editDate"},
    {"t_TXrec", "*"},
};

const KindRow& row(int kind)
{
    // The assertion checks the kind only in debug builds.
    Q_ASSERT(DetailKind::isValid(kind));
    return kKinds[kind - 1];
}

}

DetailQueries::DetailQueries(TdmData& data) : m_data(data)
{
    for (auto& query : m_rows)
        query = std::make_unique<Query>(data.connection());
}

QString DetailQueries::statement(int kind)
{
    return QStringLiteral("select ") + QLatin1String(row(kind).columns) + QStringLiteral(" from ")
        + QLatin1String(row(kind).table) + QStringLiteral(" where F_mainID = :F_mainID");
}

QString DetailQueries::table(int kind)
{
    return QLatin1String(row(kind).table);
}

Query& DetailQueries::rows(int kind)
{
    // Called only for its check of the kind.
    row(kind);
    return *m_rows[kind - 1];
}

const Query& DetailQueries::rows(int kind) const
{
    row(kind);
    return *m_rows[kind - 1];
}

void DetailQueries::open(int kind)
{
    // Without a current archive the key is null, which no row carries.
    const QVariant groupKey = m_archive.isValid() ? QVariant(m_archive.groupKey) : QVariant();
    // The key is bound as a named parameter, not pasted into the statement.
    m_data.open(statement(kind), rows(kind), {{QStringLiteral("F_mainID"), groupKey}});
}

void DetailQueries::openAll()
{
    // The loop includes the images, so all four kinds are opened.
    for (int kind = DetailKind::Borrowings; kind <= DetailKind::Reminders; ++kind) {
        if (!isOpen(kind))
            open(kind);
    }
}

void DetailQueries::follow(const ArchiveKey& archive)
{
    // The archive is stored first, so each open below binds the new key. Closed queries stay
    // closed.
    m_archive = archive;
    for (int kind = DetailKind::Borrowings; kind <= DetailKind::Reminders; ++kind) {
        if (isOpen(kind))
            open(kind);
    }
}

bool DetailQueries::writeRemarks(int kind, qint64 id, const QString& text)
{
    // The table name comes from the fixed kKinds table, and both values are bound as parameters.
    return m_data.execute(QStringLiteral("update ") + table(kind) + QStringLiteral(" set F_memo1 = :memo1 where F_ID = :ID"),
                          {{QStringLiteral("memo1"), text}, {QStringLiteral("ID"), id}});
}
