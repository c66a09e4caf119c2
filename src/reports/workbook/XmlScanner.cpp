/*
 * Turns a UTF-8 byte buffer into a stream of tokens. next() moves m_at through text, start and end
 * tags, comments, processing instructions and CDATA, and keeps a stack of the open elements'
 * qualified names; the stack is used to match end tags and to catch a document that ends before
 * its root does. Names, attributes and text are views into the caller's buffer, so that QByteArray
 * must outlive the scanner and every view it hands out; only text(), attribute() and elementText()
 * copy bytes and resolve references. The first failure stores a message, moves to the end of the
 * buffer, and makes every later call return Error.
 */
#include "reports/workbook/XmlScanner.h"

#include <algorithm>
#include <cstring>

namespace {

// Only the four whitespace characters XML allows between markup count here.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Drops a namespace prefix: "x:row" gives "row", and a name without a colon comes back whole.
QByteArrayView localName(QByteArrayView qualified)
{
    const qsizetype colon = qualified.indexOf(':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// Writes one code point as 1 to 4 UTF-8 bytes. For example 0x4E2D gives E4 B8 AD:
// 0xE0|(0x4E2D>>12), then 0x80|0x38, then 0x80|0x2D. Callers keep code between 1 and 0x10FFFF.
void appendUtf8(QByteArray* out, uint code)
{
    if (code < 0x80) {
        out->append(char(code));
    } else if (code < 0x800) {
        out->append(char(0xC0 | (code >> 6)));
        out->append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out->append(char(0xE0 | (code >> 12)));
        out->append(char(0x80 | ((code >> 6) & 0x3F)));
        out->append(char(0x80 | (code & 0x3F)));
    } else {
        out->append(char(0xF0 | (code >> 18)));
        out->append(char(0x80 | ((code >> 12) & 0x3F)));
        out->append(char(0x80 | ((code >> 6) & 0x3F)));
        out->append(char(0x80 | (code & 0x3F)));
    }
}

}

// With no '&' the bytes are copied as they stand. Otherwise each reference runs from '&' to the
// next ';', for example "a&lt;b&#x41;" gives "a<bA". On false, *text holds only what was built
// before the bad reference.
bool resolveReferences(QByteArrayView raw, QByteArray* text)
{
    if (!raw.contains('&')) {
        *text = raw.toByteArray();
        return true;
    }
    text->clear();
    text->reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            text->append(raw[i]);
            continue;
        }
        // A '&' with no later ';' makes the whole text malformed.
        const qsizetype end = raw.indexOf(';', i);
        if (end < 0)
            return false;
        const QByteArrayView reference = raw.sliced(i + 1, end - i - 1);
        if (reference == "lt")
            text->append('<');
        else if (reference == "gt")
            text->append('>');
        else if (reference == "amp")
            text->append('&');
        else if (reference == "quot")
            text->append('"');
        else if (reference == "apos")
            text->append('\'');
        else if (reference.startsWith('#')) {
            bool ok = false;
            // "#x41" is read as hex and "#65" as decimal; both give 'A'.
            const uint code = reference.startsWith("#x") ? reference.sliced(2).toUInt(&ok, 16) : reference.sliced(1).toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF)
                return false;
            appendUtf8(text, code);
        } else {
            return false;
        }
        // The loop's ++i then steps past the ';'.
        i = end;
    }
    return true;
}

// In a whole document (m_stretch false), running out of bytes with elements still open, or before
// any root element, is an error.
XmlScanner::XmlScanner(const QByteArray& document) : m_data(document.constData()), m_size(document.size()) {}

// The end is clamped to the document's size. End tags inside the stretch are matched by their
// bytes against the open names passed in.
XmlScanner::XmlScanner(const QByteArray& document, qsizetype from, qsizetype to, QVector<QByteArrayView> open)
    : m_data(document.constData()), m_size(std::min(to, document.size())), m_at(from), m_stretch(true), m_open(std::move(open))
{
}

// Only the first message is kept, with the offset where it happened appended. Jumping to m_size
// stops any further scanning.
XmlScanner::Token XmlScanner::fail(const char* what)
{
    if (m_error.isEmpty())
        m_error = QString::fromLatin1(what) + QStringLiteral("（位置 %1）").arg(m_at);
    m_at = m_size;
    return Token::Error;
}

// On success m_at stands just after the terminator; on failure it does not move.
bool XmlScanner::skipPast(QByteArrayView terminator)
{
    const QByteArrayView rest(m_data + m_at, m_size - m_at);
    const qsizetype found = rest.indexOf(terminator);
    if (found < 0)
        return false;
    m_at += found + terminator.size();
    return true;
}

// A pending end from an empty element is handed out before anything else, so the caller sees
// StartElement and then EndElement for it.
XmlScanner::Token XmlScanner::next()
{
    if (!m_error.isEmpty())
        return Token::Error;
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_open.removeLast();
        // Once the stack is empty the root is done, and any later start tag fails.
        m_rootDone = m_open.isEmpty();
        return Token::EndElement;
    }
    for (;;) {
        // A stretch simply ends here. A whole document must have opened and closed its root.
        if (m_at >= m_size) {
            if (!m_stretch && (!m_open.isEmpty() || !m_rootDone))
                return fail("文档不完整");
            return Token::End;
        }
        // A text run lasts until the next '<' or the end. Outside any element only whitespace may
        // appear, for example between the declaration and the root, and it is skipped without a
        // token.
        if (m_data[m_at] != '<') {
            const void* lt = std::memchr(m_data + m_at, '<', size_t(m_size - m_at));
            const qsizetype end = lt ? static_cast<const char*>(lt) - m_data : m_size;
            m_text = QByteArrayView(m_data + m_at, end - m_at);
            m_textIsRaw = false;
            m_at = end;
            if (m_open.isEmpty()) {
                for (char c : m_text) {
                    if (!isSpace(c))
                        return fail("元素外有文字");
                }
                continue;
            }
            return Token::Text;
        }
        // The byte after '<' picks the construct. '\0' stands for a '<' that is the last byte, and
        // that case then fails in startTag.
        const char second = m_at + 1 < m_size ? m_data[m_at + 1] : '\0';
        if (second == '/')
            return endTag();
        if (second != '?' && second != '!')
            return startTag();
        const QByteArrayView rest(m_data + m_at, m_size - m_at);
        if (second == '?') {
            if (!skipPast("?>"))
                return fail("处理指令不完整");
        } else if (rest.startsWith("<!--")) {
            if (!skipPast("-->"))
                return fail("注释不完整");
        } else if (rest.startsWith("<![CDATA[")) {
            // 9 is the length of "<![CDATA[". The content is returned verbatim and marked raw, so
            // text() does not resolve references in it. CDATA outside any element is an error.
            const qsizetype end = rest.indexOf("]]>");
            if (end < 0 || m_open.isEmpty())
                return fail("CDATA 不完整");
            m_text = rest.sliced(9, end - 9);
            m_textIsRaw = true;
            m_at += end + 3;
            return Token::Text;
        } else if (!skipPast(">")) {
            return fail("声明不完整");
        }
    }
}

// The name ends at whitespace, '>' or '/'. The scan then runs to the first '>' outside quotes, so
// a '>' inside an attribute value does not end the tag; a bare '<' before it does, and that is an
// error.
XmlScanner::Token XmlScanner::startTag()
{
    if (m_rootDone)
        return fail("根元素之后还有元素");
    qsizetype at = m_at + 1;
    const qsizetype nameStart = at;
    while (at < m_size && !isSpace(m_data[at]) && m_data[at] != '>' && m_data[at] != '/')
        ++at;
    if (at == nameStart || at >= m_size)
        return fail("标签不完整");
    const QByteArrayView qualified(m_data + nameStart, at - nameStart);
    const qsizetype attributesStart = at;
    char quote = 0;
    for (; at < m_size; ++at) {
        const char c = m_data[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>' || c == '<') {
            break;
        }
    }
    if (at >= m_size || m_data[at] != '>')
        return fail("标签不完整");
    // "/>" closes an empty element. For `<c r="A1"/>` the attributes are ` r="A1"` without the
    // '/'. For `<br/>` the name stops at '/', so at-1 equals attributesStart and the tag still
    // counts as empty.
    const bool empty = m_data[at - 1] == '/' && at - 1 >= attributesStart;
    m_attributes = QByteArrayView(m_data + attributesStart, (empty ? at - 1 : at) - attributesStart);
    m_name = localName(qualified);
    // The qualified name is pushed, so the end tag must repeat the same prefix.
    m_open.append(qualified);
    m_pendingEnd = empty;
    m_at = at + 1;
    return Token::StartElement;
}

// Reads from "</" to the first '>', trims trailing whitespace, and requires an exact byte match
// with the innermost open name.
XmlScanner::Token XmlScanner::endTag()
{
    const void* found = std::memchr(m_data + m_at, '>', size_t(m_size - m_at));
    if (!found)
        return fail("结束标签不完整");
    const qsizetype close = static_cast<const char*>(found) - (m_data + m_at);
    QByteArrayView qualified(m_data + m_at + 2, close - 2);
    while (!qualified.isEmpty() && isSpace(qualified.back()))
        qualified.chop(1);
    if (m_open.isEmpty() || m_open.constLast() != qualified)
        return fail("结束标签不匹配");
    m_open.removeLast();
    m_rootDone = m_open.isEmpty();
    m_name = localName(qualified);
    m_at += close + 1;
    return Token::EndElement;
}

// Attributes are compared by local name, so "r:id" answers attribute("id"). If a name appears
// twice, the later value replaces the earlier one.
QByteArray XmlScanner::attribute(QByteArrayView wanted) const
{
    QByteArray value;
    forEachAttribute([&](QByteArrayView name, QByteArrayView raw) {
        if (name == wanted)
            resolveReferences(raw, &value);
    });
    return value;
}

// A malformed reference does not fail the text: the raw bytes are returned instead.
QByteArray XmlScanner::text() const
{
    if (m_textIsRaw)
        return m_text.toByteArray();
    QByteArray resolved;
    if (!resolveReferences(m_text, &resolved))
        return m_text.toByteArray();
    return resolved;
}

// Call this right after a StartElement. depth counts nested starts and ends until the matching
// end. An empty element ends at once through its pending end. Returns false if the input ends or
// fails first.
bool XmlScanner::skipElement()
{
    for (int depth = 1; depth > 0;) {
        switch (next()) {
        case Token::StartElement:
            ++depth;
            break;
        case Token::EndElement:
            --depth;
            break;
        case Token::Text:
            break;
        case Token::End:
        case Token::Error:
            return false;
        }
    }
    return true;
}

// Joins the text of every depth, in document order, until the matching end. On End or Error it
// returns what it has gathered so far, and errorString() tells what went wrong.
QByteArray XmlScanner::elementText()
{
    QByteArray collected;
    for (int depth = 1; depth > 0;) {
        switch (next()) {
        case Token::StartElement:
            ++depth;
            break;
        case Token::EndElement:
            --depth;
            break;
        case Token::Text:
            if (collected.isEmpty())
                collected = text();
            else
                collected += text();
            break;
        case Token::End:
        case Token::Error:
            return collected;
        }
    }
    return collected;
}
