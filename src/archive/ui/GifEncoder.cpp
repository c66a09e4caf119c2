/*
 * Writes a one-frame GIF89a by hand. encodeGif reduces the picture to an 8-bit indexed image and
 * writes the header, the global colour table and the image descriptor. compress then runs LZW over
 * the colour indices and hands each code to CodeWriter, which packs the bits into length-prefixed
 * sub-blocks appended to the same output.
 */
#include "archive/ui/GifEncoder.h"

#include <QHash>
#include <QImage>

namespace {

// GIF codes are at most 12 bits wide, so there are at most 4096 codes.
constexpr int kMaxCodes = 4096;

// Little-endian 16-bit field, as GIF stores its sizes.
void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Codes packed least significant bit first into sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out) : m_out(out) {}

    void put(int code, int size)
    {
        // Fewer than 8 bits are pending between calls, so a code of up to 12 bits always fits in
        // the 32-bit buffer.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            pushByte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    // Writes the last partial byte and the last block, then the zero-length block that ends the
    // image data.
    void finish()
    {
        if (m_count > 0)
            pushByte(char(m_bits & 0xFF));
        flushBlock();
        m_out.append('\0');
    }

private:
    void pushByte(char byte)
    {
        m_block.append(byte);
        // Flushing at 255 keeps each block's size within its one length byte.
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// Variable-length LZW over the colour indices, the dictionary starting
// afresh with a clear code when it is full.
void compress(const QImage& indexed, int minimumCodeSize, QByteArray& out)
{
    // For minimumCodeSize 8 the clear code is 256, the end code is 257, the first free code is 258
    // and codes start 9 bits wide.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    CodeWriter writer(out);
    QHash<quint32, int> dictionary;
    int nextCode = end + 1;
    int codeSize = minimumCodeSize + 1;
    writer.put(clear, codeSize);
    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            // The prefix code (below 4096) is shifted past the 8-bit pixel, so different prefix
            // and pixel pairs never share a key.
            const quint32 key = (quint32(prefix) << 8) | quint32(pixel);
            const auto found = dictionary.constFind(key);
            if (found != dictionary.constEnd()) {
                prefix = *found;
                continue;
            }
            writer.put(prefix, codeSize);
            if (nextCode < kMaxCodes) {
                // The width grows before the new code is added: at codeSize 9 and nextCode 512,
                // later codes are written in 10 bits.
                if (nextCode == (1 << codeSize))
                    ++codeSize;
                dictionary.insert(key, nextCode++);
            } else {
                // With the table full, the clear code goes out at the current 12-bit width and the
                // dictionary starts again from its first state.
                writer.put(clear, codeSize);
                dictionary.clear();
                nextCode = end + 1;
                codeSize = minimumCodeSize + 1;
            }
            prefix = pixel;
        }
    }
    // prefix stays -1 only for an empty image; then only the clear and end codes are written.
    if (prefix >= 0)
        writer.put(prefix, codeSize);
    writer.put(end, codeSize);
    writer.finish();
}

}

QByteArray encodeGif(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage indexed = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> colours = indexed.colorTable();
    // The smallest power of two that holds every colour, at least 2^1: 3 colours give 2 bits, and
    // 200 colours give 8 bits.
    int tableBits = 1;
    while ((1 << tableBits) < colours.size())
        ++tableBits;

    QByteArray out("GIF89a");
    appendWord(out, indexed.width());
    appendWord(out, indexed.height());
    // 0x80 marks a global colour table; both the colour resolution and the table size are stored
    // as tableBits - 1.
    out.append(char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));
    out.append('\0'); // background colour
    out.append('\0'); // pixel aspect
    // The table is padded with black to the full 2^tableBits entries that the size field declares.
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb colour = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append(char(0x2C)); // image descriptor
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, indexed.width());
    appendWord(out, indexed.height());
    // No local colour table and no interlacing.
    out.append('\0');
    // GIF needs a minimum code size of at least 2, so a two-colour table (tableBits 1) still
    // starts with 3-bit codes.
    const int minimumCodeSize = qMax(2, tableBits);
    out.append(char(minimumCodeSize));
    compress(indexed, minimumCodeSize, out);
    out.append(char(0x3B)); // trailer
    return out;
}
