#pragma once
// Animation files (*.kov): the reader of "KOV1", "TAROK" (version byte 1) and
// "TAROK2", and the writer of "KOV1". The module knows nothing of the editor state
// or the wiring: it reads into and writes from a header and a list of frames, and
// reports progress to a sink. The document and the screen-sampling dialog wrap it.
//
// "KOV1" (all numbers little-endian, signed):
//   0  10 bytes  "KOV1" and six zero bytes
//  10  i32       11 (ignored when read)
//  14  i32       0 (ignored when read)
//  18  i32       frame count
//  22  4 x i16   rows, columns, cell width, cell height
//  30  u8, u8    base colour count, program mode
//  32  frames x rows x columns x 3 bytes red, green, blue; rows from the top
// "TAROK": the ten bytes "TAROK", 0x01, 0x00 and three more; i32 frame count at
// 10; rows, columns, cell width, cell height as i16 at 14; the two bytes at 22, 23;
// then one 32-bit COLORREF per cell from 24. "TAROK2": see Tarok2Scramble.h.
#include "document/FrameList.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;
class ProgressSink;

enum class AnimationFormat { Kov1, Tarok, Tarok2 };

// The grid settings an animation file carries.
struct AnimationGrid
{
    int rows = 0;
    int cols = 0;
    int cellWidth = 1;
    int cellHeight = 1;
    uint8_t baseColorNum = 0;
    uint8_t scanMode = 0;

    bool operator==(const AnimationGrid&) const = default;
};

struct AnimationHeader
{
    AnimationFormat format = AnimationFormat::Kov1;
    // The number of frames the header promises (a negative count reads as 0). The
    // file may hold fewer.
    qint64 frameCount = 0;
    AnimationGrid grid;
};

constexpr int kAnimationMagicSize = 10;
constexpr int kKov1HeaderSize = 32;
constexpr int kTarokHeaderSize = 24;
constexpr int kTarok2HeaderSize = 32;
// The values of the two words after the "KOV1" magic.
constexpr qint32 kKov1Word1 = 11;
constexpr qint32 kKov1Word2 = 0;

// The format whose magic the ten-byte field holds. A magic is compared as a
// zero-terminated string: the field matches when it starts with the magic and its
// terminating zero; what follows is not looked at.
std::optional<AnimationFormat> MatchAnimationMagic(const QByteArray& field);

enum class AnimationReadStatus {
    Ok,
    CannotOpen,   // the file cannot be opened for reading
    FormatError,  // short header, unknown magic, or a grid outside the limits
};

// Reads one animation from a device in two steps, so that a caller can look at the
// header before any frame is read.
class AnimationReader
{
public:
    explicit AnimationReader(QIODevice& in) : m_in(in) {}

    // Reads and checks the whole header. The grid must have 1..32767 rows and
    // columns and at most 4,194,304 cells; cell sizes are brought into 1..1000.
    AnimationReadStatus ReadHeader();
    const AnimationHeader& Header() const { return m_header; }

    // The whole frames the rest of the file holds, at most the promised number;
    // -1 when the device cannot tell (a pipe).
    qint64 WholeFramesInFile() const;

    // Appends up to the promised number of frames to frames. A frame whose pixel
    // data is not all there ends the reading; the whole frames before it stay. No
    // frame is allocated before its bytes are known to be in the file, and no more
    // frames are read than the memory there is can hold. Reports (index of the
    // frame just read) % 50 per frame and the end of the work.
    void ReadFrames(FrameList& frames, ProgressSink* progress);

    // Reading stopped because memory ran out (the frames read so far are kept).
    bool RanOutOfMemory() const { return m_outOfMemory; }
    // Frames the last ReadFrames appended.
    qint64 FramesRead() const { return m_framesRead; }

private:
    bool ReadPixelBlock(qint64 bytes);
    qint64 FrameFileBytes() const;

    QIODevice& m_in;
    AnimationHeader m_header;
    std::vector<char> m_buffer;  // one frame's bytes, reused
    qint64 m_bufferBytes = 0;
    bool m_headerRead = false;
    bool m_outOfMemory = false;
    qint64 m_framesRead = 0;
};

// A whole animation read at once.
struct AnimationContents
{
    AnimationHeader header;
    FrameList frames;
    bool ranOutOfMemory = false;
};

AnimationReadStatus ReadAnimation(QIODevice& in, AnimationContents& out, ProgressSink* progress);
AnimationReadStatus ReadAnimationFile(const QString& path, AnimationContents& out, ProgressSink* progress);

// "KOV1" writing. Every cell of every frame is written; a frame of another size
// than the grid gives what it has of the grid's cells and black for the rest.
bool WriteKov1Header(QIODevice& out, const AnimationGrid& grid, qint32 frameCount);
// buffer is reused from frame to frame.
bool WriteKov1Frame(QIODevice& out, const AnimationGrid& grid, const Frame& frame, QByteArray& buffer);
bool WriteKov1(QIODevice& out, const AnimationGrid& grid, const FrameList& frames);
// Writes the file atomically: on any failure false, and a file that was there
// stays as it was.
bool SaveKov1File(const QString& path, const AnimationGrid& grid, const FrameList& frames);
