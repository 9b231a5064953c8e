// The LED wiring check run as the document's command: the renumbering, the doubly
// wired cells with the user's choice, the port repair, the report, and the list and
// overlay afterwards.
#include "app/CommandIds.h"
#include "document/WiringColors.h"
#include "document/WiringModel.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/WiringText.h"

#include <QStringList>
#include <sstream>

namespace {

// Records from "port:index@col,row ...".
void AddLamps(LinePointList& list, const std::string& text)
{
    // Blanks separate the records, so an empty text adds none. In "1:2@1,1" the char variables
    // swallow the separators between the numbers, giving port 1, index 2, column 1, row 1. Signs
    // are read too, so "@-1,2" makes a record off the grid.
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        auto p = std::make_unique<LinePoint>();
        char colon = 0, at = 0, comma = 0;
        std::istringstream(item) >> p->m_port >> colon >> p->m_index >> at >> p->m_col >> comma >> p->m_row;
        list.AddTail(std::move(p));
    }
}

const QString kPassed = QStringLiteral("检查通过,没有错误。");
const QString kRepairQuestion = QStringLiteral("端口号不连续,是否修复?");

// The whole text of the closing report, which ends by asking whether to check again. The findings
// must bring their own line break where the message has one: the port finding has none, the other
// two do.
QString Report(const QString& findings)
{
    return QStringLiteral("检查到以下错误：\n") + findings + QStringLiteral("\n请再检查一次。\n\n是否再检查一次?");
}

// Ports and pixels are counted from 1 here but from 0 in the records: a clash of 0:1 with 1:0
// reads Conflict(1, 2, 2, 1). The first pair is the lamp that comes earlier in the list, deleted
// on Yes; No deletes the second.
QString Conflict(int p1, int i1, int p2, int i2)
{
    return QStringLiteral("端口%1第%2像素与端口%3第%4像素冲突,是否删除前一个?\n是,删除端口%1第%2像素\n否,删除端口%3第%4"
                          "像素\n取消,不管,手动处理")
        .arg(p1)
        .arg(i1)
        .arg(p2)
        .arg(i2);
}

// A document in LED mode on a 4x4 grid, so columns and rows outside 0 to 3 are off the grid.
class WiringCheckerTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        theApp.m_rows = 4;
        theApp.m_cols = 4;
        CQuorvelDoc& doc = MakeDocument();
        doc.m_wiringMode = WiringLed;
    }
    // The overlay is rebuilt from the list so that both agree before the check; a later difference
    // in colour is then the check's own work.
    void Wire(const std::string& lamps)
    {
        AddLamps(m_doc->m_wiringList, lamps);
        RebuildWiringOverlay(*m_doc);
    }
    // The answers are used up in order, one for each question. No as the default keeps an
    // unexpected "check again" from starting another round.
    void Check(std::initializer_list<PromptAnswer> answers)
    {
        m_prompter.messageAnswers.assign(answers.begin(), answers.end());
        m_prompter.defaultMessageAnswer = PromptAnswer::No;
        EXPECT_TRUE(m_doc->OnCommand(CmdCheckWiring));
    }
    COLORREF OverlayAt(int col, int row) const { return m_doc->m_pWiringOverlay->At(col, row); }
};

// One run of the check: the wiring before and after as record text, the answers given, and the
// full list of messages expected, in order.
struct CheckCase
{
    std::string name;
    std::string before;
    std::vector<PromptAnswer> answers;
    std::string after;
    QStringList messages;
};

// WiringCheckerTest is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WiringCheckTableTest : public WiringCheckerTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(WiringCheckTableTest, RepairsTheWiringAsTheUserAnswers)
{
    const CheckCase& c = GetParam();
    Wire(c.before);
    m_prompter.messageAnswers.assign(c.answers.begin(), c.answers.end());
    m_prompter.defaultMessageAnswer = PromptAnswer::No;
    EXPECT_TRUE(m_doc->OnCommand(CmdCheckWiring));
    EXPECT_EQ(LampsText(m_doc->m_wiringList), c.after);
    EXPECT_EQ(m_prompter.MessageTexts(), c.messages);
}

using A = PromptAnswer;

// Within a round the port question comes first, then the clashes, then the report, whose answer
// decides on another round. Deletion leaves index gaps for the next round: with three lamps on one
// cell and Yes twice, 0:0 goes, then 0:1, and the last stays 0:2. Renumbering counts on from a
// port's start in list order, so in "0:3 0:0 0:4" the leading 3 stays and the 4 becomes 1. Records
// off the grid keep their numbers and take none: 0:3 becomes 0:1 although 0:5@9,9 stands before
// it.
const CheckCase kCheckCases[] = {
    {"clean wiring", "0:0@0,0 0:1@1,0 1:0@0,1", {}, "0:0@0,0 0:1@1,0 1:0@0,1", {kPassed}},
    {"empty list", "", {}, "", {kPassed}},
    {"gaps in the indices then a second round",
     "0:0@0,0 1:0@0,1 1:2@1,1 1:5@2,1",
     {A::Yes},
     "0:0@0,0 1:0@0,1 1:1@1,1 1:2@2,1",
     {Report(QStringLiteral("像素号不连续\n")), kPassed}},
    {"indices before the start stay", "0:3@3,3 0:0@0,0 0:4@1,0", {A::No}, "0:3@3,3 0:0@0,0 0:1@1,0",
     {Report(QStringLiteral("像素号不连续\n"))}},
    {"port gap repaired", "0:0@0,0 2:0@1,0 2:1@2,0", {A::Yes, A::No}, "0:0@0,0 1:0@1,0 1:1@2,0",
     {kRepairQuestion, Report(QStringLiteral("端口号不连续,已修复"))}},
    {"port gap left", "0:0@0,0 2:0@1,0", {A::No, A::No}, "0:0@0,0 2:0@1,0",
     {kRepairQuestion, Report(QStringLiteral("端口号不连续,未修复"))}},
    {"port without a start", "0:0@0,0 1:1@0,1 1:2@1,1", {A::Yes, A::No}, "0:0@0,0 1:0@0,1 1:1@1,1",
     {kRepairQuestion, Report(QStringLiteral("端口号不连续,已修复"))}},
    {"no port starts at all", "3:2@0,0 3:7@1,0", {A::Yes, A::Yes}, "0:0@0,0 0:1@1,0",
     {kRepairQuestion, Report(QStringLiteral("端口号不连续,已修复")), kPassed}},
    {"doubly wired cell delete the earlier", "0:0@0,0 0:1@1,0 1:0@1,0", {A::Yes, A::No}, "0:0@0,0 1:0@1,0",
     {Conflict(1, 2, 2, 1), Report(QStringLiteral("网格点有重复定义\n"))}},
    {"doubly wired cell delete the later", "0:0@0,0 0:1@1,0 1:0@1,0", {A::No, A::No}, "0:0@0,0 0:1@1,0",
     {Conflict(1, 2, 2, 1), Report(QStringLiteral("网格点有重复定义\n"))}},
    {"doubly wired cell left", "0:0@0,0 0:1@1,0 1:0@1,0", {A::Cancel, A::No}, "0:0@0,0 0:1@1,0 1:0@1,0",
     {Conflict(1, 2, 2, 1), Report(QStringLiteral("网格点有重复定义\n"))}},
    {"three lamps on one cell keep the first", "0:0@2,2 0:1@2,2 0:2@2,2", {A::No, A::No, A::No}, "0:0@2,2",
     {Conflict(1, 1, 1, 2), Conflict(1, 1, 1, 3), Report(QStringLiteral("网格点有重复定义\n"))}},
    {"three lamps on one cell keep the last", "0:0@2,2 0:1@2,2 0:2@2,2", {A::Yes, A::Yes, A::No}, "0:2@2,2",
     {Conflict(1, 1, 1, 2), Conflict(1, 2, 1, 3), Report(QStringLiteral("网格点有重复定义\n"))}},
    {"records off the grid are skipped", "0:0@0,0 0:5@9,9 0:3@1,0 4:0@-1,2 0:9@9,9", {A::No},
     "0:0@0,0 0:5@9,9 0:1@1,0 4:0@-1,2 0:9@9,9", {Report(QStringLiteral("像素号不连续\n"))}},
    {"two starts on one port are renumbered", "0:0@0,0 0:0@1,0", {A::No}, "0:0@0,0 0:1@1,0",
     {Report(QStringLiteral("像素号不连续\n"))}},
};

// The case names hold spaces, which gtest does not allow in test names, so NameOfCase has to give
// valid and distinct ones.
INSTANTIATE_TEST_SUITE_P(Wirings, WiringCheckTableTest, ::testing::ValuesIn(kCheckCases), NameOfCase());

TEST_F(WiringCheckerTest, RepairPaintsTheLampsInTheColourOfTheirNewPort)
{
    // Port 2 closes up to port 1, so both its lamps must be repainted from the old port's colour.
    Wire("0:0@0,0 2:0@1,0 2:1@2,0");
    Check({A::Yes, A::No});
    EXPECT_EQ(OverlayAt(0, 0), PortColor(0));
    EXPECT_EQ(OverlayAt(1, 0), kPortColors[1]);
    EXPECT_EQ(OverlayAt(2, 0), kPortColors[1]);
}

TEST_F(WiringCheckerTest, CellKeepsTheColourOfTheLampLeftOnIt)
{
    // Yes deletes 0:1, the earlier lamp on column 1. The cell must be neither blanked nor left in
    // port 0's colour, since 1:0 still stands there.
    Wire("0:0@0,0 0:1@1,0 1:0@1,0");
    Check({A::Yes, A::No});
    EXPECT_EQ(OverlayAt(1, 0), PortColor(1));
    EXPECT_EQ(OverlayAt(0, 0), PortColor(0));
}

TEST_F(WiringCheckerTest, DeletionTellsTheWindowsTheOldWiringIsGone)
{
    Wire("0:0@0,0 0:1@0,0");
    int replaced = 0;
    // Connected after Wire, so only the check is counted: one deleted lamp gives one signal.
    QObject::connect(m_doc.get(), &CQuorvelDoc::wiringReplaced, [&replaced] { ++replaced; });
    Check({A::No, A::No});
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(LampsText(m_doc->m_wiringList), "0:0@0,0");
}

TEST_F(WiringCheckerTest, NeonWiringIsNotChecked)
{
    // In LED mode a lone 0:3 would be renumbered, so finding it unchanged shows that the check
    // left the list alone. The mode is switched after SetUp chose LED.
    Wire("0:3@0,0");
    m_doc->m_wiringMode = WiringNeon;
    Check({});
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("目前只检查Led灯线路定义.")});
    // The language is read at the time of the message, so the same document answers in English on
    // the second run; back() picks that newest message.
    theApp.m_language = LangEnglish;
    Check({});
    EXPECT_EQ(m_prompter.MessageTexts().back(), QStringLiteral("Check LED circuitry Only"));
    EXPECT_EQ(LampsText(m_doc->m_wiringList), "0:3@0,0");
}

}  // namespace
