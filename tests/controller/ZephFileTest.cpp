/*
 * Checks the one-line text form of an RGB order, both directly through the parser and formatter
 * and through the open and save dialogs. The line holds a leading mark, the cycle, the row count
 * and then a number and a colour for each row, every field closed by a comma. A test queues a file
 * name in m_prompter before a dialog runs, and an empty queue acts as a cancel. Recorded messages
 * pile up until they are cleared, so a test that compares them per round clears them first.
 */
#include "controller/ZephFile.h"
#include "ui/panels/RgbOrderFileDialogs.h"
#include "RgbOrderTestSupport.h"
#include "support/AppFixture.h"

#include <QFile>

namespace {

class ZephFileTest : public AppFixture {};

}  // namespace

TEST_F(ZephFileTest, SavesOneLineFromTheLastRowToTheFirst)
{
    theApp.m_baseColorNum = 3;
    ControllerSettings s = ControllerSettings::Defaults(3);
    const QString path = AppFile("order.zeph");
    m_prompter.fileAnswers.push_back(path);
    ASSERT_TRUE(SaveRgbOrderFile(s));
    // The list runs b, g, r from top to bottom, and the rows are written from the bottom up. After
    // the mark 0 come cycle 1 and count 3.
    EXPECT_EQ(ReadBytes(path), QByteArray("0,1,3,1,r,1,g,1,b,"));
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Zeph file(*.zeph)");
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());

    // One colour over two cycles gives two rows, and number 2 comes first because its row is the
    // last.
    ControllerSettings one = ControllerSettings::Defaults(1);
    one.SetCycle(2, 1);
    EXPECT_EQ(FormatZephLine(one.m_params.m_cycle, one.m_rgbOrder), QByteArray("0,2,2,2,r,1,r,"));

    // A name without an extension gets ".zeph".
    m_prompter.fileAnswers.push_back(AppFile("plain"));
    ASSERT_TRUE(SaveRgbOrderFile(one));
    EXPECT_EQ(ReadBytes(AppFile("plain.zeph")), QByteArray("0,2,2,2,r,1,r,"));
}

TEST_F(ZephFileTest, ReadsBackTheListCycleAndNullRows)
{
    ControllerSettings saved = ControllerSettings::Defaults(3);
    saved.SetCycle(2, 3);
    saved.AddNullRow();
    // The target position is counted before the row is taken out: the null row goes from 0 to 4
    // and ends at index 3, between 1:r and 2:b.
    ASSERT_TRUE(saved.m_rgbOrder.MoveRow(0, 4));  // the null row among the others
    const QString path = AppFile("round.zeph");
    m_prompter.fileAnswers.push_back(path);
    ASSERT_TRUE(SaveRgbOrderFile(saved));
    // The null row counts among the seven rows and has the word null in both of its fields.
    EXPECT_EQ(ReadBytes(path), QByteArray("0,2,7,2,r,2,g,2,b,null,null,1,r,1,g,1,b,"));

    // The receiving settings start with another list and another format, so the checks can tell
    // what reading replaces from what it leaves alone.
    ControllerSettings read = ControllerSettings::Defaults(1);
    read.m_params.m_format = FormatWs2801;
    m_prompter.fileAnswers.push_back(path);
    ASSERT_TRUE(OpenRgbOrderFile(read));
    EXPECT_EQ(Words(read.m_rgbOrder),
              (QStringList{"1:b", "1:g", "1:r", "null:null", "2:b", "2:g", "2:r"}));
    EXPECT_EQ(read.m_rgbOrder, saved.m_rgbOrder);
    EXPECT_EQ(read.m_params.m_cycle, 2);
    EXPECT_EQ(read.m_nullCount, 1);
    EXPECT_EQ(read.m_params.m_format, FormatWs2801);  // only the list and cycle are stored
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

// The expected rows stand from top to bottom, the reverse of the bytes: in "0,3,2,2,red,-1,q," the
// row 2:red is read first and ends last. Fields after the counted rows, such as "extra,", are
// ignored. A count of "x" reads as 0, which gives an empty list and still a good result.
TEST_F(ZephFileTest, AcceptsTheFormsTheReaderAllows)
{
    struct Case
    {
        const char* bytes;
        int cycle;
        QStringList rows;
        int nulls = 0;
    } cases[] = {
        {"0,1,3,1,r,1,g,1,b,", 1, {"1:b", "1:g", "1:r"}},
        {"1,1,1,07,r,", 1, {"7:r"}},               // numbers written back in decimal
        {"0,3,2,2,red,-1,q,\r\n", 3, {"-1:q", "2:red"}},  // texts kept as read
        {"0,1,1,null,n,extra,", 1, {"null:n"}, 1},
        {"0,0,0,", 0, {}},
        // Numbers read as C's atoi reads them: blanks before, anything after.
        {"0, 2, 1, 5x,r,", 2, {"5:r"}},
        {"0,1,1,one,r,", 1, {"0:r"}},
        {"0,,1,1,r,", 0, {"1:r"}},
        {"0,1,x,1,r,", 1, {}},
        {"0,1,1,99999999999,r,", 1, {"2147483647:r"}},
        // Only "null" itself is a null pixel.
        {"0,1,1, null,r,", 1, {"0:r"}},
        {"0,1,1,NULL,r,", 1, {"0:r"}},
    };
    for (const Case& c : cases) {
        ZephContent content;
        ASSERT_EQ(ParseZephLine(c.bytes, &content), ZephParseResult::Ok) << c.bytes;
        EXPECT_EQ(content.m_cycle, c.cycle) << c.bytes;
        EXPECT_EQ(Words(content.m_rows), c.rows) << c.bytes;
        // The number field alone decides: "null,n" counts as a null pixel and keeps its own colour
        // text.
        EXPECT_EQ(content.m_nullCount, c.nulls) << c.bytes;
    }
    // The first field as it stands: with a blank before it the file is no order file.
    ZephContent content;
    for (const char* bytes : {" 0,1,1,1,r,", "0 ,1,1,1,r,", "+0,1,1,1,r,"})
        EXPECT_EQ(ParseZephLine(bytes, &content), ZephParseResult::NotOrderFile) << bytes;
}

TEST_F(ZephFileTest, RefusesShortOrMalformedFilesAndKeepsTheList)
{
    // A count of 3 needs nine closed fields. The first entry has eight, and the second has nine of
    // which the last lacks its comma.
    const char* bad[] = {
        "0,1,3,1,r,1,g,1,",    // the last colour is missing
        "0,1,3,1,r,1,g,1,b",   // the last field is not closed
        "0,1,3,1,r,1,g",
        "0,1,",
        "0,1,-1,",
        "0,1,1,1,,",           // empty colour
        "0,1,2147483647,1,r,",
        "0",
    };
    const QString path = AppFile("bad.zeph");
    for (const char* bytes : bad) {
        ControllerSettings s = ControllerSettings::Defaults(3);
        // The extra row makes the list differ from the defaults, so a failed open that reset the
        // list would be noticed.
        s.AddNullRow();
        const ControllerSettings before = s;
        WriteAppFile("bad.zeph", bytes);
        m_prompter.prompts.clear();
        m_prompter.fileAnswers.push_back(path);
        EXPECT_FALSE(OpenRgbOrderFile(s)) << bytes;
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Open file fail."}) << bytes;
        EXPECT_EQ(s.m_rgbOrder, before.m_rgbOrder) << bytes;
        // The null count is not compared, because even a cancelled open clears it.
        EXPECT_EQ(s.m_params, before.m_params) << bytes;
    }
}

TEST_F(ZephFileTest, OtherFilesAreIgnoredSilentlyAndMissingOnesReported)
{
    ControllerSettings s = ControllerSettings::Defaults(3);
    const ControllerSettings before = s;
    // A first field of 2, an empty file and plain text all count as files of another kind. The
    // prompts are not cleared between rounds, so the check after the loop covers all three.
    for (const char* bytes : {"2,1,1,1,r,", "", "hello"}) {
        WriteAppFile("other.zeph", bytes);
        m_prompter.fileAnswers.push_back(AppFile("other.zeph"));
        EXPECT_FALSE(OpenRgbOrderFile(s));
    }
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_EQ(s, before);

    m_prompter.fileAnswers.push_back(AppFile("missing.zeph"));
    EXPECT_FALSE(OpenRgbOrderFile(s));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Open file fail."});

    // Cancel: the null count is cleared, nothing else changes.
    s.AddNullRow();
    const RgbOrderList withNull = s.m_rgbOrder;
    // With no name queued the dialog is cancelled. The null row itself stays in the list.
    EXPECT_FALSE(OpenRgbOrderFile(s));
    EXPECT_EQ(s.m_nullCount, 0);
    EXPECT_EQ(s.m_rgbOrder, withNull);
}

TEST_F(ZephFileTest, SaveFailureIsReported)
{
    const ControllerSettings s = ControllerSettings::Defaults(3);
    m_prompter.fileAnswers.push_back(AppFile("no/such/folder/order.zeph"));
    EXPECT_FALSE(SaveRgbOrderFile(s));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Save file fail."});

    m_prompter.prompts.clear();
    // A cancel and a failure both return false, and only the message tells them apart.
    EXPECT_FALSE(SaveRgbOrderFile(s));  // cancelled
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
}

TEST_F(ZephFileTest, RefusesMoreThanThePageHolds)
{
    // For example, line(1, 2) gives "0,1,2,1,r,1,r,", so the count always agrees with the rows and
    // only the limits are tested.
    auto line = [](int cycle, int rows) {
        QByteArray b = "0," + QByteArray::number(cycle) + ',' + QByteArray::number(rows) + ',';
        for (int i = 0; i < rows; ++i)
            b += "1,r,";
        return b;
    };
    ZephContent content;
    EXPECT_EQ(ParseZephLine(line(kMaxCycle, 1), &content), ZephParseResult::Ok);
    EXPECT_EQ(ParseZephLine(line(kMaxCycle + 1, 1), &content), ZephParseResult::Malformed);
    EXPECT_EQ(ParseZephLine(line(1, kMaxRgbOrderFileRows), &content), ZephParseResult::Ok);
    EXPECT_EQ(content.m_rows.Count(), kMaxRgbOrderFileRows);
    // The same content object is used again, so the count below still comes from the last accepted
    // line.
    EXPECT_EQ(ParseZephLine(line(1, kMaxRgbOrderFileRows + 1), &content), ZephParseResult::Malformed);
    EXPECT_EQ(content.m_rows.Count(), kMaxRgbOrderFileRows);  // unchanged by the refusal
}
