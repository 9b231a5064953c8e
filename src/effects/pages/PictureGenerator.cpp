/*
 * Renders a picture's entrance, standing time and exit as one run of frames. The constructor
 * settles everything the steps share: the effect, the clamped frame counts, the target rectangle
 * and the converted picture. PaintStep then maps a step to a phase and a position in it, renders
 * that on the reused canvas and copies the canvas into the frame at the target's corner.
 */
#include "effects/pages/PictureGenerator.h"

#include "effects/stunt/CanvasCells.h"
#include "effects/stunt/StuntRenderer.h"

#include <algorithm>

PictureGenerator::PictureGenerator(const QImage& picture, const PictureRunParams& params)
    : m_p(params), m_picture(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{
    m_p.effect = ResolveStuntEffect(int(m_p.effect));
    m_p.entranceFrames = std::max(m_p.entranceFrames, 1);
    m_p.waitingFrames = std::max(m_p.waitingFrames, 0);
    m_p.exitFrames = std::max(m_p.exitFrames, 0);
    m_target = RunTarget(m_p.region, m_p.rows, m_p.cols);
    // At least 1 x 1, because a QImage without width or height is null.
    m_other = NewStuntCanvas(std::max(m_p.cols, 1), std::max(m_p.rows, 1));
}

qint64 PictureGenerator::StepCount() const
{
    if (m_picture.isNull() || m_target.isEmpty())
        return 0;
    return qint64(m_p.entranceFrames) + m_p.waitingFrames + m_p.exitFrames;
}

void PictureGenerator::PaintStep(qint64 step, Frame& frame) const
{
    const qint64 entrance = m_p.entranceFrames;
    const qint64 standing = entrance + m_p.waitingFrames;
    // The waiting frames repeat the last entrance step, the picture whole in place.
    const bool entering = step < standing;
    // Positions count from 1. With 20 entrance, 10 waiting and 5 exit frames, steps 0 to 19 give 1
    // to 20, steps 20 to 29 stay at 20, and steps 30 to 34 give exit positions 1 to 5.
    const int i = entering ? int(std::min(step + 1, entrance)) : int(step - standing + 1);
    const int n = entering ? m_p.entranceFrames : m_p.exitFrames;
    if (m_canvas.size() != m_target.size())
        m_canvas = NewStuntCanvas(m_target.width(), m_target.height());
    else
        m_canvas.fill(Qt::transparent);
    RenderStuntFrame(m_canvas, m_p.effect, m_picture, m_other, i, n, entering, m_target.width(),
                     m_target.height());
    CopyCanvasToFrame(m_canvas, frame, m_target.topLeft());
}
