// Paste from the frame clipboard: the position walk of insert and overwrite.
#include "document/FrameOps.h"

#include "app/MemoryCheck.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "document/FrameClipboard.h"
#include "document/FrameOpsSupport.h"
#include "document/QuorvelDoc.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

struct PasteBlock
{
    QRect block;
    int mirror = MirrorNone;
    bool transparent = false;
    COLORREF background = 0;
    const std::function<COLORREF(COLORREF, COLORREF)>* mix = nullptr;

    // Writes the clipboard frame into target through the mirror; combine mixes into
    // the old colour (overwrite), else a plain copy. Only cells the target holds.
    void Into(Frame& target, const Frame& clip, bool combine) const
    {
        const int w = block.width();
        const int h = block.height();
        for (int i = 0; i < h; ++i)
            for (int j = 0; j < w; ++j) {
                const int c = (mirror == MirrorHorizontal || mirror == MirrorCentre) ? w - 1 - j : j;
                const int r = (mirror == MirrorVertical || mirror == MirrorCentre) ? h - 1 - i : i;
                const int x = block.left() + j;
                const int y = block.top() + i;
                if (!target.Contains(x, y) || !clip.Contains(c, r))
                    continue;
                const COLORREF incoming = clip.At(c, r);
                COLORREF& cell = target.At(x, y);
                if (!combine)
                    cell = incoming;
                else if (!(transparent && incoming == background))
                    cell = (mix && *mix) ? (*mix)(cell, incoming) : incoming;
            }
    }
};

// The clipboard frames in the order of one round.
std::vector<const Frame*> RoundOrder(bool reverse)
{
    std::vector<const Frame*> frames;
    for (const Frame* f : TheFrameClipboard().frames)
        frames.push_back(f);
    if (reverse)
        std::reverse(frames.begin(), frames.end());
    return frames;
}

}  // namespace

FrameOpResult PasteFrames(CQuorvelDoc& doc, const PasteOptions& options)
{
    FrameOpResult result;
    const FrameClipboard& clip = TheFrameClipboard();
    if (clip.frames.IsEmpty()) {
        result.status = FrameOpStatus::EmptyClipboard;
        return result;
    }
    const QRect block = BlockOrWholeGrid();
    if (clip.rows != block.height() || clip.cols != block.width()) {
        result.status = FrameOpStatus::SizeMismatch;
        return result;
    }
    StopPlaybackFirst();

    PasteBlock paste{block, options.mirror, options.transparent, theApp.m_backgroundFill, &options.mix};
    const std::vector<const Frame*> round = RoundOrder(options.reverse);
    const qint64 s = options.start - 1;
    const qint64 rounds = qMax<qint64>(options.repeats, 0);
    // New frames are at most one per clipboard frame and round; memory decides how
    // many may be made.
    qint64 newFramesLeft =
        ItemsThatFit(FrameBytes(theApp.m_rows, theApp.m_cols), SaturatedProduct(rounds, qint64(round.size())));
    int firstIndex = -1;
    int lastIndex = -1;
    // New frames follow the editor's rule, which reads the frame current before the paste.
    const auto newFrame = [&]() -> std::unique_ptr<Frame> {
        if (newFramesLeft <= 0)
            return nullptr;
        try {
            auto f = std::make_unique<Frame>(theApp.m_rows, theApp.m_cols);
            --newFramesLeft;
            return f;
        } catch (const std::bad_alloc&) {
            newFramesLeft = 0;
            return nullptr;
        }
    };

    FramePos pos = (s >= 0 && s < doc.m_frames.GetCount()) ? doc.m_frames.FindIndex(int(s)) : nullptr;
    // Overwriting writes one run of frames: from the start frame on, or appended.
    int nextIndex = pos ? int(s) : doc.m_frames.GetCount();
    const auto touched = [&]() {
        if (firstIndex < 0)
            firstIndex = nextIndex;
        lastIndex = nextIndex++;
    };
    bool outOfMemory = false;
    if (!options.overwrite) {
        FramePos firstInserted = nullptr;
        for (qint64 k = 0; k < rounds && !outOfMemory; ++k)
            for (const Frame* c : round) {
                std::unique_ptr<Frame> f = newFrame();
                if (!f) {
                    outOfMemory = true;
                    break;
                }
                paste.Into(*f, *c, false);
                pos = doc.m_frames.InsertAfter(pos, std::move(f));
                if (!firstInserted)
                    firstInserted = pos;
            }
        // Inserted frames move those after them: everything from the first one on.
        if (firstInserted) {
            firstIndex = doc.m_frames.IndexOf(firstInserted);
            lastIndex = doc.m_frames.GetCount() - 1;
        }
    } else {
        // Existing frames first; once past the last frame every further frame is new.
        bool appending = pos == nullptr;
        for (qint64 k = 0; k < rounds && s + k < doc.m_frames.GetCount() && !outOfMemory; ++k)
            for (const Frame* c : round) {
                if (!appending) {
                    Frame* target = FrameList::At(pos);
                    paste.Into(*target, *c, true);
                    touched();
                    pos = FrameList::Next(pos);
                    appending = pos == nullptr;
                    continue;
                }
                std::unique_ptr<Frame> f = newFrame();
                if (!f) {
                    outOfMemory = true;
                    break;
                }
                paste.Into(*f, *c, true);
                pos = doc.m_frames.AddTail(std::move(f));
                touched();
            }
    }

    if (!pos)
        pos = doc.m_frames.GetTailPosition();
    // An empty document stays without a current frame.
    doc.SetCurrent(pos);
    if (firstIndex >= 0)
        result.edit = {firstIndex, lastIndex, options.overwrite ? block : QRect(0, 0, theApp.m_cols, theApp.m_rows)};
    if (outOfMemory)
        result.status = FrameOpStatus::OutOfMemory;
    ShowFramesChanged(doc);
    return result;
}
