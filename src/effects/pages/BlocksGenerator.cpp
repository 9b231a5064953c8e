/*
 * Builds frames of bricks piling up, by one of two schemes chosen in the constructor. Bricks
 * falling from the top with no positive frequency are layered: the step count is a sum, and
 * PaintLayered finds the moving brick by subtracting falls from the step. Otherwise PlanBricks
 * lists each brick's spawn frame and travel once, and PaintStep places the bricks from that list.
 * Both schemes draw through PaintBand, and the palette flow, if there is one, runs last over the
 * finished region.
 */
#include "effects/pages/BlocksGenerator.h"

#include "effects/PaletteFlowFill.h"

#include <algorithm>

BlocksGenerator::BlocksGenerator(const BlocksParams& params) : m_p(params)
{
    m_p.rows = std::max(m_p.rows, 0);
    m_p.cols = std::max(m_p.cols, 0);
    // A brick size of zero would keep the loops over the layers from advancing and make PaintBand
    // divide by zero.
    m_p.brickHeight = std::max(m_p.brickHeight, 1);
    m_p.brickWidth = std::max(m_p.brickWidth, 1);
    if (int(m_p.direction) < 0 || int(m_p.direction) > 3)
        m_p.direction = BlocksDirection::LeftToRight;
    m_target = RunTarget(m_p.region, m_p.rows, m_p.cols);
    // Stripes across the motion: one lane when a brick spans the grid, three when it
    // is narrower than half of it, else two.
    const int stripe = Vertical() ? m_p.brickWidth : m_p.brickHeight;
    const int gridExtent = Vertical() ? m_p.cols : m_p.rows;
    // Measured against the grid, not the region: with 24 rows, bricks 11 high give three lanes, 12
    // to 23 two, and 24 or more one.
    m_lanes = stripe >= gridExtent ? 1 : stripe < gridExtent / 2 ? 3 : 2;
    m_dir = m_p.direction == BlocksDirection::LeftToRight || m_p.direction == BlocksDirection::TopToBottom ? 1 : -1;
    // An empty region leaves the step count at 0 and the brick list empty.
    if (m_target.isEmpty())
        return;
    if (Layered()) {
        const qint64 height = m_target.height();
        // The count starts at 1 for the closing full frame. Height 6, bricks 2 high and three
        // lanes add 3 * 4 and 3 * 2, so 19 frames; this must agree with the falls PaintLayered
        // subtracts.
        qint64 frames = 1;
        for (qint64 o = m_p.brickHeight; o <= height - 1; o += m_p.brickHeight)
            frames += m_lanes * (height - o);
        m_steps = frames;
        return;
    }
    PlanBricks();
}

bool BlocksGenerator::Vertical() const
{
    return m_p.direction == BlocksDirection::TopToBottom || m_p.direction == BlocksDirection::BottomToTop;
}

bool BlocksGenerator::Layered() const
{
    return m_p.direction == BlocksDirection::TopToBottom && m_p.frequency <= 0;
}

void BlocksGenerator::PlanBricks()
{
    const int lo = Vertical() ? m_target.top() : m_target.left();
    const int hi = Vertical() ? m_target.bottom() : m_target.right();
    const int length = Vertical() ? m_p.brickHeight : m_p.brickWidth;
    // A brick longer than the region along the motion makes no frames.
    if (qint64(hi) - length + 1 < lo)
        return;
    // Entry is the brick's lowest coordinate in both directions: over cells 0 to 9 with length 2
    // it is 0 going forward and 8 going backward.
    const int entry = m_dir > 0 ? lo : hi - length + 1;
    qint64 spawn = 0;
    // Layer by layer from the far edge; each layer one brick per lane.
    for (qint64 place = m_dir > 0 ? hi - length + 1 : lo; m_dir > 0 ? place >= lo : place <= hi;
         place -= qint64(m_dir) * length) {
        for (int lane = 0; lane < m_lanes; ++lane) {
            // A last place beyond the entry (a short layer at the far side) is taken at the
            // entry: the brick stops there instead of travelling away for ever.
            const int distance = int(std::max<qint64>((place - entry) * m_dir, 0));
            m_bricks.push_back({lane, entry, distance, spawn});
            // Without a frequency the next brick enters on the frame this one arrives. The minimum
            // of 1 gives a brick with no distance to travel a frame of its own.
            spawn += m_p.frequency > 0 ? qint64(m_p.frequency) : std::max(distance, 1);
        }
    }
    // The length check above guarantees at least one place, so the list is not empty here.
    m_steps = m_bricks.back().spawn + 1;
}

void BlocksGenerator::PaintBand(Frame& frame, int from, int length, int laneBelow, int lane) const
{
    const bool vertical = Vertical();
    const int alongLo = vertical ? m_target.top() : m_target.left();
    const int alongHi = vertical ? m_target.bottom() : m_target.right();
    const int acrossLo = vertical ? m_target.left() : m_target.top();
    const int acrossHi = vertical ? m_target.right() : m_target.bottom();
    const int stripe = vertical ? m_p.brickWidth : m_p.brickHeight;
    const int first = std::max(from, alongLo);
    const int last = int(std::min<qint64>(qint64(from) + length - 1, alongHi));
    for (int across = acrossLo; across <= acrossHi; ++across) {
        // Lanes repeat across the region, so one brick is drawn as several stripes: with stripe 2
        // and three lanes, offsets 0-1 and 6-7 are both lane 0.
        const int l = ((across - acrossLo) / stripe) % m_lanes;
        // One lane, or every lane below laneBelow.
        if (lane >= 0 ? l != lane : l >= laneBelow)
            continue;
        for (int along = first; along <= last; ++along) {
            const int x = vertical ? across : along, y = vertical ? along : across;
            if (frame.Contains(x, y))
                frame.At(x, y) = m_p.drawColor;
        }
    }
}

void BlocksGenerator::PaintLayered(qint64 step, Frame& frame) const
{
    const int y0 = m_target.top(), y1 = m_target.bottom();
    const int bh = m_p.brickHeight;
    qint64 rest = step;
    for (qint64 o = bh; o <= y1 - y0; o += bh) {
        const qint64 falls = (y1 - o) - y0 + 1;
        for (int lane = 0; lane < m_lanes; ++lane, rest -= falls) {
            // This brick has already landed, so the loop takes its falls off rest. With height 6,
            // bricks 2 high and three lanes, step 5 leaves rest 1: lane 0 lies at the bottom and
            // lane 1 falls at y0 + 1.
            if (rest >= falls)
                continue;
            const int top = int(y1 - o + 1);
            if (o > bh)
                PaintBand(frame, top + bh, int(o - bh), m_lanes, -1);  // the layers completed
            if (lane > 0)
                PaintBand(frame, top, bh, lane, -1);  // this layer's lanes so far
            PaintBand(frame, int(y0 + rest), bh, 0, lane);  // the falling brick
            return;
        }
    }
    // The last frame: the region full.
    PaintBand(frame, y0, m_target.height(), m_lanes, -1);
}

void BlocksGenerator::PaintStep(qint64 step, Frame& frame) const
{
    for (int y = m_target.top(); y <= m_target.bottom() && y < frame.m_rows; ++y)
        for (int x = m_target.left(); x <= m_target.right() && x < frame.m_cols; ++x)
            frame.At(x, y) = m_p.background;
    if (Layered()) {
        PaintLayered(step, frame);
    } else {
        const int length = Vertical() ? m_p.brickHeight : m_p.brickWidth;
        for (const Brick& brick : m_bricks) {
            // Spawn frames rise along the list, so no later brick has entered either.
            if (brick.spawn > step)
                break;
            // Capping at the distance keeps a landed brick in its place in the frames that follow.
            const qint64 travelled = std::min<qint64>(step - brick.spawn, brick.distance);
            PaintBand(frame, int(brick.entry + m_dir * travelled), length, 0, brick.lane);
        }
    }
    if (m_p.flow >= 0 && !m_p.palette.empty()) {
        const qint64 n = qint64(m_p.palette.size());
        // The second remainder brings a negative start into range: -1 with 5 entries gives 4 at
        // step 0.
        const int index = int(((m_p.paletteIndex + step) % n + n) % n);
        FillPaletteFlow(frame, m_target.left(), m_target.top(), m_target.right(), m_target.bottom(), m_p.background,
                        m_p.flow, {m_p.palette.data(), int(n), index});
    }
}
