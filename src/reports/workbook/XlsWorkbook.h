#pragma once

#include "maintenance/Workbook.h"

// An Excel 97-2003 workbook (.xls), read with freexl.
class XlsWorkbook : public Workbook {
public:
    // Throws WorkbookError when the file is not a readable workbook or is
    // protected by a password.
    explicit XlsWorkbook(const QString& file);
    ~XlsWorkbook() override;
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    QStringList sheetNames() const override;
    bool readRows(const QString& sheet, const RowVisitor& visit) override;

private:
    const void* m_handle = nullptr;
    QStringList m_sheets;
};
