/*
 * Finds the keys of the archive list as an ordered list. filterSet turns each filter into a bit
 * set, one bit per archive id, and intersects them. order reads every archive's id in the sort
 * order, and find keeps the ids whose bit is set. Orders and non-search sets are cached in hashes
 * that forgetIfChanged empties whenever SQLite's data_version moves. find and hasOrder both call
 * forgetIfChanged first, before the caches are read.
 */
#include "main/ArchiveListKeys.h"

#include "archive/ArchiveFilterSets.h"
#include "db/ArchiveSearch.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/RawStatement.h"
#include "db/RecordTable.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// At most two sort orders and eight filter sets are kept at once.
constexpr int kOrdersKept = 2;
constexpr int kSetsKept = 8;

// Maps the search field to a column of the search index. None yields no search at all.
std::optional<ArchiveTextColumn> textColumn(SearchField field)
{
    switch (field) {
    case SearchField::Code: return ArchiveTextColumn::Code;
    case SearchField::Name: return ArchiveTextColumn::Name;
    case SearchField::Remarks: return ArchiveTextColumn::Remarks;
    case SearchField::None: break;
    }
    return std::nullopt;
}

qint64 dataVersion(Connection& connection)
{
    RawStatement version(sqliteHandleOf(connection), "PRAGMA data_version");
    return version.step() ? version.integer(0) : -1;
}

// The vector is sized from the last id, so the ids are expected in ascending order. Example: for
// ids {3, 70}, there are 70/64+1 = 2 words; bit 3 of word 0 and bit 6 of word 1 are set.
std::vector<uint64_t> bitsOf(const std::vector<qint64>& ids)
{
    std::vector<uint64_t> bits(ids.empty() ? 0 : static_cast<size_t>(ids.back() / 64 + 1), 0);
    for (const qint64 id : ids)
        bits[static_cast<size_t>(id / 64)] |= uint64_t(1) << (id % 64);
    return bits;
}

// Drops entries until only count remain, never the one just added. QHash iteration order is
// arbitrary, so which older entry goes is not by age.
template <typename Map>
void keepAtMost(Map& map, int count, const QString& newest)
{
    while (map.size() > count) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            if (it.key() != newest) {
                map.erase(it);
                break;
            }
        }
    }
}

}

QString ArchiveListKeys::orderStatement(const QString& sortKeys)
{
    // Each key must be a plain identifier with an optional ASC or DESC, and must be a column of
    // the archives table. Anything else refuses the whole text, so only known column names reach
    // the statement.
    static const QRegularExpression kKey(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList keys;
    for (const QString& key : sortKeys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = kKey.match(key.trimmed());
        if (!match.hasMatch() || !RecordTables::archives().column(match.captured(1)))
            return {};
        // Example: "f_name desc," becomes "select F_ID from t_Files order by f_name
        // DESC,F_code,F_ID". An empty sortKeys becomes "order by F_code,F_ID".
        keys << match.captured(1) + (match.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                                         ? QStringLiteral(" DESC")
                                         : QStringLiteral(" ASC"));
    }
    // F_code and then F_ID break ties, so equal sort values always come out in the same order.
    keys << QStringLiteral("F_code") << QStringLiteral("F_ID");
    return QStringLiteral("select F_ID from t_Files order by ") + keys.join(QLatin1Char(','));
}

size_t ArchiveListKeys::memoryBytes() const
{
    size_t bytes = 0;
    for (const Keys& order : m_orders)
        bytes += order.capacity() * sizeof(quint32);
    for (const Bits& set : m_sets)
        bytes += set.capacity() * sizeof(uint64_t);
    return bytes;
}

// The caches start empty with version -1, so the first call only records the version.
void ArchiveListKeys::forgetIfChanged(Connection& connection)
{
    const qint64 version = dataVersion(connection);
    if (version != m_dataVersion) {
        m_orders.clear();
        m_sets.clear();
        m_dataVersion = version;
    }
}

bool ArchiveListKeys::hasOrder(Connection& connection, const QString& sortKeys)
{
    forgetIfChanged(connection);
    return m_orders.contains(sortKeys);
}

const ArchiveListKeys::Keys& ArchiveListKeys::order(Connection& connection, const QString& sortKeys, const CancelFlag* cancel)
{
    // order does not check the data version itself. find and hasOrder do that before it is called.
    if (!m_orders.contains(sortKeys)) {
        const QString statement = orderStatement(sortKeys);
        if (statement.isEmpty())
            throw DbError(QStringLiteral("排序字段不是档案的列：") + sortKeys);
        // A cancel is honoured before the full key read, which is the costly step.
        throwIfCancelled(cancel);
        m_orders.insert(sortKeys, connection.keys(statement));
        keepAtMost(m_orders, kOrdersKept, sortKeys);
    }
    return m_orders[sortKeys];
}

// The name includes the filter's text, so another class path or item value is a separate entry.
// Sets are computed only on a miss.
const ArchiveListKeys::Bits& ArchiveListKeys::cachedSet(const QString& name, const std::function<Ids()>& compute)
{
    if (!m_sets.contains(name)) {
        m_sets.insert(name, bitsOf(compute()));
        keepAtMost(m_sets, kSetsKept, name);
    }
    return m_sets[name];
}

ArchiveSets ArchiveSets::of(const ArchiveListQuery& query)
{
    const ArchiveListFilter& filter = query.filter;
    ArchiveSets sets;
    sets.restriction = query.restriction.departmentFragment();
    sets.classPath = filter.classPath;
    if (filter.hasItem) {
        sets.itemColumn = ItemTypes::column(filter.itemType);
        sets.itemText = filter.itemText;
    }
    // There is at most one search here, and it holds the trimmed value, the same value the
    // statement's like pattern uses.
    if (const auto column = textColumn(filter.searchField))
        sets.searches.emplace_back(*column, filter.searchValue.trimmed());
    return sets;
}

// The archives that meet every filter; nothing when no filter applies.
std::optional<ArchiveListKeys::Bits> ArchiveListKeys::filterSet(Connection& connection, const ArchiveSets& filters,
                                                                const CancelFlag* cancel)
{
    std::vector<const Bits*> sets;
    std::vector<Bits> searches;
    // Reserving keeps push_back from reallocating, so the pointers into searches stay valid.
    searches.reserve(filters.searches.size());
    if (!filters.restriction.isEmpty())
        sets.push_back(&cachedSet(QStringLiteral("restriction:") + filters.restriction,
                                  [&] { return ArchiveFilterSets::where(connection, filters.restriction, cancel); }));
    if (!filters.classPath.isEmpty())
        sets.push_back(&cachedSet(QStringLiteral("class:") + filters.classPath,
                                  [&] { return ArchiveFilterSets::inClass(connection, filters.classPath, cancel); }));
    if (!filters.itemColumn.isEmpty()) {
        sets.push_back(&cachedSet(QStringLiteral("item:") + filters.itemColumn + QLatin1Char(':') + filters.itemText, [&] {
            return ArchiveFilterSets::withItem(connection, filters.itemColumn, filters.itemText, cancel);
        }));
    }
    // Searches are never cached. A new keystroke recomputes only these, while the restriction,
    // class and item sets come from the cache.
    for (const auto& [column, value] : filters.searches) {
        searches.push_back(bitsOf(ArchiveSearch::idsContaining(connection, column, value, cancel)));
        sets.push_back(&searches.back());
    }
    if (sets.empty())
        return std::nullopt;
    Bits all = *sets.front();
    for (size_t i = 1; i < sets.size(); ++i) {
        // Words past the end of a shorter set hold no archives there, so the result shrinks to the
        // shortest set. Example: sets of 3 and 2 words give 2 words.
        all.resize(std::min(all.size(), sets[i]->size()));
        for (size_t word = 0; word < all.size(); ++word)
            all[word] &= (*sets[i])[word];
    }
    return all;
}

ArchiveListKeys::Keys ArchiveListKeys::find(Connection& connection, const ArchiveListQuery& query, const QString& sortKeys,
                                            const CancelFlag* cancel, const std::function<void(const Keys&)>& firstRows,
                                            size_t firstCount)
{
    return find(connection, ArchiveSets::of(query), sortKeys, cancel, firstRows, firstCount);
}

ArchiveListKeys::Keys ArchiveListKeys::find(Connection& connection, const ArchiveSets& filters, const QString& sortKeys,
                                            const CancelFlag* cancel, const std::function<void(const Keys&)>& firstRows,
                                            size_t firstCount)
{
    // Checking the data version first makes sure neither the sets nor the order below come from a
    // database that has since changed.
    forgetIfChanged(connection);
    const std::optional<Bits> admitted = filterSet(connection, filters, cancel);
    const Keys& all = order(connection, sortKeys, cancel);
    if (!admitted) {
        // With no filter, every archive is in the list, and the first firstCount keys of the order
        // are handed over at once.
        firstRows(Keys(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(firstCount, all.size()))));
        return all;
    }
    const Bits& bits = *admitted;
    const size_t words = bits.size();
    Keys keys;
    for (const quint32 key : all) {
        // A key past the last word of the set is not in it.
        if (key / 64 < words && (bits[key / 64] >> (key % 64) & 1)) {
            keys.push_back(key);
            // firstRows is called once, either when the count reaches firstCount or after the loop
            // with all the keys found. Example: with firstCount 50 and 30 matches, it gets the 30
            // after the loop.
            if (keys.size() == firstCount)
                firstRows(keys);
        }
    }
    if (keys.size() < firstCount)
        firstRows(keys);
    return keys;
}
