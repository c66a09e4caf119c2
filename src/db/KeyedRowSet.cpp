/*
 * Presents rows identified by keys and loads their values page by page. setRows fixes the key
 * order. A read locates its row's page, fetches that page's keys through m_fetch when the page is
 * not cached, and maps each position to a row of the fetched DataSet. Up to 48 pages are kept, and
 * the least recently used is evicted by its m_clock stamp.
 */
#include "db/KeyedRowSet.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr size_t kPagesKept = 48;
}

KeyedRowSet::KeyedRowSet(QString keyField, Fetch fetch, QObject* parent)
    : RowSet(parent), m_keyField(std::move(keyField)), m_fetch(std::move(fetch))
{
}

void KeyedRowSet::setRows(const QVector<Field>& fields, std::vector<Key> keys, const QString& sortKeys, int rowWithoutKey)
{
    const bool hadRow = currentRow() >= 0 && currentRow() < recordCount();
    const Key current = hadRow ? keyAt(currentRow()) : 0;
    m_fields = fields;
    m_keys = std::move(keys);
    m_sortKeys = sortKeys;
    m_pages.clear();
    // The current row follows its key into the new order. If the key is gone, rowWithoutKey is
    // clamped into range: 25 with 10 keys gives 9, and no keys give -1.
    int row = hadRow ? rowOfKey(current) : -1;
    if (row < 0)
        row = m_keys.empty() ? -1 : std::clamp(rowWithoutKey, 0, recordCount() - 1);
    placeCurrentRow(row);
    Q_EMIT reset();
    Q_EMIT currentRowChanged(row);
}

void KeyedRowSet::keepValues(std::shared_ptr<const DataSet> rows)
{
    // Builds pages from rows already loaded, all sharing them, and stops at the first page with a
    // key missing from them; later pages are fetched when read.
    const int pages = (recordCount() + kPageRows - 1) / kPageRows;
    for (int index = 0; index < pages; ++index) {
        auto page = pageOver(index, rows, true);
        if (!page)
            break;
        keep(std::move(page));
    }
}

void KeyedRowSet::refreshValues()
{
    // Dropping the pages makes the next read fetch fresh values for the same keys.
    m_pages.clear();
    Q_EMIT reset();
}

void KeyedRowSet::clearRows()
{
    m_fields.clear();
    m_keys.clear();
    m_sortKeys.clear();
    m_pages.clear();
    placeCurrentRow(-1);
    Q_EMIT reset();
    Q_EMIT currentRowChanged(-1);
}

int KeyedRowSet::rowOfKey(Key key) const
{
    // A linear search; a key not in the list gives -1.
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

size_t KeyedRowSet::memoryBytes() const
{
    size_t bytes = m_keys.capacity() * sizeof(Key);
    for (const auto& page : m_pages)
        bytes += page->rows->memoryBytes() + page->rowAt.capacity() * sizeof(int);
    return bytes;
}

std::unique_ptr<KeyedRowSet::Page> KeyedRowSet::pageOver(int index, std::shared_ptr<const DataSet> rows, bool allKeysNeeded) const
{
    const int keyColumn = rows->fieldIndex(m_keyField);
    QHash<Key, int> rowOfKey;
    for (int row = 0; keyColumn >= 0 && row < rows->recordCount(); ++row)
        rowOfKey.insert(static_cast<Key>(rows->intValue(row, keyColumn)), row);
    auto page = std::make_unique<Page>();
    page->index = index;
    const size_t from = static_cast<size_t>(index) * kPageRows;
    const size_t to = std::min(m_keys.size(), from + kPageRows);
    for (size_t position = from; position < to; ++position) {
        const int row = rowOfKey.value(m_keys[position], -1);
        // A missing key fails the whole page only when every key is needed; otherwise its slot is
        // -1.
        if (row < 0 && allKeysNeeded)
            return nullptr;
        page->rowAt.push_back(row);
    }
    page->rows = std::move(rows);
    return page;
}

void KeyedRowSet::keep(std::unique_ptr<Page> page) const
{
    // The page with the oldest use stamp is evicted.
    if (m_pages.size() >= kPagesKept) {
        const auto oldest = std::min_element(m_pages.begin(), m_pages.end(),
                                             [](const auto& a, const auto& b) { return a->used < b->used; });
        m_pages.erase(oldest);
    }
    page->used = ++m_clock;
    m_pages.push_back(std::move(page));
}

const KeyedRowSet::Page& KeyedRowSet::page(int index) const
{
    for (const auto& kept : m_pages) {
        if (kept->index == index) {
            kept->used = ++m_clock;
            return *kept;
        }
    }
    const size_t from = static_cast<size_t>(index) * kPageRows;
    const size_t to = std::min(m_keys.size(), from + kPageRows);
    auto rows = std::make_shared<DataSet>();
    // Only the page's own keys are fetched: with pages of N rows, page 2 asks for keys 2N to 3N-1.
    m_fetch(std::vector<Key>(m_keys.begin() + static_cast<std::ptrdiff_t>(from), m_keys.begin() + static_cast<std::ptrdiff_t>(to)),
            *rows);
    keep(pageOver(index, std::move(rows), false));
    // keep appends, so the new page is the last one.
    return *m_pages.back();
}

const DataSet* KeyedRowSet::located(int row, int& at) const
{
    if (row < 0 || row >= recordCount())
        return nullptr;
    const Page& found = page(row / kPageRows);
    // A slot of -1 means the fetch returned no row for that key; the readers below then give null,
    // 0 or empty values.
    at = found.rowAt[static_cast<size_t>(row % kPageRows)];
    return at < 0 ? nullptr : found.rows.get();
}

bool KeyedRowSet::isNull(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return !rows || rows->isNull(at, column);
}

qint64 KeyedRowSet::intValue(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return rows ? rows->intValue(at, column) : 0;
}

double KeyedRowSet::realValue(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return rows ? rows->realValue(at, column) : 0;
}

QString KeyedRowSet::text(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return rows ? rows->text(at, column) : QString();
}

QByteArray KeyedRowSet::bytes(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return rows ? rows->bytes(at, column) : QByteArray();
}

QVariant KeyedRowSet::value(int row, int column) const
{
    int at = 0;
    const DataSet* rows = located(row, at);
    return rows ? rows->value(at, column) : QVariant();
}

RowSet::Bookmark KeyedRowSet::bookmark(int row) const
{
    // The key serves as the bookmark, so rowOf finds the row again after the keys are reordered.
    return row < 0 || row >= recordCount() ? kNoBookmark : static_cast<Bookmark>(keyAt(row));
}

int KeyedRowSet::rowOf(Bookmark mark) const
{
    return mark < 0 ? -1 : rowOfKey(static_cast<Key>(mark));
}
