#include "db/ArchiveSearch.h"

#include "db/IdCollector.h"
#include "db/RawStatement.h"
#include "db/SqlText.h"

#include <string>
#include <string_view>

namespace ArchiveSearch {

namespace {

std::string s(const char* text)
{
    return std::string(text);
}

// What lower() makes of a text: ASCII letters folded, every other byte kept
// (bytes of multi-byte UTF-8 characters are never ASCII).
std::string asciiLower(const QByteArray& utf8)
{
    std::string folded(utf8.constData(), static_cast<size_t>(utf8.size()));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// Characters as like counts them: one per UTF-8 sequence, so one for a
// character outside the Basic Multilingual Plane.
int characterCount(std::string_view utf8)
{
    int count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// An FTS5 string: the text between double quotes, its own double quotes doubled.
std::string quotedForMatch(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

class Search {
public:
    Search(sqlite3* db, ArchiveTextColumn column, const CancelFlag* cancel)
        : m_db(db),
          m_column(ArchiveSearchIndex::columnOf(column)),
          m_table(ArchiveSearchIndex::tableOf(column)),
          m_terms(ArchiveSearchIndex::termsTableOf(column)),
          m_cancel(cancel)
    {
    }

    // The like statement itself, over the whole table.
    std::vector<qint64> byLike(const QString& value)
    {
        const QByteArray pattern = (QLatin1Char('%') + SqlText::escapeLike(value) + QLatin1Char('%')).toUtf8();
        RawStatement scan(m_db, "SELECT F_ID FROM t_Files WHERE " + s(m_column) + " LIKE ?1 ESCAPE '!'");
        scan.bind(1, std::string_view(pattern.constData(), static_cast<size_t>(pattern.size())));
        IdCollector ids = archiveIdCollector(m_db);
        collectIds(scan, ids, m_cancel);
        return ids.take();
    }

    // Every archive whose value is text: all archives but those in the partial
    // index. Without gaps in F_ID, all archives are the range of F_ID.
    std::vector<qint64> textRows()
    {
        const ArchiveIdRange range = archiveIdRange(m_db);
        IdCollector ids(range.first, range.last);
        RawStatement count(m_db, "SELECT count(*) FROM t_Files");
        count.step();
        if (count.integer(0) == range.last - range.first + 1) {
            ids.addRange(range.first, range.last);
        } else {
            RawStatement all(m_db, "SELECT F_ID FROM t_Files");
            collectIds(all, ids, m_cancel);
        }
        RawStatement others(m_db, "SELECT F_ID FROM t_Files WHERE typeof(" + s(m_column) + ") <> 'text'");
        collectIds(others, ids, m_cancel, Collect::Remove);
        return ids.take();
    }

    // The archives holding every trigram of the text, one after the other.
    std::vector<qint64> byPhrase(std::string_view folded)
    {
        const std::string phrase = quotedForMatch(folded);
        RawStatement match(m_db, "SELECT rowid FROM " + s(m_table) + " WHERE " + m_table + " MATCH ?1");
        match.bind(1, phrase);
        IdCollector ids = archiveIdCollector(m_db);
        collectIds(match, ids, m_cancel);
        return ids.take();
    }

    // The archives holding a trigram that begins with the text: with the end
    // marks, every occurrence of 1 or 2 characters begins one.
    std::vector<qint64> byPrefix(const std::string& folded)
    {
        RawStatement nextTerm(m_db, "SELECT term FROM " + s(m_terms) + " WHERE term >= ?1 LIMIT 1");
        RawStatement match(m_db, "SELECT rowid FROM " + s(m_table) + " WHERE " + m_table + " MATCH ?1");
        IdCollector ids = archiveIdCollector(m_db);
        std::string from = folded;
        for (;;) {
            throwIfCancelled(m_cancel);
            nextTerm.bind(1, from);
            if (!nextTerm.step())
                break;
            const std::string term(nextTerm.text(0));
            nextTerm.reset();
            if (term.compare(0, folded.size(), folded) != 0)
                break;
            const std::string phrase = quotedForMatch(term);
            match.bind(1, phrase);
            collectIds(match, ids, m_cancel);
            match.reset();
            // Terms are whole trigrams, so none lies between this one and it followed by 0xFF.
            from = term + '\xFF';
        }
        return ids.take();
    }

private:
    sqlite3* m_db;
    const char* m_column;
    const char* m_table;
    const char* m_terms;
    const CancelFlag* m_cancel;
};

}

std::vector<qint64> idsContaining(Connection& connection, ArchiveTextColumn column, const QString& value,
                                  const CancelFlag* cancel)
{
    throwIfCancelled(cancel);
    sqlite3* db = sqliteHandleOf(connection);
    const ReadSnapshot snapshot(db);
    Search search(db, column, cancel);
    const QByteArray utf8 = value.toUtf8();
    if (!ArchiveSearchIndex::isCurrent(db) || utf8.contains(ArchiveSearchIndex::kEndMark))
        return search.byLike(value);
    if (utf8.isEmpty())
        return search.textRows();
    const std::string folded = asciiLower(utf8);
    return characterCount(folded) >= 3 ? search.byPhrase(folded) : search.byPrefix(folded);
}

}
