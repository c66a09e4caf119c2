#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

enum class FieldType { Integer, Real, Bool, Text, Memo, DateTime, Blob };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // declared width of a text column; 0 when none is declared
};

// The rows a list shows, whichever way they are held: all values in memory
// (DataSet), or only the keys of the rows in order with the values of the rows
// on screen fetched when asked for (KeyedRowSet). Rows are addressed by their
// position in the present order; a bookmark names a row whatever the order.
// Grids, editors, reports and the export read either through this interface.
class RowSet : public QObject {
    Q_OBJECT
public:
    using Bookmark = qint64;
    static constexpr Bookmark kNoBookmark = -1;

    explicit RowSet(QObject* parent = nullptr) : QObject(parent) {}

    // ---- structure ----
    virtual const QVector<Field>& fields() const = 0;
    int fieldCount() const { return fields().size(); }
    const Field& field(int column) const { return fields()[column]; }
    // Without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;

    // ---- values (row = position in the present order) ----
    virtual int recordCount() const = 0;
    bool isEmpty() const { return recordCount() == 0; }
    virtual bool isNull(int row, int column) const = 0;
    virtual qint64 intValue(int row, int column) const = 0;
    virtual double realValue(int row, int column) const = 0; // texts are read as numbers
    virtual QString text(int row, int column) const = 0;     // numbers in their shortest form
    virtual QByteArray bytes(int row, int column) const = 0;
    virtual QVariant value(int row, int column) const = 0;   // null, qint64, double, bool, QString or QByteArray
    QVariant value(int row, const QString& fieldName) const;

    // ---- current row ----
    int currentRow() const { return m_current; } // -1 when empty
    bool setCurrentRow(int row);
    bool first() { return setCurrentRow(0); }
    bool last() { return setCurrentRow(recordCount() - 1); }
    bool next() { return setCurrentRow(m_current + 1); }
    bool prior() { return setCurrentRow(m_current - 1); }
    QVariant fieldValue(const QString& fieldName) const; // of the current row
    QString fieldText(const QString& fieldName) const;

    virtual Bookmark bookmark(int row) const = 0;
    Bookmark bookmark() const { return bookmark(m_current); }
    virtual int rowOf(Bookmark mark) const = 0; // -1 when the row is gone
    bool gotoBookmark(Bookmark mark) { return setCurrentRow(rowOf(mark)); }
    // Moves to the first row whose field equals value (texts without regard to case).
    virtual bool locate(const QString& fieldName, const QVariant& value) = 0;

    // ---- order ----
    // Keys such as "f_code ASC,f_name DESC," (trailing comma allowed; a key
    // without a direction is ascending; unknown fields are skipped). An empty
    // text restores the order of the statement. The current row is kept.
    virtual void sortBy(const QString& keys) = 0;
    virtual const QString& sortKeys() const = 0;

    // ---- footers ----
    // The column's total over all rows; empty while the engine is still adding
    // up (sumsChanged() follows) or when it could not.
    virtual std::optional<double> sum(int column) = 0;

    // A value of a row was written to the database: the row shows it.
    virtual void valueWritten(int row, int column, const QVariant& value) = 0;

Q_SIGNALS:
    void reset();                     // loaded, cleared or reordered
    void currentRowChanged(int row);  // -1 when the rows became empty
    void valueChanged(int row, int column);
    void sumsChanged();

protected:
    // Sets the current row without a signal (the caller resets).
    void placeCurrentRow(int row) { m_current = row; }

private:
    int m_current = -1;
};
