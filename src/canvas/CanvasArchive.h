#pragma once
// The archive of the drawing records: one class both writes and reads, so that
// each drawing class lists its record once. Fields are little-endian: 32-bit
// integers, 8-byte doubles, points as x then y, counts and strings with their
// short and long length forms, and objects with their class tags and indices.
//
// Reading checks every length against the bytes that remain and accepts only the
// forms the writer produces; the first problem stops the archive with a status,
// after which every read gives zeros and no object is returned.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class CUnit;

enum class ArchiveStatus {
    Ok,
    Truncated,     // the record ends before a field
    BadCount,      // a count or length that is negative, not in its shortest form, or beyond the bytes left
    BadString,     // a string length form the writer never produces
    UnknownClass,  // a class name that names no drawing class
    BadSchema,     // a schema number other than 1
    BadIndex,      // a class tag whose index names no class read before
    BadReference,  // an empty object, a reference back to an object, or a class named twice
    WrongClass,    // an object of another class than its array holds
    BadField,      // a field value that cannot be held (a face name longer than a font takes)
};

// An English sentence for a status, for messages and logs.
QString ArchiveStatusText(ArchiveStatus status);

class CArchive
{
public:
    // An archive that writes into its own buffer.
    CArchive();
    // An archive that reads bytes, which must outlive it.
    explicit CArchive(QByteArrayView bytes);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    bool ok() const { return m_status == ArchiveStatus::Ok; }
    ArchiveStatus Status() const { return m_status; }
    // Stops the archive; the first status stays.
    void Fail(ArchiveStatus status);
    const QByteArray& Bytes() const { return m_out; }
    qsizetype Remaining() const { return m_in.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_in.size(); }

    // Exchange of one field: written from or read into the variable.
    void Int(int32_t& v);
    void Color(uint32_t& v);
    void Double(double& v);
    void Byte(uint8_t& v);
    void Word(uint16_t& v);
    void Point(QPoint& p);
    void Points(std::vector<QPoint>& points);
    void String(QByteArray& s);

    // Element counts of arrays: a 16-bit value below 0xFFFF, else 0xFFFF and 32 bits.
    // Reading refuses counts whose elements (at least minElementBytes each) cannot
    // fit in the bytes left.
    void WriteCount(uint32_t count);
    bool ReadCount(uint32_t& count, qsizetype minElementBytes);

    // One object with its class tag (the class name at its first appearance).
    void WriteObject(CUnit& object);
    std::unique_ptr<CUnit> ReadObject();

private:
    bool Take(void* out, qsizetype n);
    void Put(const void* in, qsizetype n);
    uint32_t TakeU32();
    uint16_t TakeU16();
    uint8_t TakeU8();

    bool m_storing;
    QByteArray m_out;
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    ArchiveStatus m_status = ArchiveStatus::Ok;
    // Indices from 1 of classes and objects in order of appearance: the class name
    // for a class, empty for an object; and the index of each class named so far.
    std::vector<QByteArray> m_indexed{QByteArray()};
    QHash<QByteArray, uint32_t> m_classIndex;
};
