/*
 * Converts wiring records between LinePoint values and little-endian bytes held in memory. Both
 * parsers go through ReadRecords, which is told where the record count lies: offset 5 behind the
 * *.line header, 0 in a snapshot. Both serializers write the count and then pass each record to
 * AppendLinePoint. Its field order has to match the fixed offsets in ReadLinePoint, or files would
 * load with swapped fields.
 */
#include "document/LineFileFormat.h"

#include <QtEndian>

namespace {

void PutI32(QByteArray& out, int32_t v)
{
    char b[4];
    qToLittleEndian<int32_t>(v, b);
    out.append(b, 4);
}

void PutI16(QByteArray& out, int16_t v)
{
    char b[2];
    qToLittleEndian<int16_t>(v, b);
    out.append(b, 2);
}

int32_t GetI32(const char* p)
{
    return qFromLittleEndian<int32_t>(p);
}

// Checks the count at the given offset and reads the records after it.
LineParseStatus ReadRecords(QByteArrayView bytes, qsizetype countOffset, std::vector<LinePoint>& records)
{
    // GetI32 checks no bounds, so the four count bytes must be known to exist first.
    if (bytes.size() < countOffset + 4)
        return LineParseStatus::Short;
    const int32_t count = GetI32(bytes.data() + countOffset);
    if (count < 0)
        return LineParseStatus::BadCount;
    // In a *.line file the records start at 5 + 4 = 9; a count of 2 then needs 96 more bytes, 105
    // in all.
    const qsizetype first = countOffset + 4;
    // 64-bit arithmetic: a count near INT32_MAX must not wrap.
    if (qint64(bytes.size() - first) < qint64(count) * kLinePointBytes)
        return LineParseStatus::Short;
    std::vector<LinePoint> out;
    // Reserving waits until the size check has passed, so a corrupt count cannot ask for far more
    // memory than the input justifies.
    out.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        LinePoint p = ReadLinePoint(bytes.data() + first + qsizetype(i) * kLinePointBytes);
        if (p.m_port < 0)
            return LineParseStatus::BadRecord;
        out.push_back(p);
    }
    // The caller's vector is filled only after every record has passed; a bad one halfway leaves
    // it untouched.
    records = std::move(out);
    return LineParseStatus::Ok;
}

}  // namespace

void AppendLinePoint(QByteArray& out, const LinePoint& p)
{
    // Each end is written before its start. These eleven values take 44 bytes, which puts the four
    // single bytes at offsets 44 to 47.
    for (int32_t v : {p.m_redEnd, p.m_redStart, p.m_greenEnd, p.m_greenStart, p.m_blueEnd, p.m_blueStart,
                      p.m_port, p.m_index, p.m_col, p.m_row, p.m_reserved})
        PutI32(out, v);
    out.append(char(p.m_hasRed));
    out.append(char(p.m_hasGreen));
    out.append(char(p.m_hasBlue));
    out.append(char(p.m_pad));
}

// The caller guarantees 48 readable bytes at b; nothing is checked here.
LinePoint ReadLinePoint(const char* b)
{
    LinePoint p;
    p.m_redEnd = GetI32(b + 0);
    p.m_redStart = GetI32(b + 4);
    p.m_greenEnd = GetI32(b + 8);
    p.m_greenStart = GetI32(b + 12);
    p.m_blueEnd = GetI32(b + 16);
    p.m_blueStart = GetI32(b + 20);
    p.m_port = GetI32(b + 24);
    p.m_index = GetI32(b + 28);
    p.m_col = GetI32(b + 32);
    p.m_row = GetI32(b + 36);
    p.m_reserved = GetI32(b + 40);
    p.m_hasRed = uint8_t(b[44]);
    p.m_hasGreen = uint8_t(b[45]);
    p.m_hasBlue = uint8_t(b[46]);
    p.m_pad = uint8_t(b[47]);
    return p;
}

bool ParseLineFileHeader(QByteArrayView bytes, LineFileHeader& header)
{
    if (bytes.size() < kLineFileHeaderBytes)
        return false;
    header.rows = qFromLittleEndian<int16_t>(bytes.data());
    header.cols = qFromLittleEndian<int16_t>(bytes.data() + 2);
    header.mode = uint8_t(bytes[4]);
    return true;
}

ParsedLineFile ParseLineFile(QByteArrayView bytes)
{
    ParsedLineFile r;
    if (!ParseLineFileHeader(bytes, r.header)) {
        r.status = LineParseStatus::Short;
        return r;
    }
    // The count follows two 2-byte sizes and the mode byte: 2 + 2 + 1 = 5. If this step fails, the
    // result still carries the header that was read.
    r.status = ReadRecords(bytes, 5, r.records);
    return r;
}

QByteArray SerializeLineFile(const LineFileHeader& header, const LinePointList& records)
{
    QByteArray out;
    out.reserve(kLineFileHeaderBytes + qsizetype(records.GetCount()) * kLinePointBytes);
    PutI16(out, int16_t(header.rows));
    PutI16(out, int16_t(header.cols));
    out.append(char(header.mode));
    PutI32(out, records.GetCount());
    for (const LinePoint* p : records)
        AppendLinePoint(out, *p);
    return out;
}

ParsedSnapshot ParseSnapshot(QByteArrayView bytes)
{
    ParsedSnapshot r;
    r.status = ReadRecords(bytes, 0, r.records);
    return r;
}

QByteArray SerializeSnapshot(const LinePointList& records)
{
    QByteArray out;
    out.reserve(kSnapshotHeaderBytes + qsizetype(records.GetCount()) * kLinePointBytes);
    PutI32(out, records.GetCount());
    for (const LinePoint* p : records)
        AppendLinePoint(out, *p);
    return out;
}
