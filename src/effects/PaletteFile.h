#pragma once
// Palette files (*.col): no header, one 11-byte record per colour, little-endian:
// the colour's number from 1 (int32), two bytes 1, a gradient flag (0x31 when a
// gradient program wrote the file, else 0) and the colour (red, green, blue, 0).
// A file is read and checked whole before it replaces anything.
#include "app/ColorRef.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

constexpr int kPaletteRecordSize = 11;
// As many colours as the colour panel's list holds, and so as many as it writes.
constexpr int kMaxPaletteFileColors = 1024;
constexpr char kGradientPaletteFlag = 0x31;

enum class PaletteFileStatus {
    Ok,
    OpenFailed,        // the file cannot be opened
    NotAPalette,       // 10 bytes or less: not one whole record
    GradientPalette,   // written by a gradient program, opened by a normal program
    WriteFailed,       // the file cannot be created or written; the old one stays
};

struct PaletteFileContents
{
    PaletteFileStatus status = PaletteFileStatus::Ok;
    std::vector<COLORREF> colors;
};

// The records of a file's bytes; a remainder shorter than a record is ignored and
// at most kMaxPaletteFileColors records are taken.
PaletteFileContents ParsePaletteFile(QByteArrayView bytes, bool gradientProgram);
PaletteFileContents ReadPaletteFile(const QString& path, bool gradientProgram);

QByteArray SerializePaletteFile(const COLORREF* colors, int count, bool gradientProgram);
PaletteFileStatus WritePaletteFile(const QString& path, const COLORREF* colors, int count, bool gradientProgram);
