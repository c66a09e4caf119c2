/*
 * Implements IdCollector and the helpers that feed it from SQLite rows. Ids inside the
 * constructor's range set bits in m_bits; all other ids go to m_added and m_removed. take() sorts
 * those lists, subtracts the removed ids and merges the rest with the bitmap's ids into one
 * ascending list.
 */
#include "db/IdCollector.h"

#include "db/RawStatement.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace {

constexpr size_t kCompactEvery = 1 << 20;
constexpr int kRowsBetweenChecks = 1024;

void sortUnique(std::vector<qint64>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

}

IdCollector::IdCollector(qint64 first, qint64 last) : m_first(first), m_span(0)
{
    // Ids 1 to 100 give a span of 100 and two 64-bit words. An empty or too wide range leaves
    // m_span at 0, so every id goes to the lists.
    if (last >= first && last - first < kMaxBitmapIds) {
        m_span = last - first + 1;
        m_bits.assign(static_cast<size_t>((m_span + 63) / 64), 0);
    }
}

void IdCollector::add(qint64 id)
{
    if (inBitmap(id)) {
        const auto bit = static_cast<uint64_t>(id - m_first);
        // Id 70 with m_first 1 is bit 69, which is bit 5 of word 1.
        m_bits[bit >> 6] |= uint64_t(1) << (bit & 63);
        return;
    }
    m_added.push_back(id);
    // Repeated ids must not pile up beyond the result's own size.
    if (m_added.size() >= 2 * m_compactedSize + kCompactEvery) {
        sortUnique(m_added);
        m_compactedSize = m_added.size();
    }
}

void IdCollector::addRange(qint64 first, qint64 last)
{
    if (first > last)
        return;
    // A range that reaches outside the bitmap is added id by id.
    if (!inBitmap(first) || !inBitmap(last)) {
        for (qint64 id = first; id <= last; ++id)
            add(id);
        return;
    }
    const auto from = static_cast<uint64_t>(first - m_first), to = static_cast<uint64_t>(last - m_first);
    for (uint64_t word = from >> 6; word <= to >> 6; ++word) {
        uint64_t bits = ~uint64_t(0);
        // The first and last words are masked. For offsets 3 to 66 this sets bits 3 to 63 of word
        // 0 and bits 0 to 2 of word 1.
        if (word == from >> 6)
            bits &= ~uint64_t(0) << (from & 63);
        if (word == to >> 6)
            bits &= ~uint64_t(0) >> (63 - (to & 63));
        m_bits[word] |= bits;
    }
}

void IdCollector::remove(qint64 id)
{
    if (inBitmap(id)) {
        const auto bit = static_cast<uint64_t>(id - m_first);
        m_bits[bit >> 6] &= ~(uint64_t(1) << (bit & 63));
        return;
    }
    m_removed.push_back(id);
}

std::vector<qint64> IdCollector::take()
{
    size_t marked = 0;
    for (const uint64_t word : m_bits)
        marked += static_cast<size_t>(std::popcount(word));
    std::vector<qint64> fromBitmap;
    fromBitmap.reserve(marked);
    for (size_t w = 0; w < m_bits.size(); ++w) {
        // word &= word - 1 clears the lowest set bit, so each marked id is visited once, in
        // ascending order.
        for (uint64_t word = m_bits[w]; word; word &= word - 1)
            fromBitmap.push_back(m_first + static_cast<qint64>(w * 64) + std::countr_zero(word));
    }
    m_bits.clear();
    m_bits.shrink_to_fit();
    // With no ids outside the bitmap, the removals have nothing to subtract from.
    if (m_added.empty())
        return fromBitmap;

    sortUnique(m_added);
    sortUnique(m_removed);
    std::vector<qint64> others;
    std::set_difference(m_added.begin(), m_added.end(), m_removed.begin(), m_removed.end(), std::back_inserter(others));
    m_added = {};
    m_removed = {};
    std::vector<qint64> all;
    all.reserve(fromBitmap.size() + others.size());
    // The listed ids all lie outside the bitmap's range, so the merge gives no duplicates.
    std::merge(fromBitmap.begin(), fromBitmap.end(), others.begin(), others.end(), std::back_inserter(all));
    return all;
}

ArchiveIdRange archiveIdRange(sqlite3* db)
{
    // Each aggregate on its own, so that each reads one end of the table.
    RawStatement range(db, "SELECT (SELECT min(F_ID) FROM t_Files), (SELECT max(F_ID) FROM t_Files)");
    range.step();
    // min is null only for an empty table; the default range then has last below first.
    if (range.isNull(0))
        return {};
    return {range.integer(0), range.integer(1)};
}

IdCollector archiveIdCollector(sqlite3* db)
{
    const ArchiveIdRange range = archiveIdRange(db);
    return IdCollector(range.first, range.last);
}

void collectIds(RawStatement& rows, IdCollector& ids, const CancelFlag* cancel, Collect how)
{
    int sinceCheck = 0;
    while (rows.step()) {
        if (how == Collect::Add)
            ids.add(rows.integer(0));
        else
            ids.remove(rows.integer(0));
        if (++sinceCheck == kRowsBetweenChecks) {
            sinceCheck = 0;
            throwIfCancelled(cancel);
        }
    }
}
