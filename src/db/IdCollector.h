#pragma once

#include "db/Cancellation.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

// Gathers row ids that come in any order and any number of times, and hands
// them out once each in ascending order. Ids within the range given at the
// start are marked in a bitmap (one bit per id in the range, so a search over
// millions of rows holds well under a megabyte besides its result); when the
// range is too wide for that, and for ids outside it, they are kept in lists
// that are sorted at the end.
class RawStatement;
struct sqlite3;

class IdCollector {
public:
    static constexpr qint64 kMaxBitmapIds = qint64(64) * 1024 * 1024; // 8 MiB of bits

    // first and last: the range of ids expected (an empty table gives last < first).
    IdCollector(qint64 first, qint64 last);

    void add(qint64 id);
    // Adds every id from first to last (at once within the bitmap's range).
    void addRange(qint64 first, qint64 last);
    // Takes an id out again; valid after all adds.
    void remove(qint64 id);
    // The ids added and not removed, ascending; the collector is empty afterwards.
    std::vector<qint64> take();

private:
    bool inBitmap(qint64 id) const { return id >= m_first && id - m_first < m_span; }

    qint64 m_first;
    qint64 m_span; // 0 when no bitmap is used
    std::vector<uint64_t> m_bits;
    std::vector<qint64> m_added;
    size_t m_compactedSize = 0;
    std::vector<qint64> m_removed;
};

// The range of F_ID in t_Files (last < first when there is no archive).
struct ArchiveIdRange {
    qint64 first = 1;
    qint64 last = 0;
};
ArchiveIdRange archiveIdRange(sqlite3* db);

// A collector over the range of F_ID in t_Files.
IdCollector archiveIdCollector(sqlite3* db);

enum class Collect { Add, Remove };
// Steps through the rows, adding (or removing) the id in their first column,
// and reads the cancel flag every thousand rows or so.
void collectIds(RawStatement& rows, IdCollector& ids, const CancelFlag* cancel, Collect how = Collect::Add);
