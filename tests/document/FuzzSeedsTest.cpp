// Writes the seed corpus of the animation reader's fuzz target into
// build/fuzz-seeds/animation_reader/ beside the test programs, and checks that the
// reader handles every seed as its name says.
#include "support/AnimationBytes.h"
#include "support/FuzzSeeds.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(FuzzSeeds, WriteTheAnimationReaderSeeds)
{
    const TestFrames two = NumberedFrames(2, 2, 3);
    struct Seed { const char* name; QByteArray bytes; bool readable; };
    // A header may claim more frames than the data holds and the file still reads: kov1-short
    // claims 10 with two present and stray bytes after them, and kov1-big-grid claims 3 with none.
    // The files that must fail have a grid of zero rows, a wrong magic or a header cut to 31
    // bytes.
    const Seed seeds[] = {
        {"kov1", Kov1Bytes(TestGrid(2, 3), 2, two), true},
        {"tarok", TarokBytes(TestGrid(2, 3), 2, two), true},
        {"tarok2", Tarok2BytesForTests(TestGrid(2, 3), 2, two), true},
        {"kov1-short", Kov1Bytes(TestGrid(2, 3), 10, two) + "xyz", true},
        {"kov1-largest-count", Kov1Bytes(TestGrid(2, 3), 2147483647, two), true},
        {"kov1-no-frames", Kov1Bytes(TestGrid(1, 1), 0, {}), true},
        {"kov1-big-grid", Kov1Bytes(TestGrid(4096, 1024), 3, {}), true},
        {"tarok2-short", Tarok2BytesForTests(TestGrid(3, 2), 5, NumberedFrames(1, 3, 2)), true},
        {"bad-rows", Kov1Bytes(TestGrid(0, 3), 1, {}), false},
        {"bad-magic", QByteArray("KOV12\0\0\0\0\0", 10) + QByteArray(22, '\0'), false},
        {"header-31", Kov1Bytes(TestGrid(2, 3), 0, {}).left(31), false},
    };
    for (const Seed& s : seeds) {
        // A failed write stops the test; a wrong reading status below only marks its own seed, so
        // the rest are still written.
        ASSERT_TRUE(WriteFuzzSeed(QStringLiteral("animation_reader"), QLatin1String(s.name), s.bytes));
        // QBuffer takes a pointer to a non-const array, and the seeds are const.
        QByteArray copy = s.bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        AnimationContents contents;
        EXPECT_EQ(ReadAnimation(in, contents, nullptr) == AnimationReadStatus::Ok, s.readable) << s.name;
    }
}

}  // namespace
