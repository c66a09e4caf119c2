/*
 * Tests of XmlScanner, a pull scanner over a byte array. next() yields a start, end, text,
 * end-of-document or error token, and name(), text(), attribute() and elementText() read the
 * current token. The file also tests resolveReferences. tokensOf flattens a document into one
 * string, so each case compares the whole token sequence, including where scanning stopped.
 */
#include "reports/workbook/XmlScanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tokens of a document as one line: <name for a start, </name for an
// end, "text" for text (references resolved), ! for an error.
std::string tokensOf(const QByteArray& document)
{
    XmlScanner xml(document);
    std::string seen;
    for (;;) {
        // Only an End or Error token leaves the loop.
        switch (xml.next()) {
        case XmlScanner::Token::StartElement:
            // name() gives the local name without its prefix, so "x:a" appears as "<a".
            seen += '<' + xml.name().toByteArray().toStdString();
            break;
        case XmlScanner::Token::EndElement:
            seen += "</" + xml.name().toByteArray().toStdString();
            break;
        case XmlScanner::Token::Text:
            seen += '"' + xml.text().toStdString() + '"';
            break;
        case XmlScanner::Token::End:
            return seen;
        case XmlScanner::Token::Error:
            // Every error must come with a message.
            EXPECT_FALSE(xml.errorString().isEmpty());
            return seen + '!';
        }
    }
}

TEST(XmlScanner, ReadsWellFormedDocumentsAndStopsAtAnythingElse)
{
    const struct {
        const char* document;
        const char* tokens;
    } cases[] = {
        {"<?xml version=\"1.0\"?><a><b/>x</a>", "<a<b</b\"x\"</a"},
        {"<x:a xmlns:x=\"u\"><x:b>1</x:b></x:a>", "<a<b\"1\"</b</a"},
        {"<a>&lt;&amp;&gt;&quot;&apos;&#65;&#x4E2D;</a>", "<a\"<&>\"'A中\"</a"},
        {"<a><![CDATA[<b>&amp;]]></a>", "<a\"<b>&amp;\"</a"},
        {"<!-- c --><a><!-- <b> --></a>", "<a</a"},
        {"<a>\xE6\xA1\xA3</a>", "<a\"档\"</a"},
        {"<a><b></a>", "<a<b!"},
        {"<a><b>", "<a<b!"},
        {"<a></a><b/>", "<a</a!"},
        {"text<a/>", "!"},
        {"<a b=\"1></a>", "!"},
        {"<a><!-- open</a>", "<a!"},
        {"", "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(tokensOf(QByteArray(c.document)), c.tokens);
    }
}

TEST(XmlScanner, AttributesInEitherQuoteWithReferencesAndElementText)
{
    XmlScanner xml("<r:c r:r=\"AB12\" t='s' v=\"a&amp;b\"><v>1<i>2</i>&#51;</v></r:c>");
    // Attributes belong to the current start element. The prefixed r:r is found as "r", single
    // quotes work and references are resolved.
    ASSERT_EQ(xml.next(), XmlScanner::Token::StartElement);
    EXPECT_EQ(xml.attribute("r"), "AB12");
    EXPECT_EQ(xml.attribute("t"), "s");
    EXPECT_EQ(xml.attribute("v"), "a&b");
    EXPECT_TRUE(xml.attribute("missing").isEmpty());
    ASSERT_EQ(xml.next(), XmlScanner::Token::StartElement);
    // elementText joins the text of v and its nested i and resolves &#51; to "3", consuming
    // everything up to v's end tag.
    EXPECT_EQ(xml.elementText(), "123");
    EXPECT_EQ(xml.name(), "v");
    // After elementText the next token is the end of r:c, not of v.
    EXPECT_EQ(xml.next(), XmlScanner::Token::EndElement);
    EXPECT_EQ(xml.next(), XmlScanner::Token::End);
}

TEST(XmlScanner, MalformedReferencesAreLeftAsTheyStand)
{
    QByteArray text;
    // A bare '&' makes resolving fail, while text without references is copied through unchanged.
    EXPECT_FALSE(resolveReferences("a&b", &text));
    EXPECT_TRUE(resolveReferences("plain", &text));
    EXPECT_EQ(text, "plain");
}

}
