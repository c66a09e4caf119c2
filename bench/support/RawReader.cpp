/*
 * Reads a result set through the SQLite C API on a read-only connection. prepare() throws with
 * SQLite's message when a statement fails to compile. load() and textBytes() each step through
 * their statement and finalize it when done.
 */
#include "support/RawReader.h"

#include <sqlite3.h>

#include <stdexcept>

RawReader::RawReader(const QString& databaseFile)
{
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + databaseFile.toStdString());
}

RawReader::~RawReader()
{
    sqlite3_close(m_db);
}

sqlite3_stmt* RawReader::prepare(const char* statement)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, statement, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    return stmt;
}

size_t RawReader::load(const char* statement, std::vector<Column>& columns, size_t maxRows)
{
    sqlite3_stmt* stmt = prepare(statement);
    const int count = sqlite3_column_count(stmt);
    // assign() discards anything left in columns from an earlier call.
    columns.assign(static_cast<size_t>(count), Column{});
    size_t rows = 0;
    // maxRows is tested before each step, so maxRows 40 steps the statement at most 40 times.
    while (rows < maxRows && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < count; ++c) {
            Column& column = columns[static_cast<size_t>(c)];
            // Values are sorted by each cell's storage type, so one column's values can be spread
            // over several vectors. For each column, its vector sizes plus nulls add up to the
            // rows read.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                column.integers.push_back(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                column.reals.push_back(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                ++column.nulls;
                break;
            // This branch takes text and blob cells. The raw bytes are copied with their exact
            // length, so embedded zero bytes are kept.
            default: {
                const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                column.texts.emplace_back(data, static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                break;
            }
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

uint64_t RawReader::textBytes(const char* statement)
{
    sqlite3_stmt* stmt = prepare(statement);
    const int count = sqlite3_column_count(stmt);
    uint64_t total = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < count; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                continue;
            // Asking for the text first converts a number to its UTF-8 form, so the byte count
            // that follows is the text's length. For example, integer 12345 counts 5 bytes.
            sqlite3_column_text(stmt, c);
            total += static_cast<uint64_t>(sqlite3_column_bytes(stmt, c));
        }
    }
    sqlite3_finalize(stmt);
    return total;
}
