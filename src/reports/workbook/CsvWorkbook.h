#pragma once

#include "maintenance/Workbook.h"

// Comma-separated values as a workbook of one sheet, named after the file.
// The text is UTF-8 (with or without byte order mark) or, when it is not,
// GBK; fields are separated by commas (or by tabs or semicolons when the
// first line has no comma), and quoted fields may hold separators, quotes
// written twice and line breaks.
class CsvWorkbook : public Workbook {
public:
    // Throws WorkbookError when the file cannot be read or is not text.
    explicit CsvWorkbook(const QString& file);

    QStringList sheetNames() const override;
    bool readRows(const QString& sheet, const RowVisitor& visit) override;

private:
    QString m_name;
    QString m_text;
    QChar m_separator = u',';
};
