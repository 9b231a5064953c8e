// The checks before controller data output, and the document's command table.
#include "DocumentTestSupport.h"
#include "app/CommandIds.h"

namespace {

class DocumentCommandsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        theApp.m_rows = 3;
        theApp.m_cols = 4;
        AddFrames(2);
        CurrentSeams().controllerDataDialog = [this](CQuorvelDoc& d, WiringMode mode) {
            EXPECT_EQ(&d, doc);
            dialogRuns << mode;
        };
    }
    QList<int> dialogRuns;
};

TEST_F(DocumentCommandsTest, DataOutputNeedsWiringOfItsKind)
{
    struct Case { int records; BYTE mode; bool led; };
    const Case cases[] = {
        {0, WiringLed, true},   // no wiring
        {12, WiringNone, true},
        {12, WiringNeon, true}, // LED output of neon wiring
        {12, WiringLed, false}, // neon output of LED wiring
    };
    for (const Case& c : cases) {
        doc->m_wiringList.DeleteAll();
        AddWiring(c.records);
        doc->m_wiringMode = c.mode;
        m_prompter.prompts.clear();
        if (c.led)
            doc->OnLedDataOutput();
        else
            doc->OnNeonDataOutput();
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList({"请先进行线路定义。"})) << c.records << int(c.mode);
        EXPECT_TRUE(dialogRuns.isEmpty());
    }
}

TEST_F(DocumentCommandsTest, DataOutputAsksAboutCellsNotWired)
{
    AddWiring(10);
    doc->m_wiringMode = WiringLed;
    m_prompter.messageAnswers = {PromptAnswer::No, PromptAnswer::Yes};
    doc->OnCommand(CmdLedDataOutput);
    ASSERT_EQ(m_prompter.prompts.size(), 1);
    const RecordedPrompt& q = m_prompter.prompts[0];
    EXPECT_EQ(q.text, "还有2点没有进行线路定义，是否生成数据文件?");
    EXPECT_EQ(q.caption, "数据输出");
    EXPECT_EQ(q.buttons, PromptButtons::YesNo);
    EXPECT_TRUE(dialogRuns.isEmpty());
    doc->OnLedDataOutput();
    EXPECT_EQ(dialogRuns, QList<int>({WiringLed}));

    // Every cell wired: no question.
    doc->m_wiringList.DeleteAll();
    AddWiring(12);
    m_prompter.prompts.clear();
    doc->OnLedDataOutput();
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
    EXPECT_EQ(dialogRuns.size(), 2);

    // Neon wiring goes to neon output.
    doc->m_wiringMode = WiringNeon;
    doc->OnCommand(CmdNeonDataOutput);
    EXPECT_EQ(dialogRuns.last(), WiringNeon);
}

TEST_F(DocumentCommandsTest, DataOutputCountsWiredCellsOfTheGrid)
{
    // Twelve records, but two lie on cells already wired and one lies off the grid:
    // three cells are unwired.
    AddWiring(9);
    AddWiring(2);
    auto off = std::make_unique<LinePoint>();
    off->m_col = 40;
    doc->m_wiringList.AddTail(std::move(off));
    ASSERT_EQ(doc->m_wiringList.GetCount(), 12);
    doc->m_wiringMode = WiringLed;
    m_prompter.messageAnswers = {PromptAnswer::No};
    doc->OnLedDataOutput();
    ASSERT_EQ(m_prompter.prompts.size(), 1);
    EXPECT_EQ(m_prompter.prompts[0].text, "还有3点没有进行线路定义，是否生成数据文件?");
    EXPECT_TRUE(dialogRuns.isEmpty());
}

TEST_F(DocumentCommandsTest, DataOutputTextsFromTheLanguageFile)
{
    theApp.m_language = LangEnglish;
    WriteAppFile(QStringLiteral("English.ini"),
                 "[Message]\nDefineLineFirst=Define the wiring first.\n"
                 "NotDefineAllPoint=%d points are not wired %s%n. Go on?\nDataOutCaption=Data output\n");
    doc->OnLedDataOutput();
    AddWiring(5);
    doc->m_wiringMode = WiringLed;
    doc->OnLedDataOutput();
    ASSERT_EQ(m_prompter.prompts.size(), 2);
    EXPECT_EQ(m_prompter.prompts[0].text, "Define the wiring first.");
    // Only the number the built-in text has is filled in; the rest shows as it is.
    EXPECT_EQ(m_prompter.prompts[1].text, "7 points are not wired %s%n. Go on?");
    EXPECT_EQ(m_prompter.prompts[1].caption, "Data output");
}

TEST_F(DocumentCommandsTest, CommandTable)
{
    // Without their dialogs' runners these commands do nothing.
    const int entryCommands[] = {CmdAutoPattern, CmdAutoCapture, CmdVideo, CmdFlash,
                                 CmdSerialPort, CmdSerialSend, CmdProgramUpdate};
    const DocumentState before = StateOf(*doc);
    for (int id : entryCommands) {
        EXPECT_TRUE(doc->OnCommand(id)) << id;
        EXPECT_EQ(doc->IsCommandEnabled(id), std::optional<bool>(true)) << id;
    }
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
    // The wiring check checks LED wiring only.
    EXPECT_TRUE(doc->OnCommand(CmdCheckWiring));
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("目前只检查Led灯线路定义.")});
    EXPECT_EQ(StateOf(*doc), before);

    // The automatic pattern needs a frame.
    doc->DeleteAllFrames();
    EXPECT_EQ(doc->IsCommandEnabled(CmdAutoPattern), std::optional<bool>(false));

    // Grid commands go through the table too.
    theApp.m_rows = 3;
    EXPECT_TRUE(doc->OnCommand(CmdAddRow));
    EXPECT_EQ(theApp.m_rows, 4);
    EXPECT_TRUE(doc->OnCommand(CmdDeleteColumn));
    EXPECT_EQ(theApp.m_cols, 3);

    // Not the document's.
    EXPECT_FALSE(doc->OnCommand(CmdPlay));
    EXPECT_FALSE(doc->IsCommandEnabled(CmdPlay).has_value());
}

}  // namespace
