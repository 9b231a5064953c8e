// The bytes a frame becomes for the USB controller: the interleaving of every
// format that sends, the RGB-order mapping, gray reduction and packing, the eight
// port slots of the Norvik-2, and the records that are skipped.
#include "controller/UsbFrameBuilder.h"
#include "document/Frame.h"
#include "support/CaseNames.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Small enough to check by hand: 12 cells, numbered row by row, so cell = row * 4 + column and
// cell 11 is column 3 of row 2.
constexpr int kRows = 3;
constexpr int kCols = 4;

// One wiring record: the port, the lamp's place along that port, and the grid cell it shows.
struct Lamp
{
    int port, index, col, row;
};

// Appends in the given order and keeps what is there, so it can be called repeatedly; the order
// counts, because a later record of the same lamp replaces an earlier one.
void AddLamps(LinePointList& list, const std::vector<Lamp>& lamps)
{
    for (const Lamp& l : lamps) {
        auto p = std::make_unique<LinePoint>();
        p->m_port = l.port;
        p->m_index = l.index;
        p->m_col = l.col;
        p->m_row = l.row;
        list.AddTail(std::move(p));
    }
}

// Cell (x, y) holds red 0x10 + cell, green 0x40 + cell, blue 0x80 + cell.
Frame TestFrame()
{
    // The three ranges do not overlap (red 0x10 to 0x1B, green 0x40 to 0x4B, blue 0x80 to 0x8B),
    // so a wrong output byte shows both its channel and its cell.
    Frame f(kRows, kCols, uint8_t(0));
    for (int cell = 0; cell < kRows * kCols; ++cell)
        f.m_pixels[size_t(cell)] = COLORREF(0x10 + cell) | COLORREF(0x40 + cell) << 8 | COLORREF(0x80 + cell) << 16;
    return f;
}

// The red, green and blue bytes of a cell of TestFrame.
uint8_t R(int cell) { return uint8_t(0x10 + cell); }
uint8_t G(int cell) { return uint8_t(0x40 + cell); }
uint8_t B(int cell) { return uint8_t(0x80 + cell); }

// The defaults stand for a plain case: 256 gray levels, which leave the bytes as they are, a cycle
// of 1 and three base colours.
ControllerSettings Settings(int format, int model, int gray = 256, int cycle = 1, int baseColors = 3)
{
    ControllerSettings s = ControllerSettings::Defaults(baseColors);
    s.m_params.m_format = format;
    s.m_params.m_controller = model;
    s.m_grayLevels = gray;
    s.SetCycle(cycle, baseColors);
    // The cycle is set in two places, through SetCycle together with the base colours and here in
    // m_params. A value below 1 here is enough to make the builder unusable.
    s.m_params.m_cycle = cycle;
    return s;
}

// Builds for the small grid only. It also checks, for each case that goes through it, that
// DataBytes announces the length that Build really gives.
std::vector<uint8_t> Build(const LinePointList& wiring, const ControllerSettings& s, const Frame* frame)
{
    UsbFrameBuilder builder(wiring, kRows, kCols, s);
    std::vector<uint8_t> out;
    builder.Build(frame, out);
    EXPECT_EQ(int64_t(out.size()), builder.DataBytes());
    return out;
}

// One row of the format table: the wiring records, the settings, and the bytes that TestFrame has
// to become. An empty expected list means that the format sends nothing.
struct BytesCase
{
    const char* name;
    std::vector<Lamp> lamps;
    ControllerSettings settings;
    std::vector<uint8_t> expected;
};

class UsbFrameBytesTest : public ::testing::TestWithParam<BytesCase>
{
};

TEST_P(UsbFrameBytesTest, FrameBecomesTheControllerBytes)
{
    const BytesCase& c = GetParam();
    LinePointList wiring;
    AddLamps(wiring, c.lamps);
    const Frame frame = TestFrame();
    EXPECT_EQ(Build(wiring, c.settings, &frame), c.expected);
}

// Lamps: port 0 at cells 1 and 2, port 1 at cells 5 and 6 (row 1).
const std::vector<Lamp> kTwoByTwo = {{0, 0, 1, 0}, {0, 1, 2, 0}, {1, 0, 1, 1}, {1, 1, 2, 1}};

// Spreads tightly packed bytes over the eight port slots of the Norvik-2: each group of one byte
// per port becomes eight bytes, with zeros in the unused slots. Three bytes for one port become
// 24, with data at 0, 8 and 16; the 12 bytes for two ports become 48. It expects 1 to 8 ports and
// a byte count that is a multiple of them.
std::vector<uint8_t> Slots(const std::vector<uint8_t>& bytes, int ports)
{
    std::vector<uint8_t> out;
    size_t next = 0;
    for (size_t t = 0; t < 8 * (bytes.size() / size_t(ports)); ++t)
        out.push_back(int(t % 8) < ports ? bytes[next++] : 0);
    return out;
}

// The order is lamp, then colour, then port: first the red bytes of lamp 0 on both ports (cells 1
// and 5), then their green and blue ones, then the same for lamp 1 (cells 2 and 6).
const std::vector<uint8_t> kDmxTwoByTwo = {R(1), R(5), G(1), G(5), B(1), B(5), R(2), R(6), G(2), G(6), B(2), B(6)};

// Gray reduction is a right shift: 8 levels keep three bits, so blue 0x8B of cell 11 becomes 0x8B
// >> 5 = 4. With 32 levels the lpd6803 case packs five bits per colour below a set top bit, high
// byte first: 0x1B, 0x4B and 0x8B become 3, 9 and 17, and the word is 0x8D 0x31. A lane is as long
// as its highest lamp index asks for, so a single record for lamp 1 still yields three zero bytes
// for lamp 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, UsbFrameBytesTest,
    ::testing::Values(
        BytesCase{"dmx one port two lamps Norvik-1", {{0, 0, 1, 0}, {0, 1, 2, 0}}, Settings(FormatDmx, ModelNorvik1),
                  {R(1), G(1), B(1), R(2), G(2), B(2)}},
        BytesCase{"dmx one port two lamps Norvik-2 slots",
                  {{0, 0, 1, 0}, {0, 1, 2, 0}},
                  Settings(FormatDmx, ModelNorvik2),
                  Slots({R(1), G(1), B(1), R(2), G(2), B(2)}, 1)},
        BytesCase{"dmx two ports", kTwoByTwo, Settings(FormatDmx, ModelNorvik1), kDmxTwoByTwo},
        BytesCase{"lpd6803 like dmx", kTwoByTwo, Settings(FormatLpd6803, ModelNorvik1), kDmxTwoByTwo},
        BytesCase{"dmx two ports Norvik-2", kTwoByTwo, Settings(FormatDmx, ModelNorvik2), Slots(kDmxTwoByTwo, 2)},
        BytesCase{"kt7730 lamps from last", kTwoByTwo, Settings(FormatKt7730, ModelNorvik1),
                  {R(2), R(6), G(2), G(6), B(2), B(6), R(1), R(5), G(1), G(5), B(1), B(5)}},
        BytesCase{"kt950 three ports blue first",
                  {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}},
                  Settings(FormatKt950, ModelNorvik1),
                  {B(0), B(1), B(2), G(0), G(1), G(2), R(0), R(1), R(2)}},
        BytesCase{"kt950 lamps from last", kTwoByTwo, Settings(FormatKt950, ModelNorvik1),
                  {B(2), B(6), G(2), G(6), R(2), R(6), B(1), B(5), G(1), G(5), R(1), R(5)}},
        BytesCase{"missing lamp is black", {{0, 1, 3, 2}}, Settings(FormatDmx, ModelNorvik1),
                  {0, 0, 0, R(11), G(11), B(11)}},
        BytesCase{"records off the grid are skipped",
                  {{0, 0, 1, 0}, {3, 0, kCols, 0}, {0, 4, 0, kRows}, {-1, 0, 0, 0}, {0, -2, 0, 0}},
                  Settings(FormatDmx, ModelNorvik1),
                  {R(1), G(1), B(1)}},
        BytesCase{"later record of a lamp wins", {{0, 0, 1, 0}, {0, 0, 3, 0}}, Settings(FormatDmx, ModelNorvik1),
                  {R(3), G(3), B(3)}},
        BytesCase{"no lamp on the grid is one black lamp", {{0, 0, 9, 9}}, Settings(FormatDmx, ModelNorvik1),
                  {0, 0, 0}},
        BytesCase{"gray 2", {{0, 0, 11, 0}, {0, 0, 3, 2}}, Settings(FormatDmx, ModelNorvik1, 2),
                  {uint8_t(R(11) >> 7), uint8_t(G(11) >> 7), uint8_t(B(11) >> 7)}},
        BytesCase{"gray 8", {{0, 0, 3, 2}}, Settings(FormatDmx, ModelNorvik1, 8),
                  {uint8_t(R(11) >> 5), uint8_t(G(11) >> 5), uint8_t(B(11) >> 5)}},
        BytesCase{"gray 16", {{0, 0, 3, 2}}, Settings(FormatDmx, ModelNorvik1, 16),
                  {uint8_t(R(11) >> 4), uint8_t(G(11) >> 4), uint8_t(B(11) >> 4)}},
        BytesCase{"gray 64", {{0, 0, 3, 2}}, Settings(FormatDmx, ModelNorvik1, 64),
                  {uint8_t(R(11) >> 2), uint8_t(G(11) >> 2), uint8_t(B(11) >> 2)}},
        BytesCase{"gray 128 lpd8806 sends nothing", {{0, 0, 3, 2}}, Settings(FormatLpd8806, ModelNorvik1, 128), {}},
        BytesCase{"gray 32 on kt950 only shifts", {{0, 0, 3, 2}}, Settings(FormatKt950, ModelNorvik1, 32),
                  {uint8_t(B(11) >> 3), uint8_t(G(11) >> 3), uint8_t(R(11) >> 3)}},
        BytesCase{"lpd6803 Norvik-1 gray 32 packs words",
                  {{0, 0, 3, 2}},
                  Settings(FormatLpd6803, ModelNorvik1, 32),
                  {uint8_t(0x80 | (R(11) >> 3) << 2 | (G(11) >> 3) >> 3),
                   uint8_t((((G(11) >> 3) << 5) | (B(11) >> 3)) & 0xFF)}},
        BytesCase{"vantor sends nothing", kTwoByTwo, Settings(FormatVantor, ModelNorvik1), {}},
        BytesCase{"ws2801 sends nothing", kTwoByTwo, Settings(FormatWs2801, ModelNorvik2), {}},
        BytesCase{"tls3001 sends nothing", kTwoByTwo, Settings(FormatTls3001, ModelNorvik1), {}},
        // Cycle 1, three colours: groups from the last lamp, red, green, blue of every port.
        BytesCase{"spi595 three colours", kTwoByTwo, Settings(FormatSpi595, ModelNorvik1, 256, 1, 3),
                  {R(2), R(6), G(2), G(6), B(2), B(6), R(1), R(5), G(1), G(5), B(1), B(5)}},
        BytesCase{"spi595 two colours like three", kTwoByTwo, Settings(FormatSpi595, ModelNorvik1, 256, 1, 2),
                  {R(2), R(6), G(2), G(6), B(2), B(6), R(1), R(5), G(1), G(5), B(1), B(5)}},
        BytesCase{"spi595 one colour sends red", kTwoByTwo, Settings(FormatSpi595, ModelNorvik1, 256, 1, 1),
                  {R(2), R(6), R(1), R(5)}},
        // Cycle 2 over three lamps: a fourth lamp completes the last group, black.
        BytesCase{"spi595 cycle 2 raises the lane",
                  {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 2, 2, 0}},
                  Settings(FormatSpi595, ModelNorvik1, 256, 2, 3),
                  {0, 0, 0, R(2), G(2), B(2), R(1), G(1), B(1), R(0), G(0), B(0)}},
        BytesCase{"spi595 Norvik-2 slots", {{0, 0, 1, 0}}, Settings(FormatSpi595, ModelNorvik2, 256, 1, 3),
                  Slots({R(1), G(1), B(1)}, 1)}),
    NameOfCase());

// The list reads, from the top, x, pixel 9's r, null, and r of pixel 1, and it is worked through
// from the bottom. With two ports each row that sends gives two bytes: R(1) and R(2), then two
// zeros for the null row and two for pixel 9, since a cycle of 1 has only pixel 1. The x row adds
// nothing, hence 6 bytes and not 8.
TEST(UsbFrameBuilderTest, NullAndNullPixelRowsOfTheRgbOrderList)
{
    LinePointList wiring;
    AddLamps(wiring, {{0, 0, 1, 0}, {1, 0, 2, 0}});
    ControllerSettings s = Settings(FormatSpi595, ModelNorvik1, 256, 1, 1);
    s.AddNullRow();  // a "null" row: a zero byte for every port
    s.m_rgbOrder.InsertTop(RgbOrderRow{QStringLiteral("9"), QStringLiteral("r")});  // outside the group: 0
    s.m_rgbOrder.InsertTop(RgbOrderRow{QStringLiteral("1"), QStringLiteral("x")});  // puts nothing
    const Frame frame = TestFrame();
    // Rows from the last: r of pixel 1, null, pixel 9's r, x.
    EXPECT_EQ(Build(wiring, s, &frame), (std::vector<uint8_t>{R(1), R(2), 0, 0, 0, 0}));
}

TEST(UsbFrameBuilderTest, NorvikTwoWithMorePortsThanSlotsRunsOnWithoutGaps)
{
    LinePointList wiring;
    // Port p has one lamp, at cell p, so ten ports use cells 0 to 9.
    for (int p = 0; p < 10; ++p)
        AddLamps(wiring, {{p, 0, p % kCols, p / kCols}});
    const Frame frame = TestFrame();
    const std::vector<uint8_t> bytes = Build(wiring, Settings(FormatDmx, ModelNorvik2), &frame);
    // n = 30 bytes, m = 3 positions, D = 24: the first 24 bytes, never more.
    ASSERT_EQ(bytes.size(), 24u);
    // The Norvik-1 bytes are the same data without slots: ten red, ten green and ten blue. The 24
    // bytes of the Norvik-2 therefore end after the blue of port 3.
    const std::vector<uint8_t> all = Build(wiring, Settings(FormatDmx, ModelNorvik1), &frame);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), all.begin()));
}

TEST(UsbFrameBuilderTest, SizesAndWhatCannotBeSent)
{
    LinePointList wiring;
    AddLamps(wiring, {{0, 0, 1, 0}, {2, 4, 2, 0}});
    UsbFrameBuilder builder(wiring, kRows, kCols, Settings(FormatDmx, ModelNorvik1));
    ASSERT_TRUE(builder.IsUsable());
    // Sizes come from the highest numbers in the wiring, not from the number of records: port 2
    // makes 3 ports, index 4 makes 5 lamps, and 3 * 5 * 3 colours = 45 bytes, although only two
    // lamps exist.
    EXPECT_EQ(builder.Ports(), 3);
    EXPECT_EQ(builder.LaneLength(), 5);
    EXPECT_EQ(builder.DataBytes(), 45);
    // No frame, or one of another size: black lamps of the same length.
    std::vector<uint8_t> out;
    builder.Build(nullptr, out);
    EXPECT_EQ(out, std::vector<uint8_t>(45, 0));
    // Filled with 0x7F, so that any pixel taken from a frame of the wrong size would show up as a
    // byte other than 0. As out is used again, the check also shows that Build replaces its old
    // content.
    const Frame other(kRows + 1, kCols, uint8_t(0x7F));
    builder.Build(&other, out);
    EXPECT_EQ(out, std::vector<uint8_t>(45, 0));

    // A cycle below 1 sends nothing.
    ControllerSettings s = Settings(FormatSpi595, ModelNorvik1);
    s.m_params.m_cycle = 0;
    EXPECT_FALSE(UsbFrameBuilder(wiring, kRows, kCols, s).IsUsable());
    // The check on the cycle is not limited to the spi595 format: dmx is refused in the same way.
    s.m_params.m_format = FormatDmx;
    s.m_params.m_cycle = -3;
    EXPECT_FALSE(UsbFrameBuilder(wiring, kRows, kCols, s).IsUsable());
}

// A wiring large enough for the wide reads: 37 ports of 23 lamps, odd ports wired
// backwards, every eleventh lamp missing. Each interleaved format against the
// bytes laid out lamp by lamp.
TEST(UsbFrameBuilderTest, LargeWiringsGiveTheBytesLampByLamp)
{
    // The 37 * 23 = 851 lamp positions fit into the 1200 cells, so none of them falls off the
    // grid.
    constexpr int rows = 30, cols = 40, ports = 37, lamps = 23;
    // Keeps the cell of each lamp, by port * 23 + index, for the expected bytes below; -1 marks a
    // missing lamp, which has to come out black.
    std::vector<int> cellOf(ports * lamps, -1);
    LinePointList wiring;
    for (int k = 0; k < ports; ++k)
        for (int j = 0; j < lamps; ++j) {
            if ((k * lamps + j) % 11 == 5)
                continue;
            // Each port covers its own run of 23 cells, and odd ports run through theirs from the
            // end: lamp 0 of port 1 is cell 23 + 22 = 45, which is column 5 of row 1.
            const int cell = k * lamps + (k % 2 ? lamps - 1 - j : j);
            cellOf[size_t(k * lamps + j)] = cell;
            AddLamps(wiring, {{k, j, cell % cols, cell / cols}});
        }
    Frame frame(rows, cols, uint8_t(0));
    // The channels grow at different rates, so neighbouring cells and swapped colours give
    // different bytes: cell 45 holds 45, 135 and 225.
    for (size_t c = 0; c < frame.m_pixels.size(); ++c)
        frame.m_pixels[c] = COLORREF(c & 0xFF) | COLORREF((c * 3) & 0xFF) << 8 | COLORREF((c * 5) & 0xFF) << 16;

    // What sets the formats apart: forward sends lamp 0 first, otherwise the last lamp leads; bgr
    // sends blue before green and red.
    struct FormatCase
    {
        const char* name;
        int format;
        bool forward;
        bool bgr;
    };
    for (const FormatCase& f : {FormatCase{"dmx", FormatDmx, true, false}, FormatCase{"kt7730", FormatKt7730, false, false},
                                FormatCase{"kt950", FormatKt950, false, true}}) {
        // All formats share this one test, so the trace puts the format's name into a failure
        // message.
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> expected;
        // Lays the bytes out the slow way, one lamp position at a time, with the three colours
        // inside it and all ports inside each colour: 23 * 3 * 37 = 2553 bytes.
        for (int step = 0; step < lamps; ++step) {
            const int j = f.forward ? step : lamps - 1 - step;
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < ports; ++k) {
                    const int cell = cellOf[size_t(k * lamps + j)];
                    const COLORREF color = cell < 0 ? 0 : frame.m_pixels[size_t(cell)];
                    // Red is the lowest byte of a COLORREF, so colour c sits 8 * c bits up. For
                    // bgr, c = 0 takes the shift by 16, which is blue.
                    expected.push_back(uint8_t(color >> (8 * (f.bgr ? 2 - c : c))));
                }
        }
        // Built directly, because the Build helper above is tied to the grid of kRows by kCols.
        UsbFrameBuilder builder(wiring, rows, cols, Settings(f.format, ModelNorvik1));
        std::vector<uint8_t> out;
        builder.Build(&frame, out);
        EXPECT_EQ(out, expected);
    }
}

}  // namespace
