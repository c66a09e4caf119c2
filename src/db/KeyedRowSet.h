#pragma once

#include "db/DataSet.h"
#include "db/RowSet.h"

#include <functional>
#include <memory>
#include <vector>

// Rows known by their keys in order, whatever their number: only the keys are
// held (four bytes a row), and the values of the rows asked for are fetched by
// key a page at a time and kept for the pages most recently read.
class KeyedRowSet : public RowSet {
    Q_OBJECT
public:
    using Key = quint32;
    // Fills the data set with the rows of the given keys, in any order, with
    // the key field among their fields.
    using Fetch = std::function<void(const std::vector<Key>& keys, DataSet& into)>;

    KeyedRowSet(QString keyField, Fetch fetch, QObject* parent = nullptr);

    // The rows now: their fields and their keys in order. The current row
    // stays on its key while it is there; else the given row, else the first.
    void setRows(const QVector<Field>& fields, std::vector<Key> keys, const QString& sortKeys, int rowWithoutKey = 0);
    // Values already fetched for some of the keys (the first rows of a
    // result): the pages they cover wholly are not fetched again.
    void keepValues(std::shared_ptr<const DataSet> rows);
    // Forgets every value fetched: the rows were written.
    void refreshValues();
    // No fields, no rows.
    void clearRows();

    const std::vector<Key>& keys() const { return m_keys; }
    Key keyAt(int row) const { return m_keys[static_cast<size_t>(row)]; }
    // Position of a key, -1 when it is not among the rows.
    int rowOfKey(Key key) const;
    const QString& keyField() const { return m_keyField; }
    // Bytes held for the keys and the pages kept.
    virtual size_t memoryBytes() const;

    // ---- RowSet ----
    const QVector<Field>& fields() const override { return m_fields; }
    int recordCount() const override { return static_cast<int>(m_keys.size()); }
    bool isNull(int row, int column) const override;
    qint64 intValue(int row, int column) const override;
    double realValue(int row, int column) const override;
    QString text(int row, int column) const override;
    QByteArray bytes(int row, int column) const override;
    QVariant value(int row, int column) const override;
    using RowSet::value;
    Bookmark bookmark(int row) const override;
    using RowSet::bookmark;
    int rowOf(Bookmark mark) const override;
    const QString& sortKeys() const override { return m_sortKeys; }

protected:
    static constexpr int kPageRows = 64;

private:
    struct Page {
        int index = -1;
        std::shared_ptr<const DataSet> rows;
        std::vector<int> rowAt; // data set row of each position of the page; -1 when the key is gone
        quint64 used = 0;
    };
    // The data set and its row holding a position's values; nullptr when the row is gone.
    const DataSet* located(int row, int& at) const;
    const Page& page(int index) const;
    // A page over rows that hold its keys; nothing when a key is missing from them.
    std::unique_ptr<Page> pageOver(int index, std::shared_ptr<const DataSet> rows, bool allKeysNeeded) const;
    void keep(std::unique_ptr<Page> page) const;

    QString m_keyField;
    Fetch m_fetch;
    QVector<Field> m_fields;
    std::vector<Key> m_keys;
    QString m_sortKeys;
    mutable std::vector<std::unique_ptr<Page>> m_pages;
    mutable quint64 m_clock = 0;
};
