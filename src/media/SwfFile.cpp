/*
 * Checks a Flash movie held in memory and collects its stage size, rate, frame count, background
 * and script kind. ReadSwfInfo judges the 8-byte header and unpacks the rest when it is
 * zlib-compressed; ReadBody then reads the bit-packed stage rectangle and walks the tags up to the
 * End tag. Problems are reported in info.error, and fields read before the failure keep their
 * values. LZMA movies are recognised but their body is not read.
 */
#include "media/SwfFile.h"

#include <QtEndian>

namespace {

// Reads bit fields most significant bit first, as the movie header stores them.
class BitReader
{
public:
    // Keeps a reference, so data must outlive the reader.
    BitReader(const QByteArray& data, qsizetype pos) : m_data(data), m_bitPos(pos * 8) {}
    // Fails at the end of the data, with the bits before it already consumed; callers give up at
    // that point. Zero bits succeed and give 0.
    bool Read(int bits, quint32& value)
    {
        value = 0;
        for (int i = 0; i < bits; ++i) {
            const qsizetype byte = m_bitPos / 8;
            if (byte >= m_data.size())
                return false;
            const int bit = (quint8(m_data[byte]) >> (7 - int(m_bitPos % 8))) & 1;
            value = (value << 1) | quint32(bit);
            ++m_bitPos;
        }
        return true;
    }
    bool ReadSigned(int bits, qint32& value)
    {
        quint32 raw = 0;
        if (!Read(bits, raw))
            return false;
        // Extends the sign bit: 5 bits 11101 read as 29 and become -3. The limits on bits keep
        // both shifts defined.
        if (bits > 0 && bits < 32 && (raw & (1u << (bits - 1))))
            raw |= ~((1u << bits) - 1);
        value = qint32(raw);
        return true;
    }
    // Rounds up to the next whole byte: a rectangle of 5 + 4 * 15 = 65 bits ends at byte 9.
    qsizetype BytePos() const { return (m_bitPos + 7) / 8; }

private:
    const QByteArray& m_data;
    qsizetype m_bitPos;
};

constexpr quint32 kAttributeActionScript3 = 0x08;

quint16 U16(const QByteArray& d, qsizetype pos)
{
    // No bounds check here or in U32: callers first make sure that the bytes exist.
    return qFromLittleEndian<quint16>(d.constData() + pos);
}

quint32 U32(const QByteArray& d, qsizetype pos)
{
    return qFromLittleEndian<quint32>(d.constData() + pos);
}

// The movie after its 8-byte header: stage, rate, count, then the tags.
void ReadBody(const QByteArray& body, SwfInfo& info)
{
    BitReader bits(body, 0);
    quint32 nbits = 0;
    qint32 r[4] = {};
    if (!bits.Read(5, nbits)) {
        info.error = SwfError::Truncated;
        return;
    }
    for (qint32& v : r) {
        if (!bits.ReadSigned(int(nbits), v)) {
            info.error = SwfError::Truncated;
            return;
        }
    }
    qsizetype pos = bits.BytePos();
    if (pos + 4 > body.size()) {
        info.error = SwfError::Truncated;
        return;
    }
    // The rectangle is stored as x min, x max, y min, y max in twentieths of a pixel, so 0 to
    // 11000 is 550 pixels. The 64-bit subtraction cannot overflow.
    info.width = int((qint64(r[1]) - r[0]) / 20);
    info.height = int((qint64(r[3]) - r[2]) / 20);
    // The rate is 8.8 fixed point: 0x1E00 / 256 = 30.
    info.frameRate = U16(body, pos) / 256.0;
    info.frameCount = U16(body, pos + 2);
    pos += 4;
    // Every tag must lie inside the file; the walk ends at the End tag.
    while (pos < body.size()) {
        if (pos + 2 > body.size()) {
            info.error = SwfError::Truncated;
            return;
        }
        const quint16 head = U16(body, pos);
        pos += 2;
        // The upper ten bits are the tag code, the lower six its length: 0x0243 is code 9 with 3
        // bytes. A length of 0x3F means that the real one follows in 32 bits.
        const int code = head >> 6;
        qint64 length = head & 0x3F;
        if (length == 0x3F) {
            if (pos + 4 > body.size()) {
                info.error = SwfError::Truncated;
                return;
            }
            length = U32(body, pos);
            pos += 4;
        }
        // Compared with what remains, so pos never passes the end; the reads of tag contents below
        // rely on this with their own minimum lengths.
        if (length > body.size() - pos) {
            info.error = SwfError::Truncated;
            return;
        }
        if (code == SwfTagEnd)
            return;
        if (code == SwfTagFileAttributes && length >= 1 && (quint8(body[pos]) & kAttributeActionScript3))
            info.actionScript3 = true;
        if (code == SwfTagDoAbc || code == SwfTagDoAbc2)
            info.actionScript3 = true;
        // The first background colour counts; later ones are ignored.
        if (code == SwfTagSetBackgroundColor && length >= 3 && !info.hasBackground) {
            info.hasBackground = true;
            info.background = qRgb(quint8(body[pos]), quint8(body[pos + 1]), quint8(body[pos + 2]));
        }
        pos += length;
    }
    // A movie without its End tag is cut off.
    info.error = SwfError::Truncated;
}

}  // namespace

SwfInfo ReadSwfInfo(const QByteArray& bytes)
{
    SwfInfo info;
    if (bytes.isEmpty()) {
        info.error = SwfError::Empty;
        return info;
    }
    const QByteArray magic = bytes.left(3);
    if (bytes.size() < 8 || (magic != "FWS" && magic != "CWS" && magic != "ZWS")) {
        info.error = SwfError::NotAMovie;
        return info;
    }
    info.version = quint8(bytes[3]);
    // The length field covers the whole unpacked movie, these 8 header bytes included, hence the
    // lower limit and the length - 8 below.
    const qint64 length = U32(bytes, 4);
    if (length < 8 || length > kMaxSwfBytes) {
        info.error = SwfError::NotAMovie;
        return info;
    }
    if (magic == "ZWS") {
        // LZMA movies are newer than every ActionScript 1/2 player version.
        info.lzma = true;
        info.actionScript3 = true;
        // Returns without an error, but stage size, rate and frame count have not been read.
        return info;
    }
    QByteArray body;
    if (magic == "FWS") {
        if (bytes.size() < length) {
            info.error = SwfError::Truncated;
            return info;
        }
        // Bytes after the stated length are left out of the body.
        body = bytes.mid(8, length - 8);
    } else {
        info.compressed = true;
        // zlib packs at most about 1032 to 1: a longer promise is a damaged file.
        if (length - 8 > (qint64(bytes.size()) - 8) * 1032 + 64) {
            info.error = SwfError::Truncated;
            return info;
        }
        // qUncompress wants the expected size in front, big-endian.
        QByteArray framed(4, '\0');
        qToBigEndian<quint32>(quint32(length - 8), framed.data());
        framed += bytes.mid(8);
        body = qUncompress(framed);
        // qUncompress gives an empty array for damaged data, so comparing the size catches both
        // that and a wrong length.
        if (body.size() != length - 8) {
            info.error = SwfError::Truncated;
            return info;
        }
    }
    ReadBody(body, info);
    return info;
}
