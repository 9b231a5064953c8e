// Putting the editor state back between tests: every copyable field returns to its
// start value in one step, the recent files empty; what the program set up once (its
// commands, the program folder) stays.
#include "support/AppFixture.h"

namespace {

class AppStateTest : public AppFixture {};

TEST_F(AppStateTest, ResetPutsTheEditorStateBackAndKeepsTheProgramsSetUp)
{
    const EditorState start;
    theApp.m_rows = 3;
    theApp.m_cols = 5;
    theApp.m_language = LangTraditionalChinese;
    theApp.m_paletteColors[7] = 0x123456;
    theApp.m_serialPort = QStringLiteral("/dev/ttyUSB0");
    MakeDocument();
    theApp.m_insertMode = OverwriteCurrent;
    theApp.m_recentFiles.Add(AppFile(QStringLiteral("a.kov")));
    theApp.m_commands.On(-7, [] {});

    theApp.ResetState();

    EXPECT_EQ(theApp.m_rows, start.m_rows);
    EXPECT_EQ(theApp.m_cols, start.m_cols);
    EXPECT_EQ(theApp.m_language, start.m_language);
    EXPECT_EQ(theApp.m_paletteColors, start.m_paletteColors);
    EXPECT_EQ(theApp.m_serialPort, start.m_serialPort);
    EXPECT_EQ(theApp.m_pDoc, nullptr);
    EXPECT_EQ(theApp.m_insertMode, start.m_insertMode);
    EXPECT_TRUE(theApp.m_recentFiles.Files().isEmpty());
    EXPECT_TRUE(theApp.m_commands.Handles(-7));
    EXPECT_EQ(theApp.GetAppDirectory(), m_appDir.path());
    // No other test of this program registers application commands.
    theApp.m_commands = CommandMap();
}

}  // namespace
