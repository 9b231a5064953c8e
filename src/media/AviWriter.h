#pragma once
// Uncompressed AVI movies: one video stream of 24-bit bottom-up DIB frames in a
// RIFF "AVI " file (main header, one stream header and format, the frames as
// "00db" chunks in the "movi" list, and an "idx1" index).
//
// Stream values: type "vids", handler 0, scale 1, rate = frames per second, start
// 1 (the first frame is sample 1), length = frame count, suggested buffer = one
// frame's bytes, frame rectangle 0, 0, width, height, every other field 0. Every
// frame is complete in itself, so each index entry carries the key-frame flag.
#include "media/CapturedFrame.h"

#include <QtGlobal>

class QIODevice;

// The options a compressing stream would be made with. The frames are stored
// uncompressed, so they change nothing in the file.
constexpr int kAviKeyFrameEvery = 20;
constexpr int kAviQuality = 6500;
constexpr quint32 kAviCompressFlags = 4 | 8;  // key frames, valid

class CAviWriter
{
public:
    // framesPerSecond below 1 counts as 1.
    CAviWriter(QIODevice& out, int width, int height, int framesPerSecond, int frameCount);

    // Bytes of one 24-bit frame.
    qint64 FrameBytes() const { return m_frameBytes; }
    // False when the movie cannot be written in a RIFF file of 32-bit sizes.
    bool Fits() const;

    bool WriteHeaders();
    // One frame: FrameBytes() bytes of 24-bit rows, bottom row first.
    bool WriteFrame(const char* bits, qint64 size);
    // The index, once every promised frame is written.
    bool Finish();

private:
    bool WriteChunkHeader(const char* fourcc, quint32 size);
    bool WriteFourcc(const char* fourcc);
    bool WriteU32(quint32 v);
    bool WriteU16(quint16 v);

    QIODevice& m_out;
    int m_width;
    int m_height;
    int m_fps;
    int m_frameCount;
    qint64 m_frameBytes;
    int m_framesWritten = 0;
};

// Writes the captures as an AVI file atomically. False, with no file written, when
// there is no capture, the captures differ in size, or anything fails.
bool SaveAviFile(const QString& path, const CapturedFrameList& frames, int framesPerSecond);
