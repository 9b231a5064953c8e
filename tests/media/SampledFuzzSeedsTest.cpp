// Writes the seed corpus of the sampled-frame reader's fuzz target into
// build/fuzz-seeds/sampled_frames/ and checks that the reader takes or refuses
// every seed as its name says.
#include "media/SampledFrameFiles.h"
#include "support/AnimationBytes.h"
#include "support/FuzzSeeds.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(SampledFuzzSeeds, WriteTheSampledFrameReaderSeeds)
{
    const TestFrames two = NumberedFrames(2, 2, 3);
    struct Seed { const char* name; QByteArray bytes; bool readable; };
    // The frame count in the header decides. "kov1-longer" promises one frame and holds two, so
    // the spare bytes are ignored and it reads; "kov1-short" promises three and holds two, so it
    // fails. A header with zero frames is readable, a grid with zero columns is not.
    const Seed seeds[] = {
        {"kov1", Kov1Bytes(TestGrid(2, 3), 2, two), true},
        {"tarok", TarokBytes(TestGrid(2, 3), 2, two), true},
        {"tarok2", Tarok2BytesForTests(TestGrid(2, 3), 2, two), true},
        {"kov1-no-frames", Kov1Bytes(TestGrid(1, 1), 0, {}), true},
        {"kov1-longer", Kov1Bytes(TestGrid(2, 3), 1, two), true},
        {"kov1-short", Kov1Bytes(TestGrid(2, 3), 3, two), false},
        {"kov1-largest-count", Kov1Bytes(TestGrid(2, 3), 2147483647, two), false},
        {"tarok2-short", Tarok2BytesForTests(TestGrid(2, 3), 2, two).chopped(1), false},
        {"bad-cols", Kov1Bytes(TestGrid(3, 0), 1, {}), false},
        {"bad-magic", QByteArray("TAROK\x02\0\0\0\0", 10) + QByteArray(40, '\0'), false},
    };
    for (const Seed& s : seeds) {
        ASSERT_TRUE(WriteFuzzSeed(QStringLiteral("sampled_frames"), QLatin1String(s.name), s.bytes));
        // QBuffer needs a pointer to a byte array it may change, and the table is const.
        QByteArray copy = s.bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        SampledFrameReader reader(in);
        CapturedFrameList frames;
        // ReadFrames relies on the header, so the && keeps it from running after a refused one; a
        // failure in either step counts as unreadable.
        const bool read = reader.ReadHeader() == SampledFileStatus::Ok &&
                          reader.ReadFrames(frames) == SampledFileStatus::Ok;
        EXPECT_EQ(read, s.readable) << s.name;
    }
}

}  // namespace
