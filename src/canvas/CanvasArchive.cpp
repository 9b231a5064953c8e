/*
 * Turns drawing objects into little-endian bytes and back through one set of field calls, with the
 * archive's direction deciding whether a variable is the source or the target. WriteObject and
 * ReadObject put a class tag before each record and then hand over to the object's own Serialize,
 * which calls back into the field methods. Both sides number classes and objects in the same
 * order, so a short tag can stand for a class named earlier. When loading, the fixed-size fields
 * pass through Take, where a failure is recorded once and later reads yield zeros. Callers can
 * therefore read a whole record and check ok() at the end.
 */
#include "canvas/CanvasArchive.h"

#include "canvas/Unit.h"

#include <QtEndian>
#include <cstring>

namespace {

// The first two tags are special values to be tested before the class bit: 0xFFFF has that bit set
// too, and 0x7FFF is the largest tag without it.
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint16_t kClassTagBit = 0x8000;
constexpr uint32_t kBigClassTagBit = 0x80000000u;
constexpr uint16_t kSchema = 1;

}  // namespace

QString ArchiveStatusText(ArchiveStatus status)
{
    switch (status) {
    case ArchiveStatus::Ok: return QStringLiteral("The drawing was read.");
    case ArchiveStatus::Truncated: return QStringLiteral("The drawing ends in the middle of a record.");
    case ArchiveStatus::BadCount: return QStringLiteral("A count in the drawing promises more than it holds.");
    case ArchiveStatus::BadString: return QStringLiteral("A text in the drawing has a length that cannot be read.");
    case ArchiveStatus::UnknownClass: return QStringLiteral("The drawing holds an object of an unknown kind.");
    case ArchiveStatus::BadSchema: return QStringLiteral("The drawing holds an object of an unknown version.");
    case ArchiveStatus::BadIndex: return QStringLiteral("The drawing refers to an object kind it has not named.");
    case ArchiveStatus::BadReference: return QStringLiteral("The drawing refers to an object that does not exist.");
    case ArchiveStatus::WrongClass: return QStringLiteral("The drawing holds an object in the wrong list.");
    case ArchiveStatus::BadField: return QStringLiteral("The drawing holds a value that cannot be used.");
    }
    return QString();
}

CArchive::CArchive() : m_storing(true) {}

CArchive::CArchive(QByteArrayView bytes) : m_storing(false), m_in(bytes) {}

void CArchive::Fail(ArchiveStatus status)
{
    // Later errors are usually consequences of the first, so only the first is kept.
    if (m_status == ArchiveStatus::Ok)
        m_status = status;
}

bool CArchive::Take(void* out, qsizetype n)
{
    // A stopped archive also lands here, but Fail then leaves the earlier status as it was. The
    // output is zeroed because callers decode their buffers without looking at the result. The
    // position does not move, so a field is taken whole or not at all.
    if (!ok() || Remaining() < n) {
        Fail(ArchiveStatus::Truncated);
        std::memset(out, 0, size_t(n));
        return false;
    }
    std::memcpy(out, m_in.data() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

void CArchive::Put(const void* in, qsizetype n) { m_out.append(static_cast<const char*>(in), n); }

uint32_t CArchive::TakeU32()
{
    uchar b[4];
    Take(b, 4);
    return qFromLittleEndian<uint32_t>(b);
}

uint16_t CArchive::TakeU16()
{
    uchar b[2];
    Take(b, 2);
    return qFromLittleEndian<uint16_t>(b);
}

uint8_t CArchive::TakeU8()
{
    uint8_t b = 0;
    Take(&b, 1);
    return b;
}

void CArchive::Int(int32_t& v)
{
    // Goes through the unsigned 32-bit exchange, so negative values keep their bit pattern: -1 is
    // stored as FF FF FF FF.
    uint32_t u = uint32_t(v);
    Color(u);
    v = int32_t(u);
}

void CArchive::Color(uint32_t& v)
{
    if (m_storing) {
        uchar b[4];
        qToLittleEndian(v, b);
        Put(b, 4);
    } else {
        v = TakeU32();
    }
}

void CArchive::Double(double& v)
{
    uint64_t bits = 0;
    if (m_storing) {
        // The bits are copied by memcpy rather than converted, so each double comes back exactly,
        // and the byte order is fixed on the integer image.
        std::memcpy(&bits, &v, 8);
        uchar b[8];
        qToLittleEndian(bits, b);
        Put(b, 8);
    } else {
        uchar b[8];
        Take(b, 8);
        bits = qFromLittleEndian<uint64_t>(b);
        std::memcpy(&v, &bits, 8);
    }
}

void CArchive::Byte(uint8_t& v)
{
    if (m_storing)
        Put(&v, 1);
    else
        v = TakeU8();
}

void CArchive::Word(uint16_t& v)
{
    if (m_storing) {
        uchar b[2];
        qToLittleEndian(v, b);
        Put(b, 2);
    } else {
        v = TakeU16();
    }
}

void CArchive::Point(QPoint& p)
{
    int32_t x = p.x();
    int32_t y = p.y();
    Int(x);
    Int(y);
    p = QPoint(x, y);
}

void CArchive::WriteCount(uint32_t count)
{
    // 0xFFFF itself needs the long form because it is the marker: 65534 takes two bytes, 65535
    // takes six.
    if (count < 0xFFFF) {
        uint16_t w = uint16_t(count);
        Word(w);
    } else {
        uint16_t w = 0xFFFF;
        Word(w);
        Color(count);
    }
}

bool CArchive::ReadCount(uint32_t& count, qsizetype minElementBytes)
{
    count = TakeU16();
    // A long form holding a value that would have fitted in 16 bits is refused, so each count has
    // one accepted encoding.
    if (ok() && count == 0xFFFF) {
        count = TakeU32();
        if (ok() && count < 0xFFFF)
            Fail(ArchiveStatus::BadCount);
    }
    // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 20
    // bytes left and 8 per element, 2 passes and 3 is refused. minElementBytes must not be zero.
    if (ok() && (count > 0x7FFFFFFFu || qsizetype(count) > Remaining() / minElementBytes))
        Fail(ArchiveStatus::BadCount);
    if (!ok())
        count = 0;
    return ok();
}

void CArchive::Points(std::vector<QPoint>& points)
{
    if (m_storing) {
        WriteCount(uint32_t(points.size()));
        for (QPoint& p : points)
            Point(p);
        return;
    }
    uint32_t count = 0;
    if (!ReadCount(count, 8)) {
        points.clear();
        return;
    }
    // The allocation is bounded by the input, since ReadCount has already checked that 8 bytes,
    // two 32-bit coordinates, remain for each point.
    points.assign(count, QPoint());
    for (QPoint& p : points)
        Point(p);
}

void CArchive::String(QByteArray& s)
{
    if (m_storing) {
        const qsizetype n = s.size();
        // The length takes one of three forms: 254 is the single byte FE, 255 is FF followed by
        // the word 00FF, and 65534 or more is FF, the word FFFF and 32 bits. The word FFFE is not
        // produced as a length.
        if (n < 0xFF) {
            uint8_t b = uint8_t(n);
            Byte(b);
        } else {
            uint8_t marker = 0xFF;
            Byte(marker);
            if (n < 0xFFFE) {
                uint16_t w = uint16_t(n);
                Word(w);
            } else {
                uint16_t w = 0xFFFF;
                Word(w);
                uint32_t l = uint32_t(n);
                Color(l);
            }
        }
        Put(s.constData(), n);
        return;
    }
    // Cleared first, so that a failure at any later step leaves an empty string instead of the old
    // text.
    s.clear();
    uint32_t length = TakeU8();
    if (ok() && length == 0xFF) {
        length = TakeU16();
        // The checks mirror the writer's limits: a word below 0xFF or a 32-bit length below 0xFFFE
        // should have used a shorter form.
        if (ok() && length == 0xFFFE)
            Fail(ArchiveStatus::BadString);
        else if (ok() && length < 0xFF)
            Fail(ArchiveStatus::BadString);
        else if (ok() && length == 0xFFFF) {
            length = TakeU32();
            if (ok() && length < 0xFFFE)
                Fail(ArchiveStatus::BadString);
        }
    }
    if (ok() && qsizetype(length) > Remaining())
        Fail(ArchiveStatus::BadCount);
    if (!ok())
        return;
    s = QByteArray(m_in.data() + m_pos, qsizetype(length));
    m_pos += qsizetype(length);
}

void CArchive::WriteObject(CUnit& object)
{
    const QByteArray name = object.ClassName();
    const uint32_t index = m_classIndex.value(name, 0);
    // Zero means not named yet, because slot 0 of m_indexed is filled from the start and real
    // indices begin at 1. Writing two objects of one class gives the class index 1 and the first
    // object 2; the second object is tagged 0x8001 and takes 3.
    if (index == 0) {
        uint16_t tag = kNewClassTag;
        uint16_t schema = kSchema;
        uint16_t length = uint16_t(name.size());
        Word(tag);
        Word(schema);
        Word(length);
        Put(name.constData(), name.size());
        m_classIndex.insert(name, uint32_t(m_indexed.size()));
        m_indexed.push_back(name);
    } else if (index < kBigObjectTag) {
        // Index 0x7FFF cannot use this form: with the class bit added it would read as the
        // new-class tag.
        uint16_t tag = uint16_t(kClassTagBit | index);
        Word(tag);
    } else {
        uint16_t tag = kBigObjectTag;
        uint32_t big = kBigClassTagBit | uint32_t(index);
        Word(tag);
        Color(big);
    }
    // The slot is taken before Serialize so that anything written inside the record would be
    // numbered after its owner. ReadObject does the same, and the two must stay in step.
    m_indexed.emplace_back();  // the object's own index
    object.Serialize(*this);
}

std::unique_ptr<CUnit> CArchive::ReadObject()
{
    const uint16_t tag = TakeU16();
    if (!ok())
        return nullptr;
    QByteArray name;
    if (tag == kNewClassTag) {
        const uint16_t schema = TakeU16();
        const uint16_t length = TakeU16();
        if (ok() && length > Remaining())
            Fail(ArchiveStatus::Truncated);
        if (!ok())
            return nullptr;
        name = QByteArray(m_in.data() + m_pos, length);
        m_pos += length;
        // The name is checked before it enters the tables, so the names found there by index can
        // be passed to CreateObject.
        if (!CUnit::IsClassName(name)) {
            Fail(ArchiveStatus::UnknownClass);
            return nullptr;
        }
        if (schema != kSchema) {
            Fail(ArchiveStatus::BadSchema);
            return nullptr;
        }
        if (m_classIndex.contains(name)) {
            Fail(ArchiveStatus::BadReference);
            return nullptr;
        }
        m_classIndex.insert(name, uint32_t(m_indexed.size()));
        m_indexed.push_back(name);
    } else {
        uint32_t index = 0;
        if (tag == kBigObjectTag) {
            const uint32_t big = TakeU32();
            if (!ok())
                return nullptr;
            if (!(big & kBigClassTagBit)) {
                Fail(ArchiveStatus::BadReference);
                return nullptr;
            }
            index = big & ~kBigClassTagBit;
            // The long form is accepted only from the index at which the writer starts to use it.
            if (index < kBigObjectTag) {
                Fail(ArchiveStatus::BadIndex);
                return nullptr;
            }
        } else if (tag & kClassTagBit) {
            index = tag & ~kClassTagBit;
        } else {
            // An empty object (tag 0) or a reference back to an object read before:
            // the writer stores every object once and never an empty one.
            Fail(ArchiveStatus::BadReference);
            return nullptr;
        }
        // Empty slots belong to objects, so a class tag pointing at one is refused along with
        // index 0 and indices past the end.
        if (index == 0 || index >= m_indexed.size() || m_indexed[index].isEmpty()) {
            Fail(ArchiveStatus::BadIndex);
            return nullptr;
        }
        name = m_indexed[index];
    }
    m_indexed.emplace_back();
    std::unique_ptr<CUnit> object = CUnit::CreateObject(name);
    object->Serialize(*this);
    // A record that failed part way is destroyed here, so the caller gets a completely read object
    // or null.
    if (!ok())
        return nullptr;
    return object;
}
