#pragma once
// Small pieces for writing Flash movies: bit fields, rectangles, tags, the file
// header, and ActionScript 1/2 byte code. The player's control movie is written
// with them.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>

// Bit fields written most significant bit first; Flush pads to a whole byte.
class SwfBits
{
public:
    void Put(quint32 value, int bits);
    void PutSigned(qint32 value, int bits);
    QByteArray Flush();

private:
    QByteArray m_out;
    quint32 m_acc = 0;
    int m_count = 0;
};

// Bytes of the given values (each 0..255).
QByteArray SwfBytes(std::initializer_list<int> values);
// Bits needed to hold every value as a signed field.
int SwfSignedBits(std::initializer_list<qint32> values);
// A RECT record, in twips.
QByteArray SwfRect(qint32 xMin, qint32 xMax, qint32 yMin, qint32 yMax);
// A tag with its short or long header.
QByteArray SwfTag(int code, const QByteArray& body = QByteArray());
// The movie body after the header: stage in pixels, rate, frame count, tags.
QByteArray SwfBody(int width, int height, double frameRate, int frameCount, const QByteArray& tags);
// A whole file: "FWS", or "CWS" with the body compressed.
QByteArray SwfFileBytes(int version, const QByteArray& body, bool compress);

// ActionScript 1/2 byte code.
namespace Avm1 {
enum Op : quint8 {
    Stop = 0x07,
    Pop = 0x17,
    GetVariable = 0x1C,
    Return = 0x3E,
    GetMember = 0x4E,
    SetMember = 0x4F,
    CallMethod = 0x52,
    GetUrl = 0x83,
    Push = 0x96,
    GetUrl2 = 0x9A,
    DefineFunction = 0x9B,
};
// One action; codes from 0x80 carry a payload.
QByteArray Action(quint8 code, const QByteArray& payload = QByteArray());
// ActionPush of strings, ints (as int32) and null (an invalid QVariant).
QByteArray PushValues(std::initializer_list<QVariant> values);
// An anonymous function with its parameter names.
QByteArray Function(const QStringList& params, const QByteArray& body);
// A DoAction tag of the actions.
QByteArray DoAction(const QByteArray& actions);
}  // namespace Avm1
