/*
 * Reads .xlsx workbooks from their zip parts. The constructor lists the sheets from the workbook
 * part and its relationships. The first readRows also loads the shared strings and cell styles,
 * and later calls reuse them. Each readRows unzips the sheet part on another thread while those
 * load, then scans the <row> and <c> elements with XmlScanner, turning each cell into the text it
 * shows through cellText. RowScan yields rows with their numbers, and RowSequence fills gaps in
 * the numbering with empty rows before handing rows to the visitor. A large part may be split at a
 * row for two threads, with one full pass as the fallback when the split proves wrong.
 */
#include "reports/workbook/XlsxWorkbook.h"

#include "reports/workbook/CellText.h"
#include "reports/workbook/XmlScanner.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <atomic>
#include <functional>
#include <future>
#include <vector>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const QString kDamaged = QStringLiteral("工作簿已损坏或不是 Excel 工作簿");

[[noreturn]] void damaged(const QString& detail)
{
    // Parsing failures throw here, with the common message followed by the part or the cause.
    throw WorkbookError(kDamaged + QStringLiteral("：") + detail);
}

void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        damaged(part + QStringLiteral(" ") + xml.errorString());
}

// "_x000D_" and the like stand for characters XML cannot hold.
QByteArray unescapeOoxml(QByteArray text)
{
    // Text without "_x" cannot hold an escape and is returned unchanged, without a UTF-8 round
    // trip.
    if (!text.contains("_x"))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    const QString decoded = QString::fromUtf8(text);
    QString result;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(decoded); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(decoded).mid(from, match.capturedStart() - from);
        // The four hex digits become one UTF-16 code unit, so "_x000D_" turns into a carriage
        // return. The text between matches is copied as it is.
        result += QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    result += QStringView(decoded).mid(from);
    return result.toUtf8();
}

// The text of a string item (<si> or <is>): its <t> elements, runs included,
// phonetic guides (<rPh>) left out. The scanner stands on the item's start.
QByteArray itemText(XmlScanner& xml)
{
    QByteArray text;
    // Counts the <rPh> elements open around the scanner; <t> text inside any of them is dropped.
    int phonetic = 0;
    // Depth starts at 1 for the item itself, and the loop ends when the item's end tag brings it
    // back to 0. The <t> branch leaves depth unchanged because elementText takes in the whole
    // element.
    for (int depth = 1; depth > 0;) {
        switch (xml.next()) {
        case XmlScanner::Token::StartElement:
            if (xml.name() == "rPh") {
                ++phonetic;
                ++depth;
            } else if (xml.name() == "t") {
                const QByteArray part = xml.elementText();
                if (phonetic == 0)
                    text += part;
            } else {
                ++depth;
            }
            break;
        case XmlScanner::Token::EndElement:
            --depth;
            if (xml.name() == "rPh")
                --phonetic;
            break;
        case XmlScanner::Token::Text:
            break;
        case XmlScanner::Token::End:
        case XmlScanner::Token::Error:
            // At the end of the data or on a scan error, the text gathered so far is returned
            // without unescaping.
            return text;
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
    // Built-in ids are classed by number alone, whatever code the styles part gives them.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return K::Date;
    if (id == 22)
        return K::DateTime;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return K::Time;
    // Any other id without a custom code shows plain numbers.
    if (code.isEmpty())
        return K::Number;
    QString plain;
    bool quoted = false, bracketed = false;
    // Quoted literals, bracketed sections and the character after a backslash, underscore or
    // asterisk are skipped. What remains is lowercased for the letter tests below.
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
    // 'm' is not tested because it stands for both month and minute. "yyyy-mm-dd hh:mm" has y, d
    // and h, so it is DateTime; "mm:ss" has only s, so it is Time.
    const bool date = plain.contains(u'y') || plain.contains(u'd') || plain.contains(u'e');
    const bool time = plain.contains(u'h') || plain.contains(u's');
    if (date)
        return time ? K::DateTime : K::Date;
    return time ? K::Time : K::Number;
}

// Column index (0-based) of a cell reference such as "AB12"; -1 when none.
int columnOf(QByteArrayView reference)
{
    // Letters add up in base 26 with A as 1: "AB12" gives 1*26+2 = 28, returned as 27. The first
    // non-letter ends the scan.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c >= 'A' && c <= 'Z')
            column = column * 26 + (c - 'A' + 1);
        else if (c >= 'a' && c <= 'z')
            column = column * 26 + (c - 'a' + 1);
        else
            break;
        // A value above 16384 is rejected, which also keeps a long run of letters from overflowing
        // int.
        if (column > 16384)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// The path of a part that a relationship of the workbook part targets.
QString partPath(const QString& target)
{
    // A leading slash makes the target absolute within the package. Other targets are relative to
    // the xl folder: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    path.replace(QLatin1String("/./"), QLatin1String("/"));
    return path;
}

bool isInteger(QByteArrayView text)
{
    // At most 15 characters, so every accepted integer fits a double exactly and can be passed on
    // as written. A lone "-" is refused.
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-' && text.size() > 1))
            return false;
    }
    return true;
}

void checkScan(const XmlScanner& xml, XmlScanner::Token token, const QString& part)
{
    if (token == XmlScanner::Token::Error)
        damaged(part + QStringLiteral(" ") + xml.errorString());
}

}

XlsxWorkbook::XlsxWorkbook(const QString& file) : m_file(file)
{
    // Only the sheet list is read here; shared strings and styles wait for the first readRows.
    readSheetList();
}

QByteArray XlsxWorkbook::part(const QString& name, bool required) const
{
    // Each call opens the zip anew, so the unpacking thread in readRows and the calling thread
    // never share a QuaZip.
    QuaZip zip(m_file);
    if (!zip.open(QuaZip::mdUnzip))
        damaged(QStringLiteral("不是 zip 文件"));
    // Names match without regard to case. A missing optional part gives an empty array, which
    // callers treat as absent.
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
    // The error is checked after close as well as on open, so a failure while finishing the entry
    // also counts as damage.
    if (entry.getZipError() != UNZ_OK)
        damaged(name);
    return data;
}

void XlsxWorkbook::readSheetList()
{
    // Maps relationship ids to their targets, so that each <sheet>'s relationship id can be
    // resolved.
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
            // The id attribute is matched by its local name, whatever prefix its namespace has.
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == u"id")
                    relation = attribute.value().toString();
            }
            const QString target = targets.value(relation);
            // A sheet whose relationship is missing is left out of the list instead of failing.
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
    // Without a shared strings part the table stays empty, and every "s" cell then reads as empty.
    if (data.isEmpty())
        return;
    XmlScanner xml(data);
    for (XmlScanner::Token token; (token = xml.next()) != XmlScanner::Token::End;) {
        checkScan(xml, token, QStringLiteral("sharedStrings.xml"));
        if (token != XmlScanner::Token::StartElement)
            continue;
        if (xml.name() == "sst") {
            bool counted = false;
            const int count = xml.attribute("uniqueCount").toInt(&counted);
            // The declared count only reserves space, and only below a bound, so a wrong or huge
            // count cannot force a large allocation. The table grows by the <si> items actually
            // found.
            if (counted && count > 0 && count < 50'000'000)
                m_sharedStrings.reserve(count);
        } else if (xml.name() == "si") {
            // itemText consumes the whole <si>, so its inner <t> elements never reach this loop.
            m_sharedStrings << itemText(xml);
        }
    }
}

void XlsxWorkbook::readStyles()
{
    // A missing part gives empty data. The reader's error is then ignored below, and every style
    // falls back to Number.
    const QByteArray data = part(QStringLiteral("xl/styles.xml"), false);
    QHash<int, QString> codes;
    QXmlStreamReader xml(data);
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            // Custom codes are collected as they appear. This relies on <numFmts> coming before
            // <cellXfs>, as the schema orders them, so that codes.value finds them.
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(), xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            // Only <xf> elements inside <cellXfs> count, since a cell's s attribute is a position
            // in that list and <cellStyleXfs> holds xf elements too.
            inCellFormats = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellFormats = false;
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            // Entry i is the kind for style i, the index a cell's s attribute gives.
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

namespace {

// The text of a <v> element, which is one text without references as a rule.
QByteArray valueText(XmlScanner& xml)
{
    // The scanner stands on the start of <v>; an immediate end tag means an empty value.
    if (xml.next() == XmlScanner::Token::EndElement)
        return {};
    // Text with references is taken decoded, with any remaining text appended.
    if (xml.textHasReferences())
        return xml.text() + xml.elementText();
    const QByteArrayView raw = xml.rawText();
    QByteArray rest = xml.elementText();
    // Without references the raw bytes are used. When nothing follows, fromRawData wraps them
    // without copying, so the result points into the sheet data and must not outlive it.
    return rest.isEmpty() ? QByteArray::fromRawData(raw.data(), raw.size()) : raw.toByteArray() + rest;
}

// The text a cell shows, from its type, number format and value.
QByteArray cellText(QByteArrayView type, XlsxWorkbook::NumberKind kind, const QByteArray& value, const QByteArrayList& shared,
                    bool date1904)
{
    // The common case: an untyped integer in a plain number style is returned as written, e.g.
    // "42".
    if (type.isEmpty() && kind == XlsxWorkbook::NumberKind::Number && isInteger(value))
        return value;
    using K = XlsxWorkbook::NumberKind;
    if (type == "s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An index that is not a number or lies outside the table gives an empty text instead of
        // failing.
        return ok && index >= 0 && index < shared.size() ? shared[index] : QByteArray();
    }
    if (type == "str" || type == "e" || type == "inlineStr")
        return value;
    if (type == "b")
        return value == "1" || value == "true" ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
    if (type == "d") {
        // ISO values keep their date part. The time, from offset 11, is added only when present
        // and not midnight.
        QByteArray text = value.left(10);
        if (value.size() >= 19 && value.mid(11, 8) != "00:00:00")
            text += ' ' + value.mid(11, 8);
        return text;
    }
    // Empty values and plain integers pass through, and a value that does not parse as a double is
    // returned as written.
    if (value.isEmpty() || (kind == K::Number && isInteger(value)))
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    if (kind == K::Number)
        return CellText::number(number);
    // Date-like kinds go to CellText::fromSerial with the 1904 flag. The third argument is set for
    // DateTime and Time, the fourth for Time only.
    return CellText::fromSerial(number, date1904, kind != K::Date, kind == K::Time);
}

}

namespace {

// Sheets smaller than this are read by one reader.
constexpr qsizetype kSplitFrom = 4 * 1024 * 1024;

// The rows of a stretch of a sheet part as its <row> elements give them:
// the row number its "r" attribute gives (0 when none) and the cells' texts.
class RowScan {
public:
    // Done when the scanned stretch ends, Stopped when the row callback returns false, Failed on a
    // scan error or on a cell cut off by the end.
    enum class Result { Done, Stopped, Failed };
    using Row = std::function<bool(int number, const QByteArrayList& cells, qsizetype offset)>;

    // kinds and shared are held by reference, so they must outlive the scan; readRows passes its
    // own members.
    RowScan(const QVector<XlsxWorkbook::NumberKind>& kinds, const QByteArrayList& shared, bool date1904)
        : m_kinds(kinds), m_shared(shared), m_date1904(date1904)
    {
    }

    Result run(XmlScanner& xml, const Row& row) const
    {
        QByteArrayList cells;
        // number and cells hold the row being built until its end tag hands it on, together with
        // the scanner's offset for progress.
        int number = 0;
        int nextColumn = 0;
        for (XmlScanner::Token token; (token = xml.next()) != XmlScanner::Token::End;) {
            if (token == XmlScanner::Token::Error)
                return Result::Failed;
            // A row is handed on only at its end tag, so a row cut off by the end of the stretch
            // is never handed on.
            if (token == XmlScanner::Token::EndElement && xml.name() == "row") {
                if (!row(number, cells, xml.offset()))
                    return Result::Stopped;
                continue;
            }
            if (token != XmlScanner::Token::StartElement)
                continue;
            if (xml.name() == "row") {
                bool numbered = false;
                number = xml.attribute("r").toInt(&numbered);
                // A missing, malformed or non-positive r leaves 0, which RowSequence places right
                // after the previous row.
                if (!numbered || number < 1)
                    number = 0;
                cells.clear();
                nextColumn = 0;
            } else if (xml.name() == "c" && !readCell(xml, cells, nextColumn)) {
                return Result::Failed;
            }
        }
        return Result::Done;
    }

private:
    bool readCell(XmlScanner& xml, QByteArrayList& cells, int& nextColumn) const
    {
        // A cell without a usable r takes the column after the previous cell; nextColumn is reset
        // at each <row>.
        int column = nextColumn;
        QByteArrayView type;
        int style = 0;
        xml.forEachAttribute([&](QByteArrayView name, QByteArrayView raw) {
            if (name == "r") {
                if (const int referenced = columnOf(raw); referenced >= 0)
                    column = referenced;
            } else if (name == "t") {
                type = raw;
            } else if (name == "s") {
                // An index that does not parse gives 0, and an index beyond m_styleKinds falls
                // back to Number below.
                style = raw.toInt();
            }
        });
        nextColumn = column + 1;
        const XlsxWorkbook::NumberKind kind = m_kinds.value(style, XlsxWorkbook::NumberKind::Number);
        QByteArray value;
        // Depth counts from the <c> start. <v> and <is> are consumed whole by their readers, and
        // other children such as <f> are skipped, so only </c> brings depth to 0 and formula text
        // is never read.
        for (int depth = 1; depth > 0;) {
            const XmlScanner::Token inner = xml.next();
            // Running out of data inside a cell counts as a failure.
            if (inner == XmlScanner::Token::Error || inner == XmlScanner::Token::End)
                return false;
            if (inner == XmlScanner::Token::EndElement) {
                --depth;
            } else if (inner == XmlScanner::Token::StartElement) {
                if (xml.name() == "v")
                    value = valueText(xml);
                else if (xml.name() == "is")
                    value = itemText(xml);
                else if (!xml.skipElement())
                    return false;
            }
        }
        const QByteArray text = cellText(type, kind, value, m_shared, m_date1904);
        // Empty texts are not stored, so they never lengthen the row. A cell in column C after one
        // in A pads index 1 with an empty entry, and a repeated column overwrites the earlier
        // text.
        if (!text.isEmpty()) {
            while (cells.size() < column)
                cells << QByteArray();
            if (cells.size() == column)
                cells << text;
            else
                cells[column] = text;
        }
        return true;
    }

    const QVector<XlsxWorkbook::NumberKind>& m_kinds;
    const QByteArrayList& m_shared;
    bool m_date1904;
};

// Hands the rows to the visitor in order, with the empty rows the numbers
// skip; the first `skip` rows (those handed over before) are left out.
class RowSequence {
public:
    RowSequence(const Workbook::RowVisitor& visit, double size, qint64 skip) : m_visit(visit), m_size(size), m_skip(skip) {}

    bool add(int number, const QByteArrayList& cells, qsizetype offset)
    {
        // A row numbered 0 or below the next expected row goes at the next row, so positions never
        // move backwards. Rows 1 and 4 hand on empty rows 2 and 3 before row 4.
        const int row = number >= m_nextRow ? number : m_nextRow;
        for (; m_nextRow < row; ++m_nextRow) {
            // Filler rows carry the offset of the row that follows them.
            if (!hand(QByteArrayList(), offset))
                return false;
        }
        m_nextRow = row + 1;
        return hand(cells, offset);
    }
    qint64 handed() const { return m_handed; }

private:
    bool hand(const QByteArrayList& cells, qsizetype offset)
    {
        // The first m_skip rows, fillers included, are counted but not handed on, so a full pass
        // can resume after rows a split read already delivered.
        if (m_handed++ < m_skip)
            return true;
        // Progress is the byte offset over the part's size.
        return m_visit(cells, double(offset) / m_size);
    }

    const Workbook::RowVisitor& m_visit;
    double m_size;
    qint64 m_skip;
    qint64 m_handed = 0;
    int m_nextRow = 1; // the sheet's row numbers start at 1
};

// Where a large sheet part may be cut in two for two readers: the start of a
// <row> element past its middle, and the elements open at the first row
// (worksheet and sheetData, as the part names them). A cut that turns out not
// to stand between two rows is found when the first half is read.
struct Cut {
    // -1 means no cut.
    qsizetype at = -1;
    QVector<QByteArrayView> open;
};

Cut cutOf(const QByteArray& data)
{
    if (data.size() < kSplitFrom)
        return {};
    XmlScanner prologue(data);
    for (XmlScanner::Token token; (token = prologue.next()) != XmlScanner::Token::End;) {
        if (token == XmlScanner::Token::Error)
            return {};
        if (token == XmlScanner::Token::StartElement && prologue.name() == "row")
            break;
    }
    // At the first <row> start, the open elements are its ancestors and the row itself. Fewer than
    // two means there is no container to reopen in the second half.
    QVector<QByteArrayView> open = prologue.openElements();
    if (open.size() < 2)
        return {};
    open.removeLast(); // the row itself
    // The search starts at the middle. "<row" must be followed by whitespace or '>', so a longer
    // name such as "<rows" is not taken.
    for (qsizetype at = data.indexOf("<row", data.size() / 2); at >= 0; at = data.indexOf("<row", at + 4)) {
        const char after = at + 4 < data.size() ? data[at + 4] : '\0';
        if (after == ' ' || after == '>' || after == '\t' || after == '\n' || after == '\r')
            return {at, open};
    }
    return {};
}

}

bool XlsxWorkbook::readRows(const QString& sheetName, const RowVisitor& visit)
{
    const Sheet* sheet = nullptr;
    // The loop does not stop at a match, so with repeated names the last sheet wins.
    for (const Sheet& candidate : m_sheets) {
        if (candidate.name == sheetName)
            sheet = &candidate;
    }
    if (!sheet)
        throw WorkbookError(QStringLiteral("没有工作表“") + sheetName + QStringLiteral("”"));
    // The sheet is unpacked while the shared strings are read.
    std::future<QByteArray> unpacked = std::async(std::launch::async, [this, sheet] { return part(sheet->part, true); });
    // Strings and styles load once per workbook. If loading throws, m_detailsRead stays false and
    // the next call tries again, while the future's destructor waits for the unpacking thread.
    if (!m_detailsRead) {
        readSharedStrings();
        readStyles();
        m_detailsRead = true;
    }
    // get rethrows a damaged-part error raised on the unpacking thread.
    const QByteArray data = unpacked.get();
    // At least 1, so an empty part does not divide by zero in the progress figures.
    const double size = double(std::max<qsizetype>(data.size(), 1));
    const RowScan scan(m_styleKinds, m_sharedStrings, m_date1904);
    qint64 handed = 0;
    // A large sheet is read in two halves side by side: the first handed on
    // as it is read, the second kept until the first is through.
    if (const Cut cut = cutOf(data); cut.at > 0) {
        struct Kept {
            int number;
            QByteArrayList cells;
            qsizetype offset;
        };
        // Only the second thread fills kept, and it is read only after secondRead.get(), which
        // orders the two.
        std::vector<Kept> kept;
        std::atomic<bool> stopped = false;
        // The second scanner starts at the cut with the cut's open elements taken as already open,
        // so their end tags at the part's end balance.
        XmlScanner second(data, cut.at, data.size(), cut.open);
        std::future<RowScan::Result> secondRead = std::async(std::launch::async, [&] {
            return scan.run(second, [&](int number, const QByteArrayList& cells, qsizetype offset) {
                kept.push_back({number, cells, offset});
                // The second reader stops early once the visitor has stopped the first. stopped is
                // atomic because one thread writes it while the other reads it.
                return !stopped;
            });
        });
        // The first scanner ends at the cut, so its last complete tag should be a row's end.
        XmlScanner first(data, 0, cut.at, {});
        RowSequence sequence(visit, size, 0);
        const RowScan::Result firstRead = scan.run(first, [&](int number, const QByteArrayList& cells, qsizetype offset) {
            return sequence.add(number, cells, offset);
        });
        stopped = firstRead == RowScan::Result::Stopped;
        const RowScan::Result secondResult = secondRead.get();
        if (firstRead == RowScan::Result::Stopped)
            return false;
        // The split holds only if the first half ended Done with exactly the cut's elements still
        // open, the second ended Done with nothing open, and any kept rows begin with a numbered
        // row.
        const bool cutBetweenRows = firstRead == RowScan::Result::Done && first.openElements() == cut.open;
        if (cutBetweenRows && secondResult == RowScan::Result::Done && second.openElements().isEmpty()
            && (kept.empty() || kept.front().number > 0)) {
            // The kept rows continue the same sequence, so a numbering gap between the halves is
            // still filled.
            for (const Kept& row : kept) {
                if (!sequence.add(row.number, row.cells, row.offset))
                    return false;
            }
            return true;
        }
        // Otherwise the rows already handed on are counted, so the full pass below skips them and
        // the visitor sees no row twice.
        handed = sequence.handed();
    }
    // One reader for the whole part, leaving out the rows handed on before.
    XmlScanner xml(data);
    RowSequence sequence(visit, size, handed);
    const RowScan::Result result = scan.run(xml, [&](int number, const QByteArrayList& cells, qsizetype offset) {
        return sequence.add(number, cells, offset);
    });
    // Only the full pass throws for damage; a failed split just falls back to it.
    if (result == RowScan::Result::Failed)
        damaged(sheet->part + QStringLiteral(" ") + xml.errorString());
    // False when the visitor stopped the scan.
    return result == RowScan::Result::Done;
}
