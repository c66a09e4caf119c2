#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

// How far a long piece of work over rows has come (done of total rows, total
// 0 when not known); returns false when the operator stopped it.
using RowProgress = std::function<bool(qint64 done, qint64 total)>;

// A workbook that cannot be read: damaged, encrypted or not a workbook.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A spreadsheet as the import reads it: its sheets by name, each read row by
// row as the texts its cells show (in UTF-8), the first row naming the
// columns. Numbers are written in their shortest form, dates as "yyyy-MM-dd"
// (with " hh:mm:ss" when they carry a time), booleans as "TRUE" and "FALSE".
class Workbook {
public:
    // One row: the texts of its cells from the first column on (trailing
    // empty cells may be missing); and how far the sheet has been read,
    // from 0 to 1. Returns false to stop reading.
    using RowVisitor = std::function<bool(const QByteArrayList& cells, double progress)>;

    virtual ~Workbook() = default;
    virtual QStringList sheetNames() const = 0;
    // Reads every row of the sheet in order, empty rows between others
    // included. False when the visitor stopped it. Throws WorkbookError.
    virtual bool readRows(const QString& sheet, const RowVisitor& visit) = 0;
};
