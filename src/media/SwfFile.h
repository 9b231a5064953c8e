#pragma once
// The header of a Flash movie, read and checked before a player sees it: the
// magic, version and length, the stage, frame rate and frame count, the
// background colour and whether the movie is scripted in ActionScript 3.
#include <QByteArray>
#include <QRgb>
#include <QString>

// The tag codes the reader and the control movie use.
enum SwfTagCode : int {
    SwfTagEnd = 0,
    SwfTagShowFrame = 1,
    SwfTagSetBackgroundColor = 9,
    SwfTagDoAction = 12,
    SwfTagFileAttributes = 69,
    SwfTagDoAbc = 72,
    SwfTagDoAbc2 = 82,
};

enum class SwfError {
    None,
    Empty,      // the file holds no byte
    NotAMovie,  // no Flash magic
    Truncated,  // shorter than its header promises, or a tag runs past the end
};

struct SwfInfo
{
    SwfError error = SwfError::None;
    int version = 0;
    bool compressed = false;      // "CWS": zlib after the first 8 bytes
    bool lzma = false;            // "ZWS": read by the player only
    int width = 0;                // stage in pixels
    int height = 0;
    double frameRate = 0;         // frames per second
    int frameCount = 0;
    bool actionScript3 = false;   // the movie's scripts run in the AS3 machine
    bool hasBackground = false;
    QRgb background = 0;

    bool Ok() const { return error == SwfError::None; }
};

// The movie's bytes checked and described. Movies of more than kMaxSwfBytes
// (uncompressed) are refused as not a movie.
SwfInfo ReadSwfInfo(const QByteArray& bytes);

constexpr qint64 kMaxSwfBytes = qint64(256) * 1024 * 1024;
