#include "reports/workbook/XlsxWorkbook.h"

#include "reports/workbook/CellText.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const QString kDamaged = QStringLiteral("工作簿已损坏或不是 Excel 工作簿");

[[noreturn]] void damaged(const QString& detail)
{
    throw WorkbookError(kDamaged + QStringLiteral("：") + detail);
}

void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        damaged(part + QStringLiteral(" ") + xml.errorString());
}

// "_x000D_" and the like stand for characters XML cannot hold.
QString unescapeOoxml(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        result += QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

// The text of a string item (<si> or <is>): its <t> elements, runs included,
// phonetic guides (<rPh>) left out. The reader stands on the item's start.
QString itemText(QXmlStreamReader& xml)
{
    QString text;
    int phonetic = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"rPh") {
                ++phonetic;
            } else if (xml.name() == u"t") {
                const QString part = xml.readElementText();
                --depth;
                if (phonetic == 0)
                    text += part;
            }
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == u"rPh")
                --phonetic;
        }
    }
    return unescapeOoxml(text);
}

// How a number format shows numbers: the built-in date and time formats
// (those of Chinese installations included) and format codes with date or
// time parts outside quoted texts, escapes and bracketed sections.
XlsxWorkbook::NumberKind kindOfFormat(int id, const QString& code)
{
    using K = XlsxWorkbook::NumberKind;
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return K::Date;
    if (id == 22)
        return K::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return K::Time;
    if (code.isEmpty())
        return K::Number;
    QString plain;
    bool quoted = false, bracketed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracketed = true;
        else if (!quoted && c == u']')
            bracketed = false;
        else if (!quoted && (c == u'\\' || c == u'_' || c == u'*'))
            ++i;
        else if (!quoted && !bracketed)
            plain += c.toLower();
    }
    const bool date = plain.contains(u'y') || plain.contains(u'd') || plain.contains(u'e');
    const bool time = plain.contains(u'h') || plain.contains(u's');
    if (date)
        return time ? K::DateTime : K::Date;
    return time ? K::Time : K::Number;
}

// Column index (0-based) of a cell reference such as "AB12"; -1 when none.
int columnOf(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 || column > 16384 ? -1 : column - 1;
}

// The path of a part that a relationship of the workbook part targets.
QString partPath(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    path.replace(QLatin1String("/./"), QLatin1String("/"));
    return path;
}

bool isInteger(QStringView text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isDigit() && !(i == 0 && text[i] == u'-' && text.size() > 1))
            return false;
    }
    return true;
}

}

XlsxWorkbook::XlsxWorkbook(const QString& file) : m_file(file)
{
    readSheetList();
}

QByteArray XlsxWorkbook::part(const QString& name, bool required) const
{
    QuaZip zip(m_file);
    if (!zip.open(QuaZip::mdUnzip))
        damaged(QStringLiteral("不是 zip 文件"));
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive)) {
        if (required)
            damaged(QStringLiteral("缺少 ") + name);
        return {};
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        damaged(name);
    const QByteArray data = entry.readAll();
    entry.close();
    if (entry.getZipError() != UNZ_OK)
        damaged(name);
    return data;
}

void XlsxWorkbook::readSheetList()
{
    QHash<QString, QString> targets;
    {
        const QByteArray relations = part(QStringLiteral("xl/_rels/workbook.xml.rels"), true);
        QXmlStreamReader xml(relations);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship")
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), xml.attributes().value(QLatin1String("Target")).toString());
        }
        checkXml(xml, QStringLiteral("workbook.xml.rels"));
    }
    const QByteArray workbook = part(QStringLiteral("xl/workbook.xml"), true);
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
            m_date1904 = flag == u"1" || flag == u"true";
        } else if (xml.name() == u"sheet") {
            QString relation;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == u"id")
                    relation = attribute.value().toString();
            }
            const QString target = targets.value(relation);
            if (!target.isEmpty())
                m_sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), partPath(target)});
        }
    }
    checkXml(xml, QStringLiteral("workbook.xml"));
    if (m_sheets.isEmpty())
        damaged(QStringLiteral("没有工作表"));
}

void XlsxWorkbook::readSharedStrings()
{
    const QByteArray data = part(QStringLiteral("xl/sharedStrings.xml"), false);
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sst") {
            bool counted = false;
            const int count = xml.attributes().value(QLatin1String("uniqueCount")).toInt(&counted);
            if (counted && count > 0 && count < 50'000'000)
                m_sharedStrings.reserve(count);
        } else if (xml.isStartElement() && xml.name() == u"si") {
            m_sharedStrings << itemText(xml);
        }
    }
    if (!data.isEmpty())
        checkXml(xml, QStringLiteral("sharedStrings.xml"));
}

void XlsxWorkbook::readStyles()
{
    const QByteArray data = part(QStringLiteral("xl/styles.xml"), false);
    QHash<int, QString> codes;
    QXmlStreamReader xml(data);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(), xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellFormats = false;
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            m_styleKinds.push_back(kindOfFormat(id, codes.value(id)));
        }
    }
    if (!data.isEmpty())
        checkXml(xml, QStringLiteral("styles.xml"));
}

QStringList XlsxWorkbook::sheetNames() const
{
    QStringList names;
    for (const Sheet& sheet : m_sheets)
        names << sheet.name;
    return names;
}

bool XlsxWorkbook::readRows(const QString& sheetName, const RowVisitor& visit)
{
    const Sheet* sheet = nullptr;
    for (const Sheet& candidate : m_sheets) {
        if (candidate.name == sheetName)
            sheet = &candidate;
    }
    if (!sheet)
        throw WorkbookError(QStringLiteral("没有工作表“") + sheetName + QStringLiteral("”"));
    if (!m_detailsRead) {
        readSharedStrings();
        readStyles();
        m_detailsRead = true;
    }
    const QByteArray data = part(sheet->part, true);
    const double size = std::max<qsizetype>(data.size(), 1);
    QXmlStreamReader xml(data);
    QStringList cells;
    int nextRow = 1; // the sheet's row numbers start at 1
    int row = 0;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"row") {
                bool numbered = false;
                row = xml.attributes().value(QLatin1String("r")).toInt(&numbered);
                if (!numbered || row < nextRow)
                    row = nextRow;
                const double progress = double(xml.characterOffset()) / size;
                for (; nextRow < row; ++nextRow) {
                    if (!visit(QStringList(), progress))
                        return false;
                }
                cells.clear();
                nextColumn = 0;
            } else if (xml.name() == u"c") {
                const QXmlStreamAttributes attributes = xml.attributes();
                const int referenced = columnOf(attributes.value(QLatin1String("r")));
                const int column = referenced >= 0 ? referenced : nextColumn;
                nextColumn = column + 1;
                const QStringView type = attributes.value(QLatin1String("t"));
                const int style = attributes.value(QLatin1String("s")).toInt();
                QString value;
                bool inlineText = false;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == u"c")
                        break;
                    if (!xml.isStartElement())
                        continue;
                    if (xml.name() == u"v") {
                        value = xml.readElementText();
                    } else if (xml.name() == u"is") {
                        value = itemText(xml);
                        inlineText = true;
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                QString text;
                if (inlineText || type == u"str" || type == u"e" || type == u"inlineStr") {
                    text = value;
                } else if (type == u"s") {
                    bool ok = false;
                    const int index = value.toInt(&ok);
                    if (ok && index >= 0 && index < m_sharedStrings.size())
                        text = m_sharedStrings[index];
                } else if (type == u"b") {
                    text = value == u"1" || value == u"true" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else if (type == u"d") {
                    text = value.left(10);
                    if (value.size() >= 19 && value.mid(11, 8) != QLatin1String("00:00:00"))
                        text += QLatin1Char(' ') + value.mid(11, 8);
                } else if (!value.isEmpty()) {
                    const NumberKind kind = m_styleKinds.value(style, NumberKind::Number);
                    if (kind == NumberKind::Number && isInteger(value)) {
                        text = value;
                    } else {
                        bool ok = false;
                        const double number = value.toDouble(&ok);
                        if (!ok)
                            text = value;
                        else if (kind == NumberKind::Number)
                            text = CellText::number(number);
                        else
                            text = CellText::fromSerial(number, m_date1904, kind != NumberKind::Date, kind == NumberKind::Time);
                    }
                }
                if (!text.isEmpty()) {
                    while (cells.size() < column)
                        cells << QString();
                    if (cells.size() == column)
                        cells << text;
                    else
                        cells[column] = text;
                }
            }
        } else if (xml.isEndElement() && xml.name() == u"row") {
            nextRow = row + 1;
            if (!visit(cells, double(xml.characterOffset()) / size))
                return false;
        }
    }
    checkXml(xml, sheet->part);
    return true;
}
