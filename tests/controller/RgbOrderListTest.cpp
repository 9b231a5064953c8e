/*
 * Checks the RGB-order list on its own, inside the controller settings and through the link to the
 * settings page. Rows are compared as "pixel:colour" words, so order and content are tested
 * together. The last test needs the application fixture: it calls CurrentControllerSettings and
 * RebuildRgbOrderList without a page, then again after a fake page is put into
 * theApp.m_pControllerPanelLink. theApp.m_baseColorNum is the shared input there and is set before
 * the calls that depend on it.
 */
#include "controller/ControllerSettings.h"
#include "RgbOrderTestSupport.h"
#include "support/AppFixture.h"

namespace {

// The list top to bottom as "pixel:colour" words.
RgbOrderList ListOf(std::initializer_list<const char*> words)
{
    RgbOrderList list;
    for (const char* w : words) {
        // Both parts are read unchecked, so a word must contain a colon.
        const QStringList parts = QString::fromLatin1(w).split(':');
        list.Append({parts[0], parts[1]});
    }
    return list;
}

}  // namespace

TEST(RgbOrderList, GroupsAreBuiltAtTheTop)
{
    struct Case
    {
        int cycle;
        int baseColors;
        QStringList expected;
    } cases[] = {
        {1, 3, {"1:b", "1:g", "1:r"}},
        {1, 2, {"1:b", "1:g", "1:r"}},
        {2, 3, {"1:b", "1:g", "1:r", "2:b", "2:g", "2:r"}},
        {1, 1, {"1:r"}},
        {3, 1, {"1:r", "2:r", "3:r"}},
        {0, 3, {}},
        {-2, 1, {}},
        {2, 0, {}},
        {2, 4, {}},
    };
    for (const Case& c : cases) {
        // The row 9:x is there before the build, so the empty expectations prove that even a
        // refused cycle or colour count clears the list.
        RgbOrderList list = ListOf({"9:x"});
        list.BuildGroup(c.cycle, c.baseColors);
        EXPECT_EQ(Words(list), c.expected) << c.cycle << " " << c.baseColors;
    }
}

TEST(RgbOrderList, RowFieldsAsTheWritersReadThem)
{
    const RgbOrderRow r{"3", "r"}, g{"1", "g"}, b{"2", "blue"}, n{"null", "null"}, zero{"0", "x"}, neg{"-3", "R"};
    EXPECT_EQ(r.Icon(), 0);
    EXPECT_EQ(g.Icon(), 1);
    EXPECT_EQ(b.Icon(), -1);  // only the exact texts have an icon
    EXPECT_EQ(n.Icon(), 3);
    EXPECT_EQ(b.Letter(), 'b');
    EXPECT_EQ(n.Letter(), 'n');
    EXPECT_EQ(neg.Letter(), 'R');
    EXPECT_EQ(r.PixelOffset(), 2);
    EXPECT_EQ(g.PixelOffset(), 0);
    EXPECT_EQ(n.PixelOffset(), 0);
    // The lowest 32-bit number minus 1 does not fit in 32 bits, so the offset needs a wider type.
    EXPECT_EQ((RgbOrderRow{"-2147483648", "r"}).PixelOffset(), -2147483649LL);
    EXPECT_EQ(zero.PixelOffset(), 0);
    EXPECT_EQ(neg.PixelOffset(), -4);
}

TEST(RgbOrderList, DropPutsTheRowBeforeTheDropRow)
{
    struct Case
    {
        int dragged;
        int drop;
        QStringList expected;
    } cases[] = {
        {0, 3, {"b:b", "c:c", "a:a", "d:d"}},   // down: before d
        {3, 0, {"d:d", "a:a", "b:b", "c:c"}},   // up to the top
        {1, -1, {"a:a", "c:c", "d:d", "b:b"}},  // no row under the point: the end
        {1, 4, {"a:a", "c:c", "d:d", "b:b"}},
        {2, 1, {"a:a", "c:c", "b:b", "d:d"}},
        {1, 1, {"a:a", "b:b", "c:c", "d:d"}},   // onto itself
        {1, 2, {"a:a", "b:b", "c:c", "d:d"}},   // before the next row
    };
    for (const Case& c : cases) {
        RgbOrderList list = ListOf({"a:a", "b:b", "c:c", "d:d"});
        // The drop index counts rows before the dragged one is taken out: for 0 to 3, removing a
        // shifts d to index 2, and a goes in there, giving b c a d.
        EXPECT_TRUE(list.MoveRow(c.dragged, c.drop));
        EXPECT_EQ(Words(list), c.expected) << c.dragged << "->" << c.drop;
    }
    RgbOrderList list = ListOf({"a:a"});
    // A one-row list has no row 1; the move reports false and leaves the list alone.
    EXPECT_FALSE(list.MoveRow(1, 0));
    EXPECT_EQ(Words(list), QStringList{"a:a"});
}

TEST(ControllerSettings, NullRowsAndCycleChanges)
{
    ControllerSettings s = ControllerSettings::Defaults(1);
    EXPECT_EQ(s.m_grayLevels, 256);
    EXPECT_EQ(s.m_params, ControllerParams());
    s.AddNullRow();
    s.AddNullRow();
    EXPECT_EQ(Words(s.m_rgbOrder), (QStringList{"null:null", "null:null", "1:r"}));
    EXPECT_EQ(s.m_nullCount, 2);
    EXPECT_EQ(s.m_rgbOrder.Row(0).Icon(), 3);

    // SetCycle rebuilds the rows, so the null rows disappear and their count must return to 0 with
    // them.
    s.SetCycle(3, 1);
    EXPECT_EQ(Words(s.m_rgbOrder), (QStringList{"1:r", "2:r", "3:r"}));
    EXPECT_EQ(s.m_nullCount, 0);
    EXPECT_EQ(s.m_params.m_cycle, 3);
    s.SetCycle(0, 1);
    EXPECT_TRUE(s.m_rgbOrder.IsEmpty());
}

namespace {

class FakeControllerPanel : public ControllerPanelLink
{
public:
    ControllerSettings settings;
    int reads = 0;
    ControllerSettings ReadSettings() override
    {
        ++reads;
        return settings;
    }
    void RebuildRgbOrderList() override
    {
        // Builds one group whatever m_cycle says and leaves m_cycle alone, which is why the last
        // check of the test below still finds 2.
        settings.m_rgbOrder.BuildGroup(1, theApp.m_baseColorNum);
    }
};

class ControllerLinkTest : public AppFixture {};

}  // namespace

TEST_F(ControllerLinkTest, DefaultsWithoutThePageAndThePageWhenItExists)
{
    theApp.m_baseColorNum = 1;
    ControllerSettings s = CurrentControllerSettings();
    EXPECT_EQ(Words(s.m_rgbOrder), QStringList{"1:r"});
    RebuildRgbOrderList();  // no page: nothing to do

    FakeControllerPanel panel;
    panel.settings.m_params.m_format = FormatWs2801;
    panel.settings.SetCycle(2, 3);
    panel.settings.m_params.m_cycle = 2;
    panel.settings.m_grayLevels = 64;
    theApp.m_pControllerPanelLink = &panel;
    s = CurrentControllerSettings();
    EXPECT_EQ(panel.reads, 1);
    EXPECT_EQ(s, panel.settings);

    theApp.m_baseColorNum = 3;
    RebuildRgbOrderList();
    EXPECT_EQ(Words(panel.settings.m_rgbOrder), (QStringList{"1:b", "1:g", "1:r"}));
    EXPECT_EQ(panel.settings.m_params.m_cycle, 2);
}
