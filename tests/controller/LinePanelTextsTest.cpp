/*
 * Compares the line panel's texts with literal strings in the language the fixture starts with, in
 * English and in Traditional Chinese. Before each test a copy of the program's English.ini goes in
 * through WriteAppFile, so a test can replace it with its own. The language is chosen by setting
 * theApp.m_language, and that has to happen before a text function is called, because the
 * functions return finished strings.
 */
#include "controller/LinePanelTexts.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QFile>

namespace {

class LinePanelTextsTest : public AppFixture
{
protected:
    // Extends the fixture's set-up with the language file. The base set-up runs first, so the file
    // lands in an application state that is already prepared.
    void SetUp() override
    {
        AppFixture::SetUp();
        // The program's own English.ini.
        QFile f(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
        // A fatal assertion leaves SetUp at once and GoogleTest then skips the test body, so a
        // missing file is reported here instead of as a row of wrong texts.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        WriteAppFile(QStringLiteral("English.ini"), f.readAll());
    }
};

TEST_F(LinePanelTextsTest, EnglishTextsOfEveryMessage)
{
    using namespace LinePanelText;
    theApp.m_language = LangEnglish;
    // The first column is evaluated while the table is being built, so the language must already
    // be English at this point.
    const struct { QString text; const char* english; } cases[] = {
        {NoLineData(), "No line data."},
        {Mismatch(), "Rows or cols no matching or control unlikeliness, Can't use this file."},
        {ReplaceQuestion(), "This operate would clear currently data,"},
        {NeonCopy(), "Neon light circuitry setup without copy function."},
        {CopyHint(), "Only one port data can be chose for pixel copy, and port copy must include head pixel. "
                     "To exit copy, click right mouse."},
        {ClipboardEmpty(), "Clipboard without data."},
        {PasteHint(), "Click the position where need pasting. Press Ctrl for port copy. To exit copy, click right "
                      "mouse."},
        {PasteOccupied(), "Paste position falsely. The pixels of objective have been defined. Please choose new "
                          "position."},
        {SeveralPorts(), "There are datas of multiple ports, can't process pasting pixels."},
        {DeleteQuestion(1, 2, 3, 4), "Are you sure you want to delete the pixels in the zone(1,2,3,4)?"},
        {PortError(), "Port set error!"},
        {WindowTitle(WiringLed), "Line define----LED"},
        {WindowTitle(WiringNeon), "Line define----Neno"},
        {ControlLabel(Control::ToolGroup), "linedefine tool"},
        {ControlLabel(Control::Port), "port"},
        {ControlLabel(Control::SyncController), "SYN controler"},
        {ControlLabel(Control::Copy), "copy"},
        {ControlLabel(Control::Open), "open"},
        {ControlLabel(Control::Save), "save"},
        {ControlLabel(Control::Paste), "paste"},
        {ControlLabel(Control::Reset), "reset"},
        {ControlLabel(Control::Delete), "delete"},
        {ControlLabel(Control::Undo), "undo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.english));
}

TEST_F(LinePanelTextsTest, ChineseAndTraditional)
{
    using namespace LinePanelText;
    // No language has been set yet, so these three lines check the texts of the fixture's starting
    // language.
    EXPECT_EQ(DeleteQuestion(2, 1, 3, 2), QString::fromUtf8("确实要删除区域(2,1,3,2)中的像素吗?"));
    EXPECT_EQ(WindowTitle(WiringLed), QString::fromUtf8("线路定义----LED"));
    EXPECT_EQ(ControlLabel(Control::Undo), QString::fromUtf8("撤销"));
    theApp.m_language = LangTraditionalChinese;
    // Messages and title follow English, the labels the converted built-in text.
    EXPECT_EQ(PortError(), "Port set error!");
    EXPECT_EQ(WindowTitle(WiringLed), "Line define----LED");
    EXPECT_EQ(ControlLabel(Control::Undo), QString::fromUtf8("撤銷"));
}

TEST_F(LinePanelTextsTest, LanguageFileFormatsAreFilledSafely)
{
    theApp.m_language = LangEnglish;
    // Only the four %d are filled, in the order of the arguments, giving 1,2,3,4. The %s and %n
    // must come out unchanged, which shows that a format from the language file does not reach a
    // printf-style call that would look for further arguments.
    WriteAppFile(QStringLiteral("English.ini"), "[LinePanel]\nDeleteQuestion=Zone %s %d,%d,%d,%d %n?\n");
    EXPECT_EQ(LinePanelText::DeleteQuestion(1, 2, 3, 4), "Zone %s 1,2,3,4 %n?");
}

}  // namespace
