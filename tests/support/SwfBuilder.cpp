/*
 * Builds a whole movie in memory as a run of tags: the shapes are defined first, then each frame
 * changes the two objects on the stage and ends with a show tag. Depth 1 holds a rectangle the
 * size of the stage, depth 2 the square above it. Sizes and positions in pixels are multiplied by
 * 20 to get twips. The builder takes its colours and positions from MovieColor and MovieSquareX,
 * so tests can ask the same functions what a frame shows; both repeat after 10 frames.
 */
#include "support/SwfBuilder.h"

#include "media/SwfWriter.h"

#include <QtEndian>
#include <algorithm>

namespace {

const QRgb kColours[10] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF,
                           0x00FFFF, 0x800000, 0x008000, 0x000080, 0x808000};

QByteArray U16(int v)
{
    char b[2];
    qToLittleEndian<quint16>(quint16(v), b);
    return QByteArray(b, 2);
}

// A DefineShape of one solid-filled rectangle, in twips.
QByteArray Rectangle(int id, int w, int h, QRgb rgb)
{
    QByteArray body = U16(id) + SwfRect(0, w, 0, h);
    body += SwfBytes({1, 0, qRed(rgb), qGreen(rgb), qBlue(rgb), 0});
    SwfBits b;
    b.Put(1, 4);  // one fill bit, no line bits
    b.Put(0, 4);
    for (int flag : {0, 0, 0, 0, 1, 1})  // style change: fill style 0 and a move
        b.Put(quint32(flag), 1);
    b.Put(1, 5);  // move to 0, 0
    b.PutSigned(0, 1);
    b.PutSigned(0, 1);
    b.Put(1, 1);  // fill style 0 = 1
    const int edges[4][2] = {{w, 0}, {0, h}, {-w, 0}, {0, -h}};
    for (const auto& e : edges) {
        // The format stores the bit count minus 2, hence the minimum of 2. An edge of 4000 twips
        // needs 13 bits with its sign, so 11 is written.
        const int n = std::max(SwfSignedBits({e[0], e[1]}), 2);
        b.Put(1, 1);  // edge
        b.Put(1, 1);  // straight
        b.Put(quint32(n - 2), 4);
        b.Put(0, 1);  // not general: vertical or horizontal
        if (e[0]) {
            b.Put(0, 1);
            b.PutSigned(e[0], n);
        } else {
            b.Put(1, 1);
            b.PutSigned(e[1], n);
        }
    }
    b.Put(0, 6);  // end of shape
    return SwfTag(2, body + b.Flush());
}

QByteArray Translate(int tx, int ty)
{
    SwfBits b;
    b.Put(0, 1);
    b.Put(0, 1);
    const int n = SwfSignedBits({tx, ty});
    b.Put(quint32(n), 5);
    b.PutSigned(tx, n);
    b.PutSigned(ty, n);
    return b.Flush();
}

// A character of 0 means none: with move set, the object already at that depth gets the new
// matrix. Move with a character swaps the character and, without a matrix, keeps the old position.
QByteArray Place(int depth, int character, bool move, bool matrix, int tx = 0, int ty = 0)
{
    const int flags = (move ? 0x01 : 0) | (character ? 0x02 : 0) | (matrix ? 0x04 : 0);
    QByteArray body = QByteArray(1, char(flags)) + U16(depth);
    if (character)
        body += U16(character);
    if (matrix)
        body += Translate(tx, ty);
    return SwfTag(26, body);
}

}  // namespace

QRgb MovieColor(int frame)
{
    // The frame indexes the table, so it must not be negative.
    return kColours[frame % 10];
}

int MovieSquareX(int frame)
{
    return 10 + 15 * (frame % 10);
}

QByteArray BuildTestMovie(const SwfMovieSpec& spec)
{
    const int tw = spec.width * 20;
    const int th = spec.height * 20;
    QByteArray tags;
    if (spec.version >= 8)
        tags += SwfTag(69, SwfBytes({spec.actionScript3 ? 0x08 : 0, 0, 0, 0}));
    tags += SwfTag(9, SwfBytes({0x40, 0x40, 0x40}));
    // One shape per colour, then the square.
    const int colours = std::min(spec.frames, 10);
    for (int k = 0; k < colours; ++k)
        tags += Rectangle(1 + k, tw, th, MovieColor(k));
    // The shapes use ids 1 to colours and the square the next one: 4 for 3 frames, 11 for 10 or
    // more.
    const int square = colours + 1;
    tags += Rectangle(square, 400, 400, 0xFFFFFF);
    for (int k = 0; k < spec.frames; ++k) {
        // For frame 12 this is (10 + 15 * 2) * 20 = 800 twips.
        const int x = MovieSquareX(k) * 20;
        if (k == 0)
            tags += Place(1, 1, false, false) + Place(2, square, false, true, x, 200);
        else
            tags += Place(1, 1 + k % 10, true, false) + Place(2, 0, true, true, x, 200);
        // Actions belong to the frame whose show tag comes next, so they go in before it.
        if (k == 0 && !spec.firstFrameActions.isEmpty())
            tags += Avm1::DoAction(spec.firstFrameActions);
        tags += SwfTag(1);
    }
    tags += SwfTag(0);
    return SwfFileBytes(spec.version, SwfBody(spec.width, spec.height, spec.fps, spec.frames, tags), spec.compress);
}
