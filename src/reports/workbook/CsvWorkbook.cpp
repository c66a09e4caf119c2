/*
 * Loads a whole delimited text file as a workbook with one sheet, named after the file. The
 * constructor reads and decodes the file and picks the separator once, and readRows then parses
 * the stored text character by character, passing each row to the visitor.
 */
#include "reports/workbook/CsvWorkbook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString decode(const QByteArray& bytes)
{
    // A UTF-8 byte order mark decides the encoding directly. Otherwise strict UTF-8 is tried first
    // and GB18030 is the fallback, and an error is raised if neither decodes cleanly.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030");
    if (!gbk.isValid())
        throw WorkbookError(QStringLiteral("无法识别文件的字符编码"));
    const QString fromGbk = gbk.decode(bytes);
    if (gbk.hasError())
        throw WorkbookError(QStringLiteral("文件既不是 UTF-8 也不是 GBK 文本"));
    return fromGbk;
}

// Only the first line is checked, and a comma wins over a tab, which wins over a semicolon; comma
// is the default.
QChar separatorOf(const QString& text)
{
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    if (firstLine.contains(u','))
        return u',';
    if (firstLine.contains(u'\t'))
        return u'\t';
    if (firstLine.contains(u';'))
        return u';';
    return u',';
}

}

CsvWorkbook::CsvWorkbook(const QString& file) : m_name(QFileInfo(file).completeBaseName())
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw WorkbookError(input.errorString());
    const QByteArray bytes = input.readAll();
    // A zero byte is taken as a sign of binary content, so the file is rejected before decoding.
    if (bytes.contains('\0'))
        throw WorkbookError(QStringLiteral("不是文本文件"));
    m_text = decode(bytes);
    m_separator = separatorOf(m_text);
}

QStringList CsvWorkbook::sheetNames() const
{
    return {m_name};
}

bool CsvWorkbook::readRows(const QString& sheet, const RowVisitor& visit)
{
    if (sheet != m_name)
        throw WorkbookError(QStringLiteral("没有工作表“") + sheet + QStringLiteral("”"));
    const qsizetype size = m_text.size();
    QByteArrayList cells;
    QString field;
    bool quoted = false;
    bool lineHasContent = false;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = m_text[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote character. For example, "a""b" gives
            // a"b, and separators and line breaks are kept as text.
            if (c == u'"' && i + 1 < size && m_text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            lineHasContent = true;
        } else if (c == m_separator) {
            cells << field.toUtf8();
            field.clear();
            lineHasContent = true;
        } else if (c == u'\n' || c == u'\r') {
            // A CR LF pair counts as a single line break.
            if (c == u'\r' && i + 1 < size && m_text[i + 1] == u'\n')
                ++i;
            cells << field.toUtf8();
            field.clear();
            // A truly blank line is passed to the visitor as an empty row. A line holding only ""
            // or a separator counts as content and keeps its cells.
            if (!lineHasContent && cells.size() == 1 && cells.constFirst().isEmpty())
                cells.clear();
            // The progress passed to the visitor is the fraction of characters read so far. A
            // false result from the visitor stops the parse and is returned.
            if (!visit(cells, double(i + 1) / size))
                return false;
            cells.clear();
            lineHasContent = false;
        } else {
            field += c;
            lineHasContent = true;
        }
    }
    // A last line without a line break is still sent as a row, with progress 1.0. A trailing line
    // break adds no extra row.
    if (lineHasContent || !field.isEmpty()) {
        cells << field.toUtf8();
        return visit(cells, 1.0);
    }
    return true;
}
