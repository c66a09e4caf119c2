#pragma once

#include "db/RowSet.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of one result, held in memory column by column: numbers as numbers,
// texts, dates and blobs as UTF-8 (or raw) bytes in one buffer per column.
// Display text is made only when a value is asked for. Rows are addressed by
// their position in the present order; a bookmark names a row whatever the order.
class DataSet : public RowSet {
    Q_OBJECT
public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // ---- loading (used by the engines) ----
    void beginLoad(const QVector<Field>& fields);
    void addNull(int column);
    void addInt(int column, qint64 value);
    void addReal(int column, double value);
    void addBytes(int column, const char* data, size_t size);
    void endLoad();
    // Empties the data set (no fields, no rows), as a closed query.
    void clear();

    // ---- structure ----
    const QVector<Field>& fields() const override { return m_fields; }

    // ---- values (row = position in the present order) ----
    int recordCount() const override { return static_cast<int>(m_order.size()); }
    bool isNull(int row, int column) const override;
    qint64 intValue(int row, int column) const override;
    double realValue(int row, int column) const override;
    QString text(int row, int column) const override;
    QByteArray bytes(int row, int column) const override;
    QVariant value(int row, int column) const override;
    using RowSet::value;
    // The UTF-8 bytes of a text value as loaded, without a copy (empty for a
    // null), valid until the data set is loaded again; false for a value
    // changed in memory and for numbers, which bytes() gives instead.
    bool storedText(int row, int column, QByteArrayView* text) const;

    // ---- changes made in memory (grids that edit, the import review) ----
    void setValue(int row, int column, const QVariant& value);
    int appendRow();        // a row of nulls at the end; returns its position
    void removeRow(int row);

    // ---- positions ----
    Bookmark bookmark(int row) const override;
    using RowSet::bookmark;
    int rowOf(Bookmark mark) const override;
    bool locate(const QString& fieldName, const QVariant& value) override;

    // ---- order ----
    void sortBy(const QString& keys) override;
    const QString& sortKeys() const override { return m_sortKeys; }

    // ---- footers ----
    std::optional<double> sum(int column) override;
    void valueWritten(int row, int column, const QVariant& value) override { setValue(row, column, value); }

    // Bytes held for the values and the order (capacity, not size).
    size_t memoryBytes() const;

private:
    struct Column;

    uint32_t physical(int row) const { return m_order[static_cast<size_t>(row)]; }
    std::string_view rawBytes(const Column& column, uint32_t physicalRow) const;
    const QVariant* editedValue(uint32_t physicalRow, int column) const;
    std::vector<uint32_t> rankRows(const Column& column) const;
    void applyOrder(std::vector<uint32_t> order);
    static quint64 editKey(uint32_t physicalRow, int column) { return (quint64(physicalRow) << 16) | quint64(column); }

    QVector<Field> m_fields;
    std::vector<Column> m_columns;
    uint32_t m_physicalRows = 0;
    std::vector<uint32_t> m_statementOrder; // rows in the order of the statement (removed rows left out)
    std::vector<uint32_t> m_order;          // rows in the present order
    QHash<quint64, QVariant> m_edits;       // values changed in memory
    QString m_sortKeys;
};
