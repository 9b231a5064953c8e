#pragma once
// The bytes of wiring files (*.line) and of the delete snapshots, without any file
// or editor state, so that readers, writers and the fuzzer share one codec.
//
// *.line: int16 rows, int16 columns, uint8 wiring mode, int32 record count (at
// offset 5), then the 48-byte records from offset 9. A snapshot: int32 count, then
// the records. Everything little-endian, no padding.
#include "document/LinePoint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

constexpr int kLinePointBytes = 48;
constexpr int kLineFileHeaderBytes = 9;
constexpr int kSnapshotHeaderBytes = 4;

// One record's 48 bytes, field by field.
void AppendLinePoint(QByteArray& out, const LinePoint& p);
// Reads one record from 48 bytes.
LinePoint ReadLinePoint(const char* bytes);

struct LineFileHeader
{
    int rows = 0;
    int cols = 0;
    uint8_t mode = 0;
};

enum class LineParseStatus {
    Ok,
    Short,        // shorter than its header or than the records its count promises
    BadCount,     // a negative record count
    BadRecord,    // a record with a negative port
};

struct ParsedLineFile
{
    LineParseStatus status = LineParseStatus::Short;
    LineFileHeader header;
    std::vector<LinePoint> records;
    bool ok() const { return status == LineParseStatus::Ok; }
};

// Reads the header only (rows, columns, mode); false when fewer than 9 bytes.
bool ParseLineFileHeader(QByteArrayView bytes, LineFileHeader& header);
// Reads and checks a whole *.line file. Bytes after the last promised record are
// ignored. Records on cells outside any grid are kept: the caller decides what to
// draw.
ParsedLineFile ParseLineFile(QByteArrayView bytes);
// A *.line file of the header and the records, in order.
QByteArray SerializeLineFile(const LineFileHeader& header, const LinePointList& records);

struct ParsedSnapshot
{
    LineParseStatus status = LineParseStatus::Short;
    std::vector<LinePoint> records;
    bool ok() const { return status == LineParseStatus::Ok; }
};
ParsedSnapshot ParseSnapshot(QByteArrayView bytes);
QByteArray SerializeSnapshot(const LinePointList& records);
