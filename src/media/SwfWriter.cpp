/*
 * Builds a Flash movie in memory from the inside out: action bytes are wrapped into tags, tags
 * follow the stage rectangle, rate and frame count in a body, and the body gets the file header.
 * Whole integers go out low byte first, while SwfBits packs bit fields from the high bit down.
 */
#include "media/SwfWriter.h"

#include "media/SwfFile.h"

#include <QStringList>
#include <QtEndian>
#include <cmath>

namespace {

void AppendU16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian<quint16>(v, b);
    out.append(b, 2);
}

void AppendU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

}  // namespace

void SwfBits::Put(quint32 value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        // Bits gather in m_acc and leave as a byte at the eighth, so a field may straddle bytes:
        // Put(5, 3) on a fresh object leaves 101 waiting for the next call.
        m_acc = (m_acc << 1) | ((value >> i) & 1u);
        if (++m_count == 8) {
            m_out.append(char(m_acc));
            m_acc = 0;
            m_count = 0;
        }
    }
}

void SwfBits::PutSigned(qint32 value, int bits)
{
    // The mask cuts the sign extension down to the field, so -3 in 4 bits is 1101. A width of 32
    // has its own case because shifting a 32-bit value by 32 is undefined.
    Put(quint32(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1)), bits);
}

QByteArray SwfBits::Flush()
{
    if (m_count) {
        m_out.append(char(m_acc << (8 - m_count)));
        m_acc = 0;
        m_count = 0;
    }
    return m_out;
}

QByteArray SwfBytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

int SwfSignedBits(std::initializer_list<qint32> values)
{
    int n = 1;
    // A signed field of n bits holds -2^(n-1) to 2^(n-1)-1, so 200 needs 9 bits and -128 needs 8.
    for (qint32 v : values)
        while (n < 32 && !(-(qint64(1) << (n - 1)) <= v && v < (qint64(1) << (n - 1))))
            ++n;
    return n;
}

QByteArray SwfRect(qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax)
{
    SwfBits b;
    const int n = SwfSignedBits({xMin, xMax, yMin, yMax});
    b.Put(quint32(n), 5);
    for (qint32 v : {xMin, xMax, yMin, yMax})
        b.PutSigned(v, n);
    return b.Flush();
}

QByteArray SwfTag(int code, const QByteArray& body)
{
    QByteArray out;
    // The length field value 0x3F announces a 32-bit length, so 62 bytes is the longest short
    // form.
    if (body.size() < 0x3F) {
        AppendU16(out, quint16((code << 6) | int(body.size())));
    } else {
        AppendU16(out, quint16((code << 6) | 0x3F));
        AppendU32(out, quint32(body.size()));
    }
    return out + body;
}

QByteArray SwfBody(int width, int height, double frameRate, int frameCount, const QByteArray& tags)
{
    QByteArray out = SwfRect(0, width * 20, 0, height * 20);
    const double whole = std::floor(frameRate);
    // The rate is 8.8 fixed point, fraction byte first: 12.5 gives 128, then 12.
    out.append(char(int((frameRate - whole) * 256)));
    out.append(char(int(whole)));
    AppendU16(out, quint16(frameCount));
    return out + tags;
}

QByteArray SwfFileBytes(int version, const QByteArray& body, bool compress)
{
    QByteArray out(compress ? "CWS" : "FWS");
    out.append(char(version));
    // The length counts the 8 header bytes and the uncompressed body, for CWS too.
    AppendU32(out, quint32(8 + body.size()));
    if (!compress)
        return out + body;
    // qCompress puts the size in front, which the file format does not have.
    return out + qCompress(body).mid(4);
}

namespace Avm1 {

QByteArray Action(quint8 code, const QByteArray& payload)
{
    QByteArray out(1, char(code));
    if (code >= 0x80) {
        AppendU16(out, quint16(payload.size()));
        out += payload;
    }
    return out;
}

QByteArray PushValues(std::initializer_list<QVariant> values)
{
    QByteArray p;
    for (const QVariant& v : values) {
        if (!v.isValid()) {
            p.append('\x02');
        } else if (v.typeId() == QMetaType::Int) {
            p.append('\x07');
            AppendU32(p, quint32(v.toInt()));
        } else {
            p.append('\x00');
            p += v.toString().toUtf8();
            p.append('\x00');
        }
    }
    return Action(Push, p);
}

QByteArray Function(const QStringList& params, const QByteArray& body)
{
    QByteArray p(1, '\0');
    AppendU16(p, quint16(params.size()));
    for (const QString& name : params) {
        p += name.toUtf8();
        p.append('\0');
    }
    // The code size is part of the payload, but the code itself follows the action and is not
    // counted in the payload size.
    AppendU16(p, quint16(body.size()));
    return Action(DefineFunction, p) + body;
}

QByteArray DoAction(const QByteArray& actions)
{
    return SwfTag(SwfTagDoAction, actions + QByteArray(1, '\0'));
}

}  // namespace Avm1
