/*
 * Converts a list of colours to and from fixed-size records and moves them between memory and
 * disk. Parsing and serializing work on bytes alone; the read and write functions wrap them with
 * file handling and turn failures into a status. Reading hands back a fresh result, so a caller
 * can look at the status before it replaces its own list.
 */
#include "effects/PaletteFile.h"

#include "app/SaveFileCommit.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>

PaletteFileContents ParsePaletteFile(QByteArrayView bytes, bool gradientProgram)
{
    PaletteFileContents result;
    if (bytes.size() < kPaletteRecordSize) {
        result.status = PaletteFileStatus::NotAPalette;
        return result;
    }
    // Whole records only: 25 bytes give 2 records, and the last 3 bytes are dropped.
    const qsizetype records = std::min<qsizetype>(bytes.size() / kPaletteRecordSize, kMaxPaletteFileColors);
    result.colors.reserve(size_t(records));
    for (qsizetype i = 0; i < records; ++i) {
        const char* record = bytes.data() + i * kPaletteRecordSize;
        // A normal program cannot use the colours of a gradient program: the whole
        // file is refused, so the list it would replace stays as it was.
        if (!gradientProgram && record[6] == kGradientPaletteFlag) {
            result.status = PaletteFileStatus::GradientPalette;
            // Drops the colours gathered from earlier records, since the flag is tested record by
            // record and may first turn up late in the file.
            result.colors.clear();
            return result;
        }
        // The colour starts at byte 7, after the number (0 to 3), the two ones (4 and 5) and the
        // flag (6). The number is not consulted: the order of the list is the order of the
        // records.
        result.colors.push_back(qFromLittleEndian<quint32>(record + 7));
    }
    return result;
}

PaletteFileContents ReadPaletteFile(const QString& path, bool gradientProgram)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PaletteFileContents failed;
        failed.status = PaletteFileStatus::OpenFailed;
        return failed;
    }
    // Only the records that can be taken are read, whatever the file's length.
    const QByteArray bytes = file.read(qint64(kMaxPaletteFileColors) * kPaletteRecordSize);
    // A failed read can return few or no bytes, which would otherwise pass for a short palette or
    // for NotAPalette.
    if (file.error() != QFileDevice::NoError) {
        PaletteFileContents failed;
        failed.status = PaletteFileStatus::OpenFailed;
        return failed;
    }
    return ParsePaletteFile(bytes, gradientProgram);
}

QByteArray SerializePaletteFile(const COLORREF* colors, int count, bool gradientProgram)
{
    // A negative count gives an empty array, and the loop below does not run.
    QByteArray bytes(qsizetype(std::max(count, 0)) * kPaletteRecordSize, '\0');
    for (int i = 0; i < count; ++i) {
        char* record = bytes.data() + qsizetype(i) * kPaletteRecordSize;
        qToLittleEndian<qint32>(i + 1, record);
        record[4] = 1;
        record[5] = 1;
        record[6] = gradientProgram ? kGradientPaletteFlag : 0;
        qToLittleEndian<quint32>(colors[i], record + 7);
    }
    return bytes;
}

PaletteFileStatus WritePaletteFile(const QString& path, const COLORREF* colors, int count, bool gradientProgram)
{
    const QByteArray bytes = SerializePaletteFile(colors, count, gradientProgram);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so each early
    // return leaves an existing palette file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return PaletteFileStatus::WriteFailed;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return PaletteFileStatus::WriteFailed;
    }
    return CommitSaveFile(file) ? PaletteFileStatus::Ok : PaletteFileStatus::WriteFailed;
}
