// Writes the seed corpus of the wiring reader's fuzz target into
// build/fuzz-seeds/wiring_reader/ and checks that the reader takes or refuses every
// seed as its name says.
#include "document/LineFileFormat.h"
#include "support/FuzzSeeds.h"

#include <gtest/gtest.h>

namespace {

// The row is not wrapped at the grid's height, so a count above rows x cols yields lamps below the
// grid: 1 x 1 with three lamps gives rows 0, 1 and 2.
QByteArray WiringFile(int rows, int cols, int count, int port = 0)
{
    LinePointList records;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<LinePoint>();
        p->m_port = port;
        p->m_index = i;
        p->m_col = i % cols;
        p->m_row = i / cols;
        records.AddTail(std::move(p));
    }
    return SerializeLineFile(LineFileHeader{rows, cols, WiringLed}, records);
}

TEST(WiringFuzzSeeds, WriteTheWiringReaderSeeds)
{
    QByteArray negativeCount = WiringFile(2, 2, 0);
    // Overwrites the record count, the four bytes after the first five, with ones, which read as a
    // signed 32-bit number is -1.
    negativeCount[5] = '\xFF';
    negativeCount[6] = negativeCount[7] = negativeCount[8] = '\xFF';
    struct Seed { const char* name; QByteArray bytes; bool readable; };
    const Seed seeds[] = {
        {"four-lamps", WiringFile(2, 2, 4), true},
        {"no-lamps", WiringFile(3, 5, 0), true},
        {"off-the-grid", WiringFile(1, 1, 3), true},
        {"truncated", WiringFile(2, 2, 4).chopped(7), false},
        {"negative-count", negativeCount, false},
        {"negative-port", WiringFile(2, 2, 2, -1), false},
        {"header-only", WiringFile(2, 2, 0).left(5), false},
    };
    for (const Seed& s : seeds) {
        // An unwritable seed ends the test, while a wrong verdict below is noted and the remaining
        // seeds still run.
        ASSERT_TRUE(WriteFuzzSeed(QStringLiteral("wiring_reader"), QLatin1String(s.name), s.bytes));
        EXPECT_EQ(ParseLineFile(s.bytes).ok(), s.readable) << s.name;
    }
}

}  // namespace
