/*
 * Reads an xlsx file, a zip archive of XML parts, back for tests: the first sheet's name from the
 * workbook, a number format per style index from the styles, the shared strings, then each cell of
 * the sheet1 part keyed by its reference. Styles and strings are read first because cells name
 * both by index. The reader stays invalid when the archive cannot be opened or no sheet is named.
 */
#include "support/XlsxReader.h"

#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QStringList>
#include <QVector>

namespace {

QByteArray entry(QuaZip& zip, const QString& name)
{
    // A missing entry or a failed open gives an empty array, and the XML loops then find nothing.
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString builtinFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 14: return QStringLiteral("m/d/yy");
    case 49: return QStringLiteral("@");
    // Ids not listed come back as "builtin N", so a test still sees which id a cell used.
    default: return QStringLiteral("builtin %1").arg(id);
    }
}

// The number format of each cell style index.
QVector<QString> styleFormats(const QByteArray& styles)
{
    QHash<int, QString> custom;
    QVector<QString> formats;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                          xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            formats << custom.value(id, builtinFormat(id));
        }
    }
    return formats;
}

QStringList sharedStrings(const QByteArray& data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    QString current;
    bool inItem = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (inItem && xml.isStartElement() && xml.name() == QLatin1String("t")) {
            // All runs of one item are joined, so rich text gives one string; its list position is
            // its shared string index.
            current += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

}

XlsxReader::XlsxReader(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return;
    QXmlStreamReader workbook(entry(zip, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet")) {
            m_sheetName = workbook.attributes().value(QLatin1String("name")).toString();
            break;
        }
    }
    const QVector<QString> formats = styleFormats(entry(zip, QStringLiteral("xl/styles.xml")));
    const QStringList strings = sharedStrings(entry(zip, QStringLiteral("xl/sharedStrings.xml")));
    QXmlStreamReader sheet(entry(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    Cell cell;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            reference = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
            cell = Cell();
            // A cell without s reads as style 0; a style past the end of the list gives "General".
            cell.format = formats.value(sheet.attributes().value(QLatin1String("s")).toInt(), QStringLiteral("General"));
            cell.isNumber = type.isEmpty() || type == QLatin1String("n");
        } else if (sheet.isStartElement() && (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t"))) {
            const QString text = sheet.readElementText();
            // For type s the text is an index into the shared strings, giving empty when out of
            // range; otherwise the text is kept as written, which also covers an inline string's
            // t.
            cell.value = type == QLatin1String("s") ? strings.value(text.toInt()) : text;
        } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c")) {
            m_cells.insert(reference, cell);
        }
    }
    m_valid = !m_sheetName.isEmpty();
}
