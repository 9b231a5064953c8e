/*
 * Runs the global application object through a start with InitInstance and a stop with
 * ExitInstance, inside the fixture's own folder. One test seeds the settings and palette files
 * before the start, then follows the values into the members and back into the settings file at
 * exit. The other fills one seam beforehand and checks that start-up keeps it and supplies the
 * remaining ones.
 */
#include "app/IniFile.h"
#include "app/Seams.h"
#include "support/AppFixture.h"
#include "ui/main/MainFrame.h"

#include <QApplication>

namespace {

class AppInstanceTest : public AppFixture {};

TEST_F(AppInstanceTest, StartUpReadsSettingsForcesEnglishAndWritesBackAtExit)
{
    WriteAppFile("Quorvel.ini", "[main]\nlanguage=2\nRows=12\nCols=16\n");
    // Eight bytes are expected to load as two palette colours, so a colour takes four.
    WriteAppFile("CurColorPad.dat", QByteArray(8, '\x7f'));
    ASSERT_TRUE(theApp.InitInstance({"quorvel"}));
    EXPECT_EQ(theApp.m_language, LangEnglish);
    EXPECT_EQ(theApp.m_rows, 12);
    EXPECT_EQ(theApp.m_cols, 16);
    EXPECT_EQ(theApp.m_paletteCount, 2);
    EXPECT_EQ(theApp.m_hEditMenu, EditMenuResource);
    ASSERT_NE(theApp.m_pMainFrame, nullptr);
    ASSERT_NE(theApp.m_pDoc, nullptr);
    EXPECT_TRUE(theApp.m_pMainFrame->isVisible());
    EXPECT_EQ(theApp.m_pDoc->m_frames.GetCount(), 0);

    // The file already holds 16, so a 17 read back later can only come from the write at exit.
    theApp.m_cols = 17;
    theApp.ExitInstance();
    EXPECT_EQ(theApp.m_pMainFrame, nullptr);
    EXPECT_EQ(theApp.m_pDoc, nullptr);
    // Opened after ExitInstance, so that it reads the file as the exit left it.
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection("main");
    EXPECT_EQ(ini.GetInt("language", -1), 1);
    EXPECT_EQ(ini.GetInt("Cols", -1), 17);
}

TEST_F(AppInstanceTest, StartUpFillsOnlyTheSeamsATestLeftEmpty)
{
    int newGridRuns = 0;
    CurrentSeams().newGridDialog = [&newGridRuns](CQuorvelDoc&) {
        ++newGridRuns;
        return false;
    };
    ASSERT_TRUE(theApp.InitInstance({"quorvel"}));
    const Seams& s = CurrentSeams();
    EXPECT_EQ(s.prompter, &m_prompter);
    ASSERT_TRUE(bool(s.newGridDialog));
    // Calling the seam shows whose it is: the test's function counts one run and no dialog reaches
    // the prompter.
    s.newGridDialog(*theApp.m_pDoc);
    EXPECT_EQ(newGridRuns, 1);
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 0);
    // What the test left empty gets the program's dialogs, menus and link handler.
    EXPECT_TRUE(bool(s.controllerDataDialog));
    EXPECT_TRUE(bool(s.autoCaptureDialog));
    EXPECT_TRUE(bool(s.videoDialog));
    EXPECT_TRUE(bool(s.popupMenu));
    EXPECT_TRUE(bool(s.openLink));
    theApp.ExitInstance();
}

}  // namespace
