#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

// The rows a report or an export reads: field names, a row count and one
// value at a time, so that a large list is read row by row and never copied.
class RowSource {
public:
    virtual ~RowSource() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual int rowCount() const = 0;
    // Null, a number, a bool, a text (dates as "yyyy-MM-dd[ hh:mm:ss]") or bytes.
    virtual QVariant value(int row, int field) const = 0;
    // The value as text: numbers in their shortest form, yes/no as True/False.
    virtual QString text(int row, int field) const;
    // The row that fields outside a data band refer to; -1 when there is none.
    virtual int currentRow() const { return rowCount() > 0 ? 0 : -1; }

    // Without regard to case; -1 when absent.
    virtual int fieldIndex(const QString& name) const;
};

// Some rows of another source, in the given order (the selected archives).
class RowSubset : public RowSource {
public:
    RowSubset(const RowSource& rows, QVector<int> picked) : m_rows(rows), m_picked(std::move(picked)) {}

    int fieldCount() const override { return m_rows.fieldCount(); }
    QString fieldName(int field) const override { return m_rows.fieldName(field); }
    int fieldIndex(const QString& name) const override { return m_rows.fieldIndex(name); }
    int rowCount() const override { return m_picked.size(); }
    QVariant value(int row, int field) const override { return m_rows.value(m_picked[row], field); }
    QString text(int row, int field) const override { return m_rows.text(m_picked[row], field); }
    int currentRow() const override { return m_picked.isEmpty() ? -1 : 0; }

private:
    const RowSource& m_rows;
    QVector<int> m_picked;
};

// A source without fields or rows (a data set that is not open, frxDD).
class EmptyRowSource : public RowSource {
public:
    int fieldCount() const override { return 0; }
    QString fieldName(int) const override { return {}; }
    int rowCount() const override { return 0; }
    QVariant value(int, int) const override { return {}; }
};
