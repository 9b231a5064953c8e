/*
 * Turns each captured picture into a new grid frame and hands it to StoreFrameImage. StoreCaptures
 * first checks for a document, a frame and a target; then, for each capture, it fills one shared
 * cell buffer through FitCapture, allocates the frame and copies over the cells that lie inside
 * the grid. Running out of memory ends the loop, and the result reports how many frames were
 * stored before that.
 */
#include "media/CaptureConversion.h"

#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "media/BitmapScaling.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The capture as target-sized cells in editor colours.
void FitCapture(const CapturedFrame& capture, const CaptureConversion& how, std::vector<COLORREF>& out)
{
    const int tw = how.target.width();
    const int th = how.target.height();
    out.resize(size_t(tw) * size_t(th));
    if (how.scaler == CaptureScaler::ScaleBitmap) {
        // The pixels as they are, without a copy: the unused byte reads as opaque.
        const QImage bitmap(reinterpret_cast<const uchar*>(capture.m_pixels.data()), capture.m_width,
                            capture.m_height, qsizetype(capture.m_width) * 4, QImage::Format_RGB32);
        ScaleBitmapToPixelBuffer(bitmap, tw, th, out.data());
    } else if (capture.m_width == tw && capture.m_height == th) {
        // The same size: the pixels as they are, red and blue exchanged.
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = SwapRedBlue(capture.m_pixels[i]);
    } else {
        ResampleFrame(capture, tw, th, how.displayMode, how.smooth, out.data());
    }
}

}  // namespace

CaptureStoreResult StoreCaptures(const CapturedFrameList& captures, const CaptureConversion& how,
                                 ProgressSink* progress)
{
    CaptureStoreResult result;
    const CQuorvelDoc* doc = theApp.m_pDoc;
    const QRect target = how.target;
    if (!doc || doc->m_frames.IsEmpty() || target.isEmpty())
        return result;
    std::vector<COLORREF> cells;
    for (const CapturedFrame* capture : captures) {
        // The new frame plus the scaled cells at 4 bytes each, in 64 bits so that a large target
        // does not overflow the product.
        const qint64 need = FrameBytes(theApp.m_rows, theApp.m_cols) + qint64(target.width()) * target.height() * 4;
        std::unique_ptr<Frame> frame;
        try {
            // Throwing here sends a refused estimate down the same path as an allocation that
            // really fails.
            if (!HaveMemoryFor(need))
                throw std::bad_alloc();
            FitCapture(*capture, how, cells);
            frame = std::make_unique<Frame>(theApp.m_rows, theApp.m_cols);
        } catch (const std::bad_alloc&) {
            result.outOfMemory = true;
            break;
        }
        // Only the target cells the frame holds take the picture.
        const QRect cellsInFrame = target.intersected(QRect(0, 0, frame->m_cols, frame->m_rows));
        // A target wholly outside the grid gives an empty rectangle: the loop does not run and the
        // frame is stored without the picture.
        for (int y = cellsInFrame.top(); y <= cellsInFrame.bottom(); ++y) {
            // A target that starts left of the grid or above it has those columns or rows skipped:
            // with left at -2 the copy begins at the third cell of the row.
            const COLORREF* from = cells.data() + size_t(y - target.top()) * size_t(target.width())
                                 + size_t(cellsInFrame.left() - target.left());
            std::copy(from, from + cellsInFrame.width(), &frame->At(cellsInFrame.left(), y));
        }
        StoreFrameImage(std::move(frame));
        if (progress)
            progress->OnProgress(result.stored % 50);
        ++result.stored;
    }
    if (progress)
        progress->OnProgressEnd();
    return result;
}
