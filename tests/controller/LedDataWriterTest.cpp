// Controller data files. Every expected byte below is worked out from the file
// layout by hand: header fields, lane fill, colour bytes, RGB-order mapping,
// packing, gray reduction and sector padding.
#include "app/PanelLinks.h"
#include "controller/LedDataWriter.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace {

using Bytes = std::vector<int>;

class RecordingProgress : public ProgressSink
{
public:
    std::vector<int> steps;
    void OnProgress(int step) override { steps.push_back(step); }
};

RgbOrderList ListOf(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    RgbOrderList list;
    for (auto [pixel, color] : rows)
        list.Append({QString::fromLatin1(pixel), QString::fromLatin1(color)});
    return list;
}

RgbOrderList GroupList(int cycle, int baseColors)
{
    RgbOrderList list;
    list.BuildGroup(cycle, baseColors);
    return list;
}

class LedDataTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        m_job.m_pWiringList = &m_wiring;
        m_job.m_pFrames = &m_frames;
        m_job.m_path = m_out.filePath("show.led");
        Grid(1, 4, 3);
    }

    // Grid size and base colours; the RGB-order list of one pixel for them.
    void Grid(int rows, int cols, int baseColors)
    {
        m_job.m_rows = rows;
        m_job.m_cols = cols;
        m_job.m_baseColors = baseColors;
        m_job.m_rgbOrder = GroupList(1, baseColors);
    }
    void Lamp(int port, int index, int col, int row = 0)
    {
        auto p = std::make_unique<LinePoint>();
        p->m_port = port;
        p->m_index = index;
        p->m_col = col;
        p->m_row = row;
        m_wiring.AddTail(std::move(p));
    }
    // A frame of the grid with the first cells set, row-major; the rest black.
    void AddFrame(std::initializer_list<COLORREF> cells)
    {
        auto f = std::make_unique<Frame>(m_job.m_rows, m_job.m_cols, uint8_t(0));
        size_t i = 0;
        for (COLORREF c : cells)
            f->m_pixels[i++] = c;
        m_frames.AddTail(std::move(f));
    }
    void AddFilledFrame(COLORREF c) { m_frames.AddTail(FilledFrame(m_job.m_rows, m_job.m_cols, c)); }

    LedDataResult Run()
    {
        if (m_job.m_end == 0)
            m_job.m_end = m_frames.GetCount();
        return GenerateLedDataFiles(m_job, &m_progress);
    }
    QString PortPath(int port) const { return LedPortFileName(m_job.m_path, port); }
    QByteArray Port(int port) const
    {
        QFile f(PortPath(port));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << PortPath(port).toStdString();
        return f.readAll();
    }
    static Bytes Range(const QByteArray& file, int offset, int count)
    {
        Bytes out;
        for (int i = 0; i < count; ++i)
            out.push_back(offset + i < file.size() ? uint8_t(file[offset + i]) : -1);
        return out;
    }
    static int U16(const QByteArray& file, int offset)
    {
        return uint8_t(file[offset]) | uint8_t(file[offset + 1]) << 8;
    }
    // Frame block k of a file whose blocks are padded to padded bytes: its n bytes,
    // after checking that the padding after them is zero.
    static Bytes Block(const QByteArray& file, int k, int n, int padded = 512)
    {
        const int at = kLedHeaderBytes + k * padded;
        for (int i = at + n; i < at + padded; ++i)
            EXPECT_EQ(uint8_t(file[i]), 0) << "padding byte " << i - at << " of block " << k;
        return Range(file, at, n);
    }
    // The single block of port 0 for a one-frame animation.
    Bytes OnlyBlock(int n)
    {
        const LedDataResult r = Run();
        EXPECT_EQ(r.m_status, LedDataStatus::Written);
        const QByteArray file = Port(0);
        EXPECT_EQ(U16(file, 0), n);
        return Block(file, 0, n);
    }

    QTemporaryDir m_out;
    LinePointList m_wiring;
    FrameList m_frames;
    LedDataJob m_job;
    RecordingProgress m_progress;
};

}  // namespace

TEST_F(LedDataTest, HeaderAndBlocksOfARange)
{
    Grid(1, 2, 3);
    Lamp(0, 0, 0);
    Lamp(0, 1, 1);
    for (int i = 1; i <= 20; ++i)
        AddFrame({RGB(i, 0x10, 0x20), RGB(0x30 + i, 0x40, 0x50)});
    m_job.m_start = 5;
    m_job.m_end = 8;
    m_job.m_fps = 25;
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);

    const QByteArray file = Port(0);
    ASSERT_EQ(file.size(), 512 + 4 * 512);
    // n = 2 lamps x 3 bytes; one port; counts 8 and 7 less one; 256 levels less one;
    // 20 frames in the animation; scan 0; 25 fps; n; SPI595; speed 3; 0 sectors and 6.
    EXPECT_EQ(Range(file, 0, 20),
              (Bytes{6, 0, 1, 0, 7, 6, 0, 255, 20, 0, 0, 25, 6, 0, 2, 3, 0, 0, 6, 0}));
    EXPECT_EQ(Range(file, 20, 492), Bytes(492, 0));
    // SPI595 takes the records from the tail of the list: the second lamp first.
    for (int k = 0; k < 4; ++k) {
        const int i = 5 + k;
        EXPECT_EQ(Block(file, k, 6), (Bytes{0x30 + i, 0x40, 0x50, i, 0x10, 0x20})) << "frame " << i;
    }
}

TEST_F(LedDataTest, HeaderCarriesTheParameters)
{
    Lamp(0, 0, 0);
    AddFrame({RGB(1, 2, 3)});
    m_job.m_params.m_clockCount1 = 10;
    m_job.m_params.m_clockCount2 = 11;
    m_job.m_params.m_scanEnhance = 1;
    m_job.m_params.m_sdSpeed = 31;
    m_job.m_fps = 40;
    m_job.m_grayLevels = 64;
    for (int format = 0; format <= 13; ++format) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        m_job.m_params.m_format = format;
        ASSERT_EQ(Run().m_status, LedDataStatus::Written);
        const QByteArray file = Port(0);
        EXPECT_EQ(uint8_t(file[4]), 9);
        EXPECT_EQ(uint8_t(file[5]), 10);
        EXPECT_EQ(uint8_t(file[7]), 63);
        EXPECT_EQ(uint8_t(file[10]), 1);
        EXPECT_EQ(uint8_t(file[11]), 40);
        EXPECT_EQ(uint8_t(file[14]), format == FormatTls3001 ? 9 : format) << format;
        EXPECT_EQ(uint8_t(file[15]), 31);
    }
}

TEST_F(LedDataTest, PortFileNames)
{
    const std::pair<QString, int> cases[] = {{"/a/show.led", 0}, {"/a/show.led", 8}, {"/a/show.led", 9},
                                             {"/a/show.led", 10}, {"/a/show", 0},    {"/a/show.bin", 1},
                                             {"/a.b/show", 0}};
    const char* expected[] = {"/a/show_01.led",  "/a/show_09.led", "/a/show_010.led", "/a/show_011.led",
                              "/a/show_01.led",  "/a/show_02.led", "/a.b/show_01.led"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].first.toStdString() << " port " << cases[i].second);
        EXPECT_EQ(LedPortFileName(cases[i].first, cases[i].second), QString::fromLatin1(expected[i]));
    }
}

TEST_F(LedDataTest, EveryPortUpToTheHighestGetsAFileAlsoWithoutLamps)
{
    Lamp(0, 0, 0);
    Lamp(9, 0, 1);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    const LedDataResult r = Run();
    ASSERT_EQ(r.m_status, LedDataStatus::Written);
    EXPECT_EQ(r.m_filesWritten, 10);

    QStringList names = QDir(m_out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"show_01.led", "show_010.led", "show_02.led", "show_03.led", "show_04.led",
                                  "show_05.led", "show_06.led", "show_07.led", "show_08.led", "show_09.led"}));
    EXPECT_EQ(Block(Port(9), 1, 3), (Bytes{4, 5, 6}));

    // A port without lamps: a lane of one black lamp, 3 zero bytes per frame.
    const QByteArray empty = Port(4);
    ASSERT_EQ(empty.size(), 512 + 2 * 512);
    EXPECT_EQ(Range(empty, 0, 2), (Bytes{3, 0}));
    EXPECT_EQ(Range(empty, 12, 2), (Bytes{3, 0}));
    EXPECT_EQ(Range(empty, 16, 4), (Bytes{0, 0, 3, 0}));
    EXPECT_EQ(Block(empty, 0, 3), (Bytes{0, 0, 0}));
    EXPECT_EQ(Block(empty, 1, 3), (Bytes{0, 0, 0}));
}

TEST_F(LedDataTest, RangeBeyondTheLastFrame)
{
    Lamp(0, 0, 0);
    for (int i = 1; i <= 3; ++i)
        AddFrame({RGB(i, i, i)});

    // A start after the last frame has nothing to write: refused, no file.
    for (int start : {4, 5}) {
        m_job.m_start = start;
        m_job.m_end = 9;
        EXPECT_FALSE(LedDataJobIsValid(m_job)) << start;
        EXPECT_EQ(Run().m_status, LedDataStatus::BadParameters) << start;
        EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty()) << start;
    }

    m_job.m_start = 2;
    m_job.m_end = 10;  // stops at the last frame
    EXPECT_TRUE(LedDataJobIsValid(m_job));
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    const QByteArray file = Port(0);
    ASSERT_EQ(file.size(), 512 + 2 * 512);
    EXPECT_EQ(U16(file, 0), 3);
    EXPECT_EQ(Block(file, 0, 3), (Bytes{2, 2, 2}));
    EXPECT_EQ(Block(file, 1, 3), (Bytes{3, 3, 3}));
}

TEST_F(LedDataTest, BlocksArePaddedToWholeSectors)
{
    // 170 lamps of three colours: 510 bytes and two bytes of padding.
    Grid(10, 17, 3);
    m_job.m_params.m_format = FormatDmx;
    for (int i = 0; i < 170; ++i)
        Lamp(0, i, i % 17, i / 17);
    AddFilledFrame(RGB(1, 2, 3));
    AddFilledFrame(RGB(4, 5, 6));
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    QByteArray file = Port(0);
    ASSERT_EQ(file.size(), 512 + 2 * 512);
    EXPECT_EQ(Range(file, 0, 2), (Bytes{0xFE, 0x01}));
    EXPECT_EQ(Range(file, 12, 2), (Bytes{0xFE, 0x01}));
    EXPECT_EQ(Range(file, 16, 4), (Bytes{0, 0, 0xFE, 0x01}));
    Bytes expected;
    for (int i = 0; i < 170; ++i)
        expected.insert(expected.end(), {4, 5, 6});
    EXPECT_EQ(Block(file, 1, 510), expected);

    // 512 one-colour lamps: exactly one sector, no padding.
    m_wiring.DeleteAll();
    m_frames.DeleteAll();
    Grid(16, 32, 1);
    for (int i = 0; i < 512; ++i)
        Lamp(0, i, i % 32, i / 32);
    AddFilledFrame(RGB(7, 8, 9));
    AddFilledFrame(RGB(10, 11, 12));
    m_job.m_end = 0;
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    file = Port(0);
    ASSERT_EQ(file.size(), 512 + 2 * 512);
    EXPECT_EQ(Range(file, 0, 2), (Bytes{0x00, 0x02}));
    EXPECT_EQ(Range(file, 16, 4), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Block(file, 0, 512), Bytes(512, 7));
    EXPECT_EQ(Block(file, 1, 512), Bytes(512, 10));
}

TEST_F(LedDataTest, LaneFillOfEveryOutputFormat)
{
    // List order: index 2 on cell 0, index 0 on cell 1, index 1 on cell 2.
    Grid(1, 3, 3);
    Lamp(0, 2, 0);
    Lamp(0, 0, 1);
    Lamp(0, 1, 2);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)});
    for (int format = 0; format <= 13; ++format) {
        m_job.m_params.m_format = format;
        const bool packed = format == FormatKt7730 || format == FormatSpi595 || format == FormatMy9221;
        // Packed: the tail of the list first (cells 2, 1, 0); else by index (cells 1, 2, 0).
        const Bytes expected = packed ? Bytes{7, 8, 9, 4, 5, 6, 1, 2, 3} : Bytes{4, 5, 6, 7, 8, 9, 1, 2, 3};
        EXPECT_EQ(OnlyBlock(9), expected) << "format " << format;
    }
}

TEST_F(LedDataTest, LaneGapsStayBlack)
{
    Grid(1, 2, 3);
    Lamp(0, 2, 0);  // index 1 has no lamp
    Lamp(0, 0, 1);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    m_job.m_params.m_format = FormatWs2801;
    EXPECT_EQ(OnlyBlock(9), (Bytes{4, 5, 6, 0, 0, 0, 1, 2, 3}));
    m_job.m_params.m_format = FormatSpi595;
    EXPECT_EQ(OnlyBlock(9), (Bytes{4, 5, 6, 1, 2, 3, 0, 0, 0}));
}

TEST_F(LedDataTest, VantorPacksOneColourLampsIntoBits)
{
    Grid(1, 10, 1);
    for (int i = 0; i < 10; ++i)
        Lamp(0, i, i);
    // Red bytes 0xFF, 0 (but green), 0x01, 0, 0, 0, 0, 0x80, 0x10, 0x02.
    AddFrame({RGB(0xFF, 0, 0), RGB(0, 0xFF, 0xFF), RGB(1, 0, 0), 0, 0, 0, 0, RGB(0x80, 0, 0), RGB(0x10, 0, 0),
              RGB(2, 0, 0)});
    m_job.m_params.m_format = FormatVantor;
    // Lamps 1, 3 and 8 are bits 0, 2 and 7 of the first byte; 9 and 10 bits 0 and 1.
    EXPECT_EQ(OnlyBlock(2), (Bytes{0x85, 0x03}));
    EXPECT_EQ(Range(Port(0), 16, 4), (Bytes{0, 0, 2, 0}));
    // The gray reduction follows the packing.
    m_job.m_grayLevels = 2;
    EXPECT_EQ(OnlyBlock(2), (Bytes{0x01, 0x00}));
}

TEST_F(LedDataTest, EveryGrayLevel)
{
    Grid(1, 2, 3);
    Lamp(0, 0, 0);
    Lamp(0, 1, 1);
    AddFrame({RGB(0xFF, 0x80, 0x7F), 0});
    m_job.m_params.m_format = FormatDmx;
    struct Case
    {
        int gray;
        int format;
        Bytes bytes;
    } cases[] = {
        {2, FormatDmx, {1, 1, 0, 0, 0, 0}},
        {8, FormatDmx, {7, 4, 3, 0, 0, 0}},
        {16, FormatDmx, {0x0F, 0x08, 0x07, 0, 0, 0}},
        {32, FormatDmx, {0x1F, 0x10, 0x0F, 0, 0, 0}},
        {64, FormatDmx, {0x3F, 0x20, 0x1F, 0, 0, 0}},
        {128, FormatDmx, {0x7F, 0x40, 0x3F, 0, 0, 0}},
        {256, FormatDmx, {0xFF, 0x80, 0x7F, 0, 0, 0}},
        {100, FormatDmx, {0xFF, 0x80, 0x7F, 0, 0, 0}},
        // LPD8806 at 128 levels sets the high bit: 0 becomes 0x80, 255 stays 0xFF.
        {128, FormatLpd8806, {0xFF, 0xC0, 0xBF, 0x80, 0x80, 0x80}},
        {256, FormatLpd8806, {0xFF, 0x80, 0x7F, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        m_job.m_grayLevels = c.gray;
        m_job.m_params.m_format = c.format;
        EXPECT_EQ(OnlyBlock(6), c.bytes) << c.gray << " " << c.format;
        EXPECT_EQ(uint8_t(Port(0)[7]), uint8_t(c.gray - 1));
    }
}

TEST_F(LedDataTest, Lpd6803OnNorvik1PacksFiveBitWords)
{
    m_job.m_params.m_format = FormatLpd6803;
    m_job.m_params.m_controller = ModelNorvik1;
    m_job.m_grayLevels = 32;
    Grid(1, 2, 3);
    Lamp(0, 0, 0);
    AddFrame({RGB(0xFF, 0xFF, 0xFF)});
    EXPECT_EQ(OnlyBlock(2), (Bytes{0xFF, 0xFF}));

    // (1, 2, 3) and (31, 0, 16) after the reduction.
    m_frames.DeleteAll();
    Lamp(0, 1, 1);
    AddFrame({RGB(0x08, 0x10, 0x18), RGB(0xF8, 0x00, 0x80)});
    EXPECT_EQ(OnlyBlock(4), (Bytes{0x84, 0x43, 0xFC, 0x10}));

    // Not packed at another gray level or on the other model.
    m_job.m_grayLevels = 64;
    EXPECT_EQ(OnlyBlock(6), (Bytes{0x02, 0x04, 0x06, 0x3E, 0x00, 0x20}));
    m_job.m_grayLevels = 32;
    m_job.m_params.m_controller = ModelNorvik2;
    EXPECT_EQ(OnlyBlock(6), (Bytes{0x01, 0x02, 0x03, 0x1F, 0x00, 0x10}));

    // One colour, four lamps: a short last triple is completed with zeros.
    m_wiring.DeleteAll();
    m_frames.DeleteAll();
    m_job.m_params.m_controller = ModelNorvik1;
    Grid(1, 4, 1);
    for (int i = 0; i < 4; ++i)
        Lamp(0, i, i);
    AddFrame({RGB(0xFF, 0, 0), RGB(0, 0xFF, 0), RGB(0xFF, 0, 0), RGB(0x08, 0, 0)});
    EXPECT_EQ(OnlyBlock(4), (Bytes{0xFC, 0x1F, 0x84, 0x00}));
}

TEST_F(LedDataTest, CycleOfTwoWithItsList)
{
    Grid(1, 3, 3);
    m_job.m_params.m_format = FormatDmx;
    m_job.m_params.m_cycle = 2;
    m_job.m_rgbOrder = GroupList(2, 3);
    for (int i = 0; i < 3; ++i)
        Lamp(0, i, i);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)});
    // The lane grows to 4 lamps; each pair comes out second lamp first.
    EXPECT_EQ(OnlyBlock(12), (Bytes{4, 5, 6, 1, 2, 3, 0, 0, 0, 7, 8, 9}));

    // One colour reads its list from the first row: lamps in order.
    Grid(1, 3, 1);
    m_job.m_rgbOrder = GroupList(2, 1);
    EXPECT_EQ(OnlyBlock(4), (Bytes{1, 4, 7, 0}));
}

TEST_F(LedDataTest, NullRowsOtherLettersAndRowOrder)
{
    Grid(1, 2, 3);
    m_job.m_params.m_format = FormatDmx;
    Lamp(0, 0, 0);
    Lamp(0, 1, 1);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    struct Case
    {
        int baseColors;
        RgbOrderList list;
        Bytes bytes;
    } cases[] = {
        // Colour lists are read from the last row to the first.
        {3, ListOf({{"null", "null"}, {"1", "b"}, {"1", "g"}, {"1", "r"}}), {1, 2, 3, 0, 4, 5, 6, 0}},
        {3, ListOf({{"1", "r"}, {"1", "g"}, {"1", "b"}}), {3, 2, 1, 6, 5, 4}},
        {3, ListOf({{"1", "b"}, {"1", "r"}, {"1", "g"}}), {2, 1, 3, 5, 4, 6}},
        {3, ListOf({{"1", "r"}, {"1", "b"}}), {3, 1, 6, 4}},
        {3, ListOf({{"1", "R"}, {"1", "x"}, {"1", "r"}}), {1, 4}},
        // Pixels beyond the lane, or before it, give 0.
        {3, ListOf({{"3", "r"}, {"-3", "g"}, {"1", "r"}}), {1, 0, 0, 4, 0, 0}},
        // One colour: from the first row to the last, only r and null put bytes.
        {1, ListOf({{"null", "null"}, {"1", "r"}}), {0, 1, 0, 4}},
        {1, ListOf({{"1", "g"}, {"1", "r"}, {"1", "b"}}), {1, 4}},
        {2, ListOf({{"1", "b"}, {"1", "g"}, {"1", "r"}}), {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        m_job.m_baseColors = c.baseColors;
        m_job.m_rgbOrder = c.list;
        EXPECT_EQ(OnlyBlock(int(c.bytes.size())), c.bytes) << c.baseColors << " " << c.list.Row(0).m_color.toStdString();
    }

    // One colour, cycle 2, the list reversed: each pair comes out second lamp first.
    m_job.m_baseColors = 1;
    m_job.m_params.m_cycle = 2;
    m_job.m_rgbOrder = ListOf({{"2", "r"}, {"1", "r"}});
    EXPECT_EQ(OnlyBlock(2), (Bytes{4, 1}));

    // An empty list puts nothing: the file holds the header and empty blocks.
    m_job.m_rgbOrder = RgbOrderList();
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    EXPECT_EQ(Port(0).size(), 512);
}

TEST_F(LedDataTest, RecordsOffTheGridAreSkipped)
{
    Grid(1, 2, 3);
    Lamp(0, 0, 0);
    Lamp(3, 0, 2);       // column beyond the grid
    Lamp(0, 5, 1, -1);   // row above the grid
    Lamp(1, -1, 1);      // negative index
    Lamp(-2, 0, 1);      // negative port
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    const LedDataResult r = Run();
    ASSERT_EQ(r.m_status, LedDataStatus::Written);
    EXPECT_EQ(r.m_filesWritten, 1);
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files), QStringList{"show_01.led"});
    EXPECT_EQ(Block(Port(0), 0, 3), (Bytes{1, 2, 3}));

    // A frame smaller than the grid: the cells it lacks read as black.
    m_wiring.DeleteAll();
    m_frames.DeleteAll();
    Lamp(0, 0, 0);
    Lamp(0, 1, 1);
    m_frames.AddTail(FilledFrame(1, 1, RGB(7, 8, 9)));
    m_job.m_params.m_format = FormatDmx;
    EXPECT_EQ(OnlyBlock(6), (Bytes{7, 8, 9, 0, 0, 0}));
    m_job.m_rgbOrder = ListOf({{"1", "g"}, {"1", "r"}});
    EXPECT_EQ(OnlyBlock(4), (Bytes{7, 8, 0, 0}));

    m_wiring.DeleteAll();
    Lamp(0, 0, 9);
    QFile::remove(PortPath(0));
    EXPECT_EQ(Run().m_status, LedDataStatus::BadParameters);
    EXPECT_FALSE(QFileInfo::exists(PortPath(0)));
}

TEST_F(LedDataTest, ManyFramesAcrossWriteChunks)
{
    Grid(1, 1, 3);
    Lamp(0, 0, 0);
    const int frames = 9000;  // more than one chunk of 512-byte blocks
    for (int k = 0; k < frames; ++k)
        AddFrame({RGB(k & 0xFF, k >> 8, 0x5A)});
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    const QByteArray file = Port(0);
    ASSERT_EQ(file.size(), 512 + frames * 512);
    EXPECT_EQ(U16(file, 8), frames);
    for (int k : {0, 8191, 8192, 8999})
        EXPECT_EQ(Block(file, k, 3), (Bytes{k & 0xFF, k >> 8, 0x5A})) << k;
}

TEST_F(LedDataTest, ProgressPerFrame)
{
    Lamp(0, 0, 0);
    Lamp(1, 0, 1);
    for (int i = 0; i < 4; ++i)
        AddFrame({});
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    EXPECT_EQ(m_progress.steps, (std::vector<int>{12, 25, 37, 50}));

    // The steps are reckoned on the range asked for; the end of the job resets them.
    m_progress.steps.clear();
    m_job.m_end = 8;
    EXPECT_TRUE(WritePortFiles(m_job, &m_progress));
    EXPECT_EQ(m_progress.steps, (std::vector<int>{6, 12, 18, 25, 0}));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("数据生成成功!")});
}

TEST_F(LedDataTest, ManyPortsAreWrittenInBatches)
{
    // More ports than are written at the same time: every file still gets its own
    // lamps, and the progress runs through once per batch.
    const int ports = 40;
    Grid(1, ports, 3);
    for (int p = 0; p < ports; ++p)
        Lamp(p, 0, p);
    std::vector<COLORREF> cells;
    for (int p = 0; p < ports; ++p)
        cells.push_back(RGB(p, 2 * p, 3 * p));
    for (int k = 0; k < 2; ++k) {
        auto f = std::make_unique<Frame>(1, ports, uint8_t(0));
        for (int p = 0; p < ports; ++p)
            f->m_pixels[size_t(p)] = cells[size_t(p)] + COLORREF(k);
        m_frames.AddTail(std::move(f));
    }
    const LedDataResult r = Run();
    ASSERT_EQ(r.m_status, LedDataStatus::Written);
    EXPECT_EQ(r.m_filesWritten, ports);
    for (int p = 0; p < ports; ++p) {
        const QByteArray file = Port(p);
        ASSERT_EQ(file.size(), 512 + 2 * 512) << p;
        EXPECT_EQ(Block(file, 0, 3), (Bytes{p, 2 * p, 3 * p})) << p;
        EXPECT_EQ(Block(file, 1, 3), (Bytes{p + 1, 2 * p, 3 * p})) << p;
    }
    EXPECT_EQ(m_progress.steps, (std::vector<int>{25, 50, 25, 50}));
}

TEST_F(LedDataTest, AFailedOutputLeavesThePreviousSetOfFiles)
{
    // Forty ports, more than are written at the same time, from an earlier output;
    // the name of port 35 is then taken by a folder.
    const int ports = 40;
    Grid(1, ports, 3);
    for (int p = 0; p < ports; ++p)
        Lamp(p, 0, p);
    AddFilledFrame(RGB(1, 2, 3));
    for (int p = 0; p < ports; ++p) {
        QFile old(PortPath(p));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old " + QByteArray::number(p));
    }
    ASSERT_TRUE(QFile::remove(PortPath(34)));
    ASSERT_TRUE(QDir(m_out.path()).mkdir(QFileInfo(PortPath(34)).fileName()));

    const LedDataResult r = Run();
    EXPECT_EQ(r.m_status, LedDataStatus::WriteFailed);
    EXPECT_EQ(r.m_failedPath, PortPath(34));
    EXPECT_EQ(r.m_filesWritten, 0);
    for (int p = 0; p < ports; ++p) {
        if (p != 34) {
            EXPECT_EQ(Port(p), "old " + QByteArray::number(p)) << p;
        }
    }
    // Nothing written aside is left behind.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files).size(), ports - 1);

    // Once the name is free again the whole new set goes in place.
    ASSERT_TRUE(QDir(m_out.path()).rmdir(QFileInfo(PortPath(34)).fileName()));
    ASSERT_EQ(Run().m_status, LedDataStatus::Written);
    for (int p = 0; p < ports; ++p)
        EXPECT_EQ(Port(p).size(), 512 + 512) << p;
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files).size(), ports);
}

TEST_F(LedDataTest, SuccessTextFromTheLanguageFile)
{
    WriteAppFile("English.ini", "[Message]\nOutputFileSuccess=Data files written.\n");
    Lamp(0, 0, 0);
    AddFrame({});
    m_job.m_end = 1;
    theApp.m_language = LangEnglish;
    EXPECT_TRUE(WritePortFiles(m_job, nullptr));
    theApp.m_language = LangTraditionalChinese;
    EXPECT_TRUE(WritePortFiles(m_job, nullptr));
    theApp.m_language = LangSimplifiedChinese;
    EXPECT_TRUE(WritePortFiles(m_job, nullptr));
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{"Data files written.", "Data files written.",
                                                      QString::fromUtf8("数据生成成功!")}));
}

TEST_F(LedDataTest, CycleBelowOneRefusesWithTheParameterMessage)
{
    Lamp(0, 0, 0);
    AddFrame({});
    m_job.m_end = 1;
    for (int cycle : {0, -1}) {
        m_job.m_params.m_cycle = cycle;
        m_prompter.prompts.clear();
        EXPECT_FALSE(WritePortFiles(m_job, &m_progress));
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("err 参数")});
        EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(LedDataTest, SizesTheHeaderCannotHoldAreRefused)
{
    // 21,846 three-colour lamps on a port make a block of more than 65,535 bytes.
    Grid(1, 2, 3);
    Lamp(0, 0, 0);
    Lamp(0, 21845, 1);
    AddFrame({});
    EXPECT_EQ(Run().m_status, LedDataStatus::BadParameters);
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());

    m_wiring.DeleteAll();
    Lamp(0, 21844, 1);  // 65,535 bytes: still fits
    EXPECT_EQ(Run().m_status, LedDataStatus::Written);
    EXPECT_EQ(U16(Port(0), 0), 65535);
}

TEST_F(LedDataTest, AFileThatCannotBeWrittenStopsTheGeneration)
{
    Lamp(0, 0, 0);
    Lamp(2, 0, 1);
    AddFrame({RGB(1, 2, 3), RGB(4, 5, 6)});
    m_job.m_end = 1;
    // An older file of the first port stays as it was.
    {
        QFile old(PortPath(0));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The second port's name is taken by a folder.
    ASSERT_TRUE(QDir(m_out.path()).mkdir("show_02.led"));
    EXPECT_FALSE(WritePortFiles(m_job, &m_progress));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Save file fail."});
    EXPECT_EQ(Port(0), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(PortPath(2)));
    EXPECT_EQ(m_progress.steps.back(), 0);

    const LedDataResult r = GenerateLedDataFiles(m_job, nullptr);
    EXPECT_EQ(r.m_status, LedDataStatus::WriteFailed);
    EXPECT_EQ(r.m_failedPath, PortPath(1));
    EXPECT_EQ(r.m_filesWritten, 0);
}
