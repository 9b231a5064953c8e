#pragma once
// Stores a generator page's run into the document by the page's rule, one frame
// after another from the current frame on. The store operations stop playback.
#include "effects/pages/GeneratorPage.h"

#include <functional>

class CQuorvelDoc;

struct StoredRun
{
    qint64 stored = 0;         // frames handed to the document
    bool outOfMemory = false;  // the run did not fit: nothing, or only the first frames, stored
};

// Checks the memory for the whole run first and stores nothing when it does not fit;
// a failed allocation later stops the run and keeps the frames stored so far.
// progress(done, total), when given, is called after each frame.
StoredRun StoreGeneratedRun(CQuorvelDoc& doc, const GeneratorPage& page,
                            const std::function<void(qint64, qint64)>& progress = {});
