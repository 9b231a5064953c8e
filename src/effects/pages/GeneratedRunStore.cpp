/*
 * Makes a page's frames one at a time and hands each to the document before allocating the next.
 * StoreGeneratedRun takes the step count, grid size and painted cells from the page; Store
 * combines the page's rule with the editor's insert mode to pick one of three document operations.
 */
#include "effects/pages/GeneratedRunStore.h"

#include "app/MemoryCheck.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

#include <new>

namespace {

void Store(CQuorvelDoc& doc, RunStoreRule rule, std::unique_ptr<Frame> frame)
{
    const int mode = rule == RunStoreRule::AlwaysInsertAfter ? int(InsertAfter) : int(theApp.m_insertMode);
    switch (mode) {
    case InsertAfter: doc.InsertFrameAfterCurrent(std::move(frame)); break;
    case OverwriteAndAdvance: doc.StoreFrameAndAdvance(std::move(frame)); break;
    default:
        // Modes other than the two above land here, where the page's rule decides between
        // advancing and storing in place.
        if (rule == RunStoreRule::InsertAfterElseAdvance)
            doc.StoreFrameAndAdvance(std::move(frame));
        else
            doc.StoreFrameInPlace(std::move(frame));
        break;
    }
}

}  // namespace

StoredRun StoreGeneratedRun(CQuorvelDoc& doc, const GeneratorPage& page,
                            const std::function<void(qint64, qint64)>& progress)
{
    StoredRun result;
    const qint64 total = page.StepCount();
    if (total <= 0)
        return result;
    if (!HaveMemoryFor(total * FrameBytes(page.Rows(), page.Cols()))) {
        result.outOfMemory = true;
        return result;
    }
    for (qint64 step = 0; step < total; ++step) {
        try {
            auto frame = std::make_unique<Frame>(page.Rows(), page.Cols());
            page.PaintStep(step, *frame);
            Store(doc, page.StoreRule(), std::move(frame));
        } catch (const std::bad_alloc&) {
            result.outOfMemory = true;
            break;
        }
        // Reached only when painting and storing both finished, so a step that threw is not
        // counted.
        ++result.stored;
        if (progress)
            progress(result.stored, total);
    }
    return result;
}
