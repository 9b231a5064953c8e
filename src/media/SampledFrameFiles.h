#pragma once
// The sampling dialog's own files: animation files of the three formats read into
// captured frames, and captured frames written as "KOV1" with every cell. Reading
// goes through the shared animation-file module and is checked whole: a file is
// taken only when its header is good and it holds every frame it promises.
#include "document/AnimationFile.h"
#include "media/CapturedFrame.h"

#include <QSize>

class QIODevice;

enum class SampledFileStatus {
    Ok,
    CannotOpen,   // the file cannot be opened
    FormatError,  // unknown magic, impossible header, or fewer frames than promised
    OutOfMemory,  // the frames do not fit in memory
};

// Reads in two steps, so that the caller can ask its question between them.
class SampledFrameReader
{
public:
    explicit SampledFrameReader(QIODevice& in) : m_reader(in), m_in(in) {}

    // Reads and checks the header, and that the file is long enough for every frame
    // it promises.
    SampledFileStatus ReadHeader();
    const AnimationHeader& Header() const { return m_reader.Header(); }
    // Width (columns) and height (rows) of the file's frames.
    QSize FrameSize() const { return QSize(Header().grid.cols, Header().grid.rows); }

    // Appends every frame of the file to frames as captures, or, when any is
    // missing or memory runs out, appends nothing.
    SampledFileStatus ReadFrames(CapturedFrameList& frames);

private:
    AnimationReader m_reader;
    QIODevice& m_in;
    bool m_headerGood = false;
};

// Writes the header (rows = capture height, columns = capture width, cell size,
// base colours and program mode from grid) and every cell of every capture.
bool WriteSampledKov1(QIODevice& out, const AnimationGrid& grid, const CapturedFrameList& frames);
// The same into a file, atomically: false on any failure, and a file that was
// there stays as it was. Nothing is written when there is no capture.
bool SaveSampledKov1File(const QString& path, const AnimationGrid& grid, const CapturedFrameList& frames);
