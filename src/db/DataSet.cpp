/*
 * Holds a loaded result column by column. Each Column stores a null flag per row plus, depending
 * on its field type, integers, reals, or one concatenated byte string with end offsets. A load
 * runs beginLoad, then one add call per column for each row, then endLoad. endLoad fixes the row
 * count and sets the display order m_order, a list of physical rows. Reads start from
 * physical(row); m_edits overlays values set in memory, keyed by physical row and column. Sorting
 * turns each key column into integer ranks, combines them, and breaks ties by statement order.
 * Bookmarks are physical rows, so they survive any reorder.
 */
#include "db/DataSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Every column has one nulls entry per physical row. Each value, null or not, adds exactly one
// entry to ints, reals or ends, depending on the type.
struct DataSet::Column {
    FieldType type = FieldType::Text;
    std::vector<bool> nulls;
    std::vector<qint64> ints;       // Integer, Bool
    std::vector<double> reals;      // Real
    std::string bytes;              // Text, Memo, DateTime, Blob
    // Example: values "ab", "" and "xyz" give bytes "abxyz" and ends {2, 2, 5}.
    std::vector<uint32_t> ends;     // end offset of each value in bytes

    bool numeric() const { return type == FieldType::Integer || type == FieldType::Bool || type == FieldType::Real; }
    bool integral() const { return type == FieldType::Integer || type == FieldType::Bool; }
};

namespace {

inline unsigned char foldAscii(unsigned char c)
{
    // Only ASCII letters are folded; other bytes, including UTF-8 sequences, compare by their raw
    // value.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

int compareFolded(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char ca = foldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char cb = foldAscii(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // On a common prefix the shorter value sorts first: "ab" < "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Maps numbers onto unsigned integers of the same order.
inline uint64_t orderedBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Negative doubles have every bit flipped so that larger magnitudes sort lower. Non-negative
    // ones get the sign bit set so they sort above all negatives, giving -1.0 < 0.0 < 1.0 as
    // unsigned integers.
    return (bits & (uint64_t(1) << 63)) ? ~bits : bits | (uint64_t(1) << 63);
}

inline uint64_t orderedBits(qint64 value)
{
    // Flipping the sign bit maps the smallest qint64 to 0, -1 to 0x7FFF…FFFF and 0 to 0x8000…0000,
    // keeping signed order.
    return static_cast<uint64_t>(value) ^ (uint64_t(1) << 63);
}

QString numberText(double value)
{
    // Whole values below 1e15 print without decimals (3.0 gives "3"); others use 15 significant
    // digits (2.5 gives "2.5").
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

}

DataSet::DataSet(QObject* parent) : RowSet(parent) {}
DataSet::~DataSet() = default;

// ---------------------------------------------------------------- loading

void DataSet::beginLoad(const QVector<Field>& fields)
{
    // A new load discards everything: columns, orders, edits and the stored sort keys. The current
    // row becomes -1.
    m_fields = fields;
    m_columns.clear();
    m_columns.resize(static_cast<size_t>(fields.size()));
    for (int i = 0; i < fields.size(); ++i)
        m_columns[static_cast<size_t>(i)].type = fields[i].type;
    m_physicalRows = 0;
    m_statementOrder.clear();
    m_order.clear();
    m_edits.clear();
    m_sortKeys.clear();
    placeCurrentRow(-1);
}

void DataSet::addNull(int column)
{
    Column& c = m_columns[static_cast<size_t>(column)];
    c.nulls.push_back(true);
    // A null still adds a placeholder so that every vector stays indexed by physical row. In a
    // byte column it repeats the previous end, making a zero-length value.
    if (c.integral())
        c.ints.push_back(0);
    else if (c.type == FieldType::Real)
        c.reals.push_back(0);
    else
        c.ends.push_back(static_cast<uint32_t>(c.bytes.size()));
}

void DataSet::addInt(int column, qint64 value)
{
    Column& c = m_columns[static_cast<size_t>(column)];
    c.nulls.push_back(false);
    if (c.integral()) {
        c.ints.push_back(value);
    } else if (c.type == FieldType::Real) {
        c.reals.push_back(static_cast<double>(value));
    } else {
        // An integer read into a text column is stored as its decimal text.
        const QByteArray text = QByteArray::number(value);
        c.bytes.append(text.constData(), static_cast<size_t>(text.size()));
        c.ends.push_back(static_cast<uint32_t>(c.bytes.size()));
    }
}

void DataSet::addReal(int column, double value)
{
    Column& c = m_columns[static_cast<size_t>(column)];
    c.nulls.push_back(false);
    if (c.integral()) {
        // A real read into an integer or bool column is rounded half away from zero: 2.5 becomes
        // 3.
        c.ints.push_back(static_cast<qint64>(std::llround(value)));
    } else if (c.type == FieldType::Real) {
        c.reals.push_back(value);
    } else {
        const QByteArray text = numberText(value).toUtf8();
        c.bytes.append(text.constData(), static_cast<size_t>(text.size()));
        c.ends.push_back(static_cast<uint32_t>(c.bytes.size()));
    }
}

void DataSet::addBytes(int column, const char* data, size_t size)
{
    Column& c = m_columns[static_cast<size_t>(column)];
    c.nulls.push_back(false);
    if (c.numeric()) {
        // Text read into a numeric column is trimmed and parsed; text that does not parse becomes
        // 0.
        const double number = QByteArray::fromRawData(data, static_cast<qsizetype>(size)).trimmed().toDouble();
        if (c.integral())
            c.ints.push_back(static_cast<qint64>(std::llround(number)));
        else
            c.reals.push_back(number);
    } else {
        c.bytes.append(data, size);
        c.ends.push_back(static_cast<uint32_t>(c.bytes.size()));
    }
}

void DataSet::endLoad()
{
    // The row count comes from the first column, so the loader must add exactly one value per
    // column for each row.
    m_physicalRows = m_columns.empty() ? 0 : static_cast<uint32_t>(m_columns.front().nulls.size());
    for (Column& c : m_columns) {
        // Capacity is trimmed after loading because memoryBytes reports capacities.
        c.bytes.shrink_to_fit();
        c.ends.shrink_to_fit();
        c.ints.shrink_to_fit();
        c.reals.shrink_to_fit();
        c.nulls.shrink_to_fit();
    }
    m_statementOrder.resize(m_physicalRows);
    for (uint32_t i = 0; i < m_physicalRows; ++i)
        m_statementOrder[i] = i;
    // The display order starts as the statement order. The sort keys were cleared by beginLoad, so
    // no earlier sort is reapplied.
    m_order = m_statementOrder;
    placeCurrentRow(m_order.empty() ? -1 : 0);
    Q_EMIT reset();
    Q_EMIT currentRowChanged(currentRow());
}

void DataSet::clear()
{
    // Clearing is a load with no fields, which leaves no columns and no rows.
    beginLoad({});
    Q_EMIT reset();
    Q_EMIT currentRowChanged(-1);
}

// ---------------------------------------------------------------- values

std::string_view DataSet::rawBytes(const Column& column, uint32_t physicalRow) const
{
    // A value spans from the previous row's end offset (0 for row 0) to its own end offset.
    const uint32_t begin = physicalRow == 0 ? 0 : column.ends[physicalRow - 1];
    return std::string_view(column.bytes.data() + begin, column.ends[physicalRow] - begin);
}

const QVariant* DataSet::editedValue(uint32_t physicalRow, int column) const
{
    // This skips the hash lookup when nothing has been edited.
    if (m_edits.isEmpty())
        return nullptr;
    auto it = m_edits.constFind(editKey(physicalRow, column));
    return it == m_edits.constEnd() ? nullptr : &it.value();
}

bool DataSet::isNull(int row, int column) const
{
    const uint32_t p = physical(row);
    if (const QVariant* edited = editedValue(p, column))
        return edited->isNull();
    return m_columns[static_cast<size_t>(column)].nulls[p];
}

qint64 DataSet::intValue(int row, int column) const
{
    const uint32_t p = physical(row);
    const Column& c = m_columns[static_cast<size_t>(column)];
    if (const QVariant* edited = editedValue(p, column))
        return edited->toLongLong();
    if (c.integral())
        return c.ints[p];
    // Non-integral columns go through realValue and are then rounded, so "2.6" in a text column
    // gives 3.
    return static_cast<qint64>(std::llround(realValue(row, column)));
}

double DataSet::realValue(int row, int column) const
{
    const uint32_t p = physical(row);
    const Column& c = m_columns[static_cast<size_t>(column)];
    if (const QVariant* edited = editedValue(p, column))
        return edited->toDouble();
    if (c.integral())
        return static_cast<double>(c.ints[p]);
    if (c.type == FieldType::Real)
        return c.reals[p];
    const std::string_view raw = rawBytes(c, p);
    return QByteArray::fromRawData(raw.data(), static_cast<qsizetype>(raw.size())).trimmed().toDouble();
}

QString DataSet::text(int row, int column) const
{
    const uint32_t p = physical(row);
    const Column& c = m_columns[static_cast<size_t>(column)];
    if (const QVariant* edited = editedValue(p, column)) {
        // An edited double is formatted like a stored real, so 3.0 still shows as "3".
        if (edited->typeId() == QMetaType::Double)
            return numberText(edited->toDouble());
        return edited->toString();
    }
    if (c.nulls[p])
        return {};
    switch (c.type) {
    case FieldType::Integer:
        return QString::number(c.ints[p]);
    case FieldType::Bool:
        return c.ints[p] ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Real:
        return numberText(c.reals[p]);
    case FieldType::Blob:
        // Blob columns show a fixed placeholder as text; their content comes from bytes().
        return QStringLiteral("(BLOB)");
    default: {
        const std::string_view raw = rawBytes(c, p);
        return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    }
    }
}

QByteArray DataSet::bytes(int row, int column) const
{
    const uint32_t p = physical(row);
    const Column& c = m_columns[static_cast<size_t>(column)];
    if (const QVariant* edited = editedValue(p, column))
        return edited->typeId() == QMetaType::QByteArray ? edited->toByteArray() : edited->toString().toUtf8();
    if (c.numeric())
        return text(row, column).toUtf8();
    const std::string_view raw = rawBytes(c, p);
    return QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
}

bool DataSet::storedText(int row, int column, QByteArrayView* text) const
{
    const uint32_t p = physical(row);
    const Column& c = m_columns[static_cast<size_t>(column)];
    // Returns false for numeric or edited cells, and the caller must then fall back to text(). A
    // null stored cell gives an empty view and true.
    if (c.numeric() || editedValue(p, column))
        return false;
    const std::string_view raw = c.nulls[p] ? std::string_view() : rawBytes(c, p);
    *text = QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size()));
    return true;
}

QVariant DataSet::value(int row, int column) const
{
    const uint32_t p = physical(row);
    if (const QVariant* edited = editedValue(p, column))
        return *edited;
    const Column& c = m_columns[static_cast<size_t>(column)];
    if (c.nulls[p])
        return {};
    switch (c.type) {
    case FieldType::Integer:
        return c.ints[p];
    case FieldType::Bool:
        return c.ints[p] != 0;
    case FieldType::Real:
        return c.reals[p];
    case FieldType::Blob:
        return bytes(row, column);
    default:
        return text(row, column);
    }
}

// ---------------------------------------------------------------- changes

void DataSet::setValue(int row, int column, const QVariant& value)
{
    // Only the edit map changes. The stored columns, and therefore rankRows, keep the loaded
    // values, and no re-sort is triggered.
    m_edits.insert(editKey(physical(row), column), value);
    Q_EMIT valueChanged(row, column);
}

int DataSet::appendRow()
{
    // The new row is null in every column and is appended at the end of both orders, whatever sort
    // is active.
    for (int i = 0; i < static_cast<int>(m_columns.size()); ++i)
        addNull(i);
    const uint32_t p = m_physicalRows++;
    m_statementOrder.push_back(p);
    m_order.push_back(p);
    const int row = recordCount() - 1;
    Q_EMIT reset();
    setCurrentRow(row);
    return row;
}

void DataSet::removeRow(int row)
{
    const uint32_t p = physical(row);
    // Only the orders lose the row. Its stored values and edits remain, and its physical index is
    // not reused.
    m_order.erase(m_order.begin() + row);
    m_statementOrder.erase(std::find(m_statementOrder.begin(), m_statementOrder.end(), p));
    // The current row is clamped, so removing the last row selects the new last one, and an
    // emptied set gets -1.
    placeCurrentRow(std::min(currentRow(), recordCount() - 1));
    Q_EMIT reset();
    Q_EMIT currentRowChanged(currentRow());
}

// ---------------------------------------------------------------- current row

DataSet::Bookmark DataSet::bookmark(int row) const
{
    // A bookmark is the physical row, unaffected by sorting; an out-of-range row gives
    // kNoBookmark.
    return (row < 0 || row >= recordCount()) ? kNoBookmark : static_cast<Bookmark>(physical(row));
}

int DataSet::rowOf(Bookmark mark) const
{
    if (mark < 0)
        return -1;
    // A linear search of the display order; a removed row's bookmark gives -1.
    const auto it = std::find(m_order.begin(), m_order.end(), static_cast<uint32_t>(mark));
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

bool DataSet::locate(const QString& fieldName, const QVariant& value)
{
    const int column = fieldIndex(fieldName);
    if (column < 0)
        return false;
    const Column& c = m_columns[static_cast<size_t>(column)];
    const QString wanted = value.toString();
    for (int row = 0; row < recordCount(); ++row) {
        if (isNull(row, column))
            continue;
        // Unedited numeric cells compare as numbers, so "5" finds 5.0. Other cells compare as
        // text, ignoring case. Null cells are skipped, so a null value is never located.
        const bool equal = c.numeric() && editedValue(physical(row), column) == nullptr
            ? realValue(row, column) == value.toDouble()
            : text(row, column).compare(wanted, Qt::CaseInsensitive) == 0;
        if (equal)
            return setCurrentRow(row);
    }
    return false;
}

// ---------------------------------------------------------------- order

namespace {

// Dense ranks (from 1) of keyed rows; rows left out keep rank 0.
std::vector<uint32_t> denseRanks(std::vector<std::pair<uint64_t, uint32_t>>& keyed, size_t rows)
{
    // Sorting the (key, row) pairs groups equal keys; the rank grows only when the key changes.
    std::sort(keyed.begin(), keyed.end());
    std::vector<uint32_t> ranks(rows, 0);
    uint32_t rank = 0;
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i == 0 || keyed[i].first != keyed[i - 1].first)
            ++rank;
        // Example: keys 7, 7 and 9 give ranks 1, 1 and 2; rows left out of keyed stay 0.
        ranks[keyed[i].second] = rank;
    }
    return ranks;
}

uint64_t foldedWord(std::string_view text, size_t from)
{
    uint64_t word = 0;
    // Bytes are packed big-endian so that integer order equals byte order. Missing bytes are 0, so
    // "ab" ranks before "abc".
    for (size_t i = from; i < from + 8; ++i) {
        word <<= 8;
        if (i < text.size())
            word |= foldAscii(static_cast<unsigned char>(text[i]));
    }
    return word;
}

}

// The rank of every row's value in one column: equal values share a rank,
// nulls rank 0 (before everything). Sorting then compares integers only.
std::vector<uint32_t> DataSet::rankRows(const Column& column) const
{
    if (column.numeric()) {
        std::vector<std::pair<uint64_t, uint32_t>> keyed;
        keyed.reserve(m_physicalRows);
        for (uint32_t p = 0; p < m_physicalRows; ++p) {
            // A column keeps only one kind of number, so integers and reals are never mixed in one
            // ranking.
            if (!column.nulls[p])
                keyed.push_back({column.integral() ? orderedBits(column.ints[p]) : orderedBits(column.reals[p]), p});
        }
        return denseRanks(keyed, m_physicalRows);
    }
    // Texts: by their first sixteen case-folded bytes, longer values compared in full on a tie.
    struct Entry {
        uint64_t head;
        uint64_t tail;
        uint32_t row;
        bool longer;
    };
    std::vector<Entry> entries;
    entries.reserve(m_physicalRows);
    for (uint32_t p = 0; p < m_physicalRows; ++p) {
        if (column.nulls[p])
            continue;
        const std::string_view value = rawBytes(column, p);
        entries.push_back({foldedWord(value, 0), foldedWord(value, 8), p, value.size() > 16});
    }
    const auto compare = [&](const Entry& a, const Entry& b) {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        if (a.tail != b.tail)
            return a.tail < b.tail ? -1 : 1;
        // Values of at most 16 bytes are fully captured by head and tail; only longer values need
        // a full folded comparison.
        if (!a.longer && !b.longer)
            return 0;
        return compareFolded(rawBytes(column, a.row), rawBytes(column, b.row));
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
    // Null cells keep rank 0, so they sort before every value. Ranking covers all physical rows,
    // including removed ones.
    std::vector<uint32_t> ranks(m_physicalRows, 0);
    uint32_t rank = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || compare(entries[i - 1], entries[i]) != 0)
            ++rank;
        ranks[entries[i].row] = rank;
    }
    return ranks;
}

void DataSet::sortBy(const QString& keys)
{
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> sortKeys;
    // Keys look like "F_name desc, F_code". Unknown field names are skipped, and any second word
    // other than DESC means ascending.
    for (const QString& part : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const int column = fieldIndex(words.front());
        if (column < 0)
            continue;
        const bool descending = words.size() > 1 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        sortKeys.push_back({column, descending});
    }
    // The key text is kept even when none of its fields exist.
    m_sortKeys = keys;
    if (sortKeys.empty()) {
        applyOrder(m_statementOrder);
        return;
    }

    // Fold the keys into one combined rank, key by key; rows changed in memory
    // are ordered by what the statement read.
    std::vector<uint32_t> combined(m_physicalRows, 0);
    // Example of a descending key: ranks {0, 1, 2} become {2, 1, 0}, so nulls sort last.
    for (const Key& key : sortKeys) {
        std::vector<uint32_t> ranks = rankRows(m_columns[static_cast<size_t>(key.column)]);
        if (key.descending) {
            const uint32_t highest = ranks.empty() ? 0 : *std::max_element(ranks.begin(), ranks.end());
            for (uint32_t& rank : ranks)
                rank = highest - rank;
        }
        std::vector<std::pair<uint64_t, uint32_t>> keyed(m_physicalRows);
        for (uint32_t p = 0; p < m_physicalRows; ++p)
            keyed[p] = {(uint64_t(combined[p]) << 32) | ranks[p], p};
        combined = denseRanks(keyed, m_physicalRows);
    }
    // Equal rows keep the order of the statement.
    std::vector<std::pair<uint64_t, uint32_t>> ordered;
    ordered.reserve(m_statementOrder.size());
    for (size_t position = 0; position < m_statementOrder.size(); ++position) {
        const uint32_t p = m_statementOrder[position];
        // The statement position breaks ties, so equal rows keep the statement order, with
        // appended rows last.
        ordered.push_back({(uint64_t(combined[p]) << 32) | uint32_t(position), p});
    }
    std::sort(ordered.begin(), ordered.end());
    std::vector<uint32_t> order;
    order.reserve(ordered.size());
    for (const auto& entry : ordered)
        order.push_back(entry.second);
    applyOrder(std::move(order));
}

void DataSet::applyOrder(std::vector<uint32_t> order)
{
    // The current row follows its bookmark; if the row is no longer in the order, the first row
    // becomes current.
    const Bookmark current = bookmark();
    m_order = std::move(order);
    const int row = rowOf(current);
    placeCurrentRow(row >= 0 ? row : (m_order.empty() ? -1 : 0));
    Q_EMIT reset();
    Q_EMIT currentRowChanged(currentRow());
}

// ---------------------------------------------------------------- footers

std::optional<double> DataSet::sum(int column)
{
    // Nulls are skipped; with no rows the result is 0, never an empty optional.
    double total = 0;
    for (int row = 0; row < recordCount(); ++row) {
        if (!isNull(row, column))
            total += realValue(row, column);
    }
    return total;
}

size_t DataSet::memoryBytes() const
{
    size_t total = (m_order.capacity() + m_statementOrder.capacity()) * sizeof(uint32_t);
    for (const Column& c : m_columns) {
        total += c.bytes.capacity() + c.ends.capacity() * sizeof(uint32_t)
            + c.ints.capacity() * sizeof(qint64) + c.reals.capacity() * sizeof(double)
            + c.nulls.capacity() / 8;
    }
    return total;
}
