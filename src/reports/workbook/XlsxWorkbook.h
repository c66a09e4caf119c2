#pragma once

#include "maintenance/Workbook.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QVector>

// An Excel workbook (.xlsx): a zip of XML parts. Sheets are listed from the
// workbook part and the number formats read from the styles with Qt's XML
// reader; the large parts, a sheet's cells and the shared strings, with
// XmlScanner. Dates are told from numbers by their cells' number formats.
class XlsxWorkbook : public Workbook {
public:
    // Throws WorkbookError when the file is not a readable workbook.
    explicit XlsxWorkbook(const QString& file);

    QStringList sheetNames() const override;
    bool readRows(const QString& sheet, const RowVisitor& visit) override;

    // How a cell style shows a number.
    enum class NumberKind : quint8 { Number, Date, DateTime, Time };

private:
    QByteArray part(const QString& name, bool required) const;
    void readSheetList();
    void readSharedStrings();
    void readStyles();

    struct Sheet {
        QString name;
        QString part;
    };
    QString m_file;
    QVector<Sheet> m_sheets;
    bool m_date1904 = false;
    bool m_detailsRead = false;
    QByteArrayList m_sharedStrings; // UTF-8
    QVector<NumberKind> m_styleKinds; // per cell style index
};
