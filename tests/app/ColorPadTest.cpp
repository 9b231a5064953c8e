/*
 * Checks how the palette is loaded from CurColorPad.dat and how small indexes map to basic
 * colours. Words builds file contents of any length, whose entries count upwards so that a wrong
 * offset or byte order shows.
 */
#include "support/AppFixture.h"

#include <QtEndian>

namespace {

class ColorPadTest : public AppFixture {};

QByteArray Words(int count)
{
    QByteArray bytes(count * 4, '\0');
    // The first word is stored as 03 02 01 00 and reads back as 0x00010203.
    for (int i = 0; i < count; ++i)
        qToLittleEndian<quint32>(quint32(0x00010203 + i), bytes.data() + i * 4);
    return bytes;
}

TEST_F(ColorPadTest, MissingFileGivesRedGreenBlue)
{
    theApp.LoadColorPad();
    ASSERT_EQ(theApp.m_paletteCount, 3);
    EXPECT_EQ(theApp.m_paletteColors[0], 0x0000FFu);
    EXPECT_EQ(theApp.m_paletteColors[1], 0x00FF00u);
    EXPECT_EQ(theApp.m_paletteColors[2], 0xFF0000u);
}

TEST_F(ColorPadTest, SizesOfTheFile)
{
    struct Case { int bytes; int count; };
    const Case cases[] = {
        {0, 3},        // empty: the default palette
        {3, 3},        // no whole word: the default palette
        {8, 2},
        {10, 2},       // a partial last word is ignored
        {4096, 1024},
        {10000, 1024}, // longer files give their first 1024 colours
    };
    for (const Case& c : cases) {
        // Rounds up to whole words, then cuts: 10 bytes take 3 words, 12 bytes, and lose the last
        // 2.
        QByteArray bytes = Words((c.bytes + 3) / 4).left(c.bytes);
        WriteAppFile("CurColorPad.dat", bytes);
        theApp.LoadColorPad();
        EXPECT_EQ(theApp.m_paletteCount, c.count) << c.bytes << " bytes";
        if (c.bytes >= 8) {
            EXPECT_EQ(theApp.m_paletteColors[0], 0x00010203u);
            EXPECT_EQ(theApp.m_paletteColors[1], 0x00010204u);
        }
    }
}

TEST(BasicColors, EightColorsAndOtherValuesUnchanged)
{
    // COLORREF has red in the low byte, so 0x0000FF is red and 0x00FFFF yellow.
    const COLORREF expected[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BasicColorFromIndex(i), expected[i]) << i;
    EXPECT_EQ(BasicColorFromIndex(9), 9u);
    EXPECT_EQ(BasicColorFromIndex(0x123456), 0x123456u);
}

}  // namespace
