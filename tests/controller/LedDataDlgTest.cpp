/*
 * Drives the LED data dialog without showing it, against a document of three frames and two ports
 * and a fake controller panel. The dialog copies the panel's parameters when it is constructed,
 * but takes the gray levels and colour list when OK is pressed, so the moment at which a test
 * changes the panel matters. OnOK checks the parameters and range before it asks for a path, then
 * writes one file per port and reports the outcome. Recorded prompts and the files on disk serve
 * as evidence.
 */
#include "controller/ControllerSettings.h"
#include "ui/dialogs/LedDataDlg.h"
#include "controller/LedDataWriter.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Returns a copy of settings on each read, so a test can edit them between building a dialog and
// pressing OK to see which values were already taken.
class FakeControllerPanel : public ControllerPanelLink
{
public:
    ControllerSettings settings = ControllerSettings::Defaults(3);
    ControllerSettings ReadSettings() override { return settings; }
    void RebuildRgbOrderList() override {}
};

// Gives each test a grid of one row and two columns, with one lamp on each port.
class LedDataDlgTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        theApp.m_rows = 1;
        theApp.m_cols = 2;
        // Must be set before a dialog is constructed, because the constructor is where the panel's
        // parameters are copied.
        theApp.m_pControllerPanelLink = &m_panel;
        CQuorvelDoc& doc = MakeDocument();
        // Port and column share a number, so the first port's file carries column 0 and the second
        // port's file carries column 1.
        for (int port : {0, 1}) {
            auto p = std::make_unique<LinePoint>();
            p->m_port = port;
            p->m_col = port;
            doc.m_wiringList.AddTail(std::move(p));
        }
        // Colours depend on the frame number, so a byte in a file tells which frame it came from:
        // in frame 2, column 0 has red 2 and column 1 has red 0x20.
        for (int i = 1; i <= 3; ++i) {
            auto f = FilledFrame(1, 2, 0);
            f->m_pixels = {RGB(i, 2 * i, 3 * i), RGB(0x10 * i, 0, 0)};
            doc.m_frames.AddTail(std::move(f));
        }
    }

    // Connects the dialog to the document's data and initialises it by hand, as no event loop runs
    // it. The pointers come first because initialisation takes the end frame from the number of
    // frames. The document keeps ownership of everything passed here.
    void Attach(CLedDataDlg& dlg)
    {
        dlg.m_pWiringList = &m_doc->m_wiringList;
        dlg.m_pFrames = &m_doc->m_frames;
        dlg.m_pWiringOverlay = m_doc->m_pWiringOverlay.get();
        dlg.OnInitDialog();
    }
    // A file that cannot be opened reads as empty, so callers assert the size before they index
    // into the bytes.
    QByteArray Read(const QString& name) const
    {
        QFile f(m_out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FakeControllerPanel m_panel;
    // The folder and its contents are removed with the fixture, so each test starts with no output
    // files.
    QTemporaryDir m_out;
};

}  // namespace

TEST_F(LedDataDlgTest, StartsWithTheWholeAnimationAndThePanelsParameters)
{
    m_panel.settings.m_params.m_format = FormatWs2801;
    m_panel.settings.m_params.m_clockCount1 = 20;
    // One null row in the panel's list must arrive in the dialog as a null count of 1.
    m_panel.settings.AddNullRow();
    CLedDataDlg dlg;
    m_panel.settings.m_params.m_format = FormatDmx;  // copied when the dialog was made
    Attach(dlg);
    EXPECT_EQ(dlg.m_params.m_format, FormatWs2801);
    EXPECT_EQ(dlg.m_params.m_clockCount1, 20);
    EXPECT_EQ(dlg.m_nullCount, 1);
    EXPECT_EQ(dlg.m_end, 3);
    EXPECT_EQ(dlg.m_startEdit->text(), "1");
    EXPECT_EQ(dlg.m_endEdit->text(), "3");
    EXPECT_EQ(dlg.m_fpsEdit->text(), "30");
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("led数据生成"));
    EXPECT_EQ(dlg.m_paramMessage, QString::fromUtf8("err 参数"));
}

TEST_F(LedDataDlgTest, SpeedStaysWithinOneToForty)
{
    CLedDataDlg dlg;
    Attach(dlg);
    // A negative speed goes to 40 rather than 1. An empty field is left alone, so the user can
    // clear it before typing a new number.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"}, {"50", "40"}, {"-3", "40"}, {"25", "25"}, {"", ""}, {"4", "4"}};
    for (auto [typed, shown] : cases) {
        dlg.m_fpsEdit->setText(QString::fromLatin1(typed));  // runs OnChangeSpeed
        EXPECT_EQ(dlg.m_fpsEdit->text(), QString::fromLatin1(shown)) << typed;
    }
    // The last case typed was 4, which shows that the stored speed follows the field.
    EXPECT_EQ(dlg.m_fps, 4);
}

TEST_F(LedDataDlgTest, BadRangesKeepTheDialogOpen)
{
    // Zero or text that is no number gets the message about positive integers. An end before the
    // start, or a start past the last frame, gets the range message: with the end limited to 3, a
    // start of 4 or 5 leaves nothing to write.
    struct Case
    {
        const char* start;
        const char* end;
        const char* message;
    } cases[] = {
        {"0", "3", "请输入一个大于0的整数!"},
        {"x", "3", "请输入一个大于0的整数!"},
        {"1", "0", "请输入一个大于0的整数!"},
        {"3", "2", "起始帧小于结束帧,请重新选择!"},
        // The animation has three frames.
        {"4", "4", "起始帧小于结束帧,请重新选择!"},
        {"5", "9", "起始帧小于结束帧,请重新选择!"},
    };
    for (const Case& c : cases) {
        CLedDataDlg dlg;
        Attach(dlg);
        // The recorder keeps prompts across dialogs, so it is cleared for each case to leave just
        // that case's message.
        m_prompter.prompts.clear();
        dlg.m_startEdit->setText(c.start);
        dlg.m_endEdit->setText(c.end);
        dlg.OnOK();
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.start << " " << c.end;
        EXPECT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 0);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
}

TEST_F(LedDataDlgTest, CancelledPathKeepsTheDialogOpen)
{
    CLedDataDlg dlg;
    Attach(dlg);
    // No file answer is queued, which stands for a cancelled save prompt. Cancelling gives no
    // message and leaves the dialog open.
    dlg.OnOK();
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 1);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::SaveFile)->filter, "Led file(*.led)");
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(LedDataDlgTest, WritesTheFilesWithThePanelsGrayAndListAtThatMoment)
{
    CLedDataDlg dlg;
    Attach(dlg);
    // These changes come after construction and must still count, unlike the parameters, which
    // were copied earlier.
    m_panel.settings.m_grayLevels = 128;
    // With one base colour the list holds red alone, so a lamp takes one byte instead of three.
    m_panel.settings.m_rgbOrder.BuildGroup(1, 1);
    theApp.m_baseColorNum = 1;
    // The end field keeps its initial 3, so frames 2 and 3 are written.
    dlg.m_startEdit->setText("2");
    dlg.m_fpsEdit->setText("12");
    m_prompter.fileAnswers.push_back(m_out.filePath("show.led"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("数据生成成功!")});
    EXPECT_EQ(dlg.m_gray, 128);

    const QByteArray port1 = Read("show_01.led");
    // A 512-byte header is followed by each frame padded to 512 bytes, even though a frame here
    // has a single data byte.
    ASSERT_EQ(port1.size(), 512 + 2 * 512);
    EXPECT_EQ(uint8_t(port1[0]), 1);    // one byte per lamp
    EXPECT_EQ(uint8_t(port1[7]), 127);  // 128 gray levels
    // The header counts the whole animation, not the two frames chosen for output.
    EXPECT_EQ(uint8_t(port1[8]), 3);    // frames of the animation
    EXPECT_EQ(uint8_t(port1[11]), 12);  // fps
    // 128 levels drop the lowest bit, so red 2 and red 3 both become 1. The second port's values,
    // 0x10 and 0x18, are what tell the two frames apart.
    EXPECT_EQ(uint8_t(port1[512]), 1);  // red 2 >> 1
    EXPECT_EQ(uint8_t(port1[1024]), 1); // red 3 >> 1
    const QByteArray port2 = Read("show_02.led");
    ASSERT_EQ(port2.size(), 512 + 2 * 512);
    EXPECT_EQ(uint8_t(port2[512]), 0x10);   // 0x20 >> 1
    EXPECT_EQ(uint8_t(port2[1024]), 0x18);  // 0x30 >> 1
}

TEST_F(LedDataDlgTest, FailedWriteKeepsTheDialogOpen)
{
    CLedDataDlg dlg;
    Attach(dlg);
    // The folder does not exist, so the path is accepted but the files cannot be created.
    m_prompter.fileAnswers.push_back(m_out.filePath("no/folder/show.led"));
    dlg.OnOK();
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Save file fail."});
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    // Set before the second dialog is built, since a later change would not reach its copied
    // parameters.
    m_panel.settings.m_params.m_cycle = 0;
    CLedDataDlg refused;
    Attach(refused);
    m_prompter.prompts.clear();
    refused.OnOK();
    // Refused before the path is asked for.
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QString::fromUtf8("err 参数")});
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 0);
    // Neither the failed write nor the refused one may leave a file behind.
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
    EXPECT_NE(refused.result(), QDialog::Accepted);
}

TEST_F(LedDataDlgTest, AnEndPastTheLastFrameStopsAtTheLastFrame)
{
    CLedDataDlg dlg;
    Attach(dlg);
    dlg.m_startEdit->setText("3");
    // The end of 9 is cut to 3 without a message, whereas a start past the last frame is refused.
    dlg.m_endEdit->setText("9");
    m_prompter.fileAnswers.push_back(m_out.filePath("show.led"));
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Read("show_01.led").size(), 512 + 512);  // frame 3 only
}

TEST_F(LedDataDlgTest, TextsInEnglishAndTraditionalChinese)
{
    // The key SatrtFrameLessEndFrame must keep this spelling, because it is the one that supplies
    // the range message. No key here provides the speed and fps labels checked below.
    WriteAppFile("English.ini",
                 "[ComFrmTitle]\nTitle2=Data output----LED\n[ComFGroupBox]\nGroupBox1=Parameters\n"
                 "[ComFLabel]\nLabel1=From\nLabel2=frame\nLabel3=to\nLabel4=frame\n"
                 "[AutoButton]\nButtonCancel=Cancel\nButtonConfirm=OK\n"
                 "[Message]\nSatrtFrameLessEndFrame=Bad range.\nOutputFileSuccess=Done.\nIntGreaterThan0=Positive!\n");
    theApp.m_language = LangEnglish;
    {
        CLedDataDlg dlg;
        Attach(dlg);
        EXPECT_EQ(dlg.windowTitle(), "Data output----LED");
        EXPECT_EQ(dlg.m_paramGroup->title(), "Parameters");
        EXPECT_EQ(dlg.m_fromLabel->text(), "From");
        EXPECT_EQ(dlg.m_toLabel->text(), "to");
        EXPECT_EQ(dlg.m_frameLabel2->text(), "frame");
        EXPECT_EQ(dlg.m_speedLabel->text(), "speed");
        EXPECT_EQ(dlg.m_fpsLabel->text(), "fps");
        EXPECT_EQ(dlg.m_okButton->text(), "OK");
        EXPECT_EQ(dlg.m_cancelButton->text(), "Cancel");
        EXPECT_EQ(dlg.m_rangeMessage, "Bad range.");
        EXPECT_EQ(dlg.m_successMessage, "Done.");
        dlg.m_startEdit->setText("0");
        dlg.OnOK();
        EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Positive!"});
    }
    // The language is switched before the next dialog is built, so that its texts are chosen for
    // the new language.
    theApp.m_language = LangTraditionalChinese;
    CLedDataDlg dlg;
    Attach(dlg);
    auto t = [](const char* s) { return theApp.m_textConverter.ToTraditional(QString::fromUtf8(s)); };
    EXPECT_EQ(dlg.windowTitle(), t("led数据生成"));
    EXPECT_EQ(dlg.m_speedLabel->text(), t("速度"));
    EXPECT_EQ(dlg.m_fpsLabel->text(), t("帧/秒"));
    EXPECT_EQ(dlg.m_okButton->text(), t("确定"));
    EXPECT_EQ(dlg.m_successMessage, "Done.");  // the messages keep the looked-up texts
}

TEST_F(LedDataDlgTest, TheDocumentRunsTheDialogForItsWiringAndFrames)
{
    CQuorvelDoc& doc = *m_doc;
    // Shows that the handler really ran; without it, the checks inside could be skipped unnoticed.
    bool seen = false;
    m_prompter.dialogHandlers.push_back([&](QDialog* d) {
        auto* dlg = qobject_cast<CLedDataDlg*>(d);
        EXPECT_NE(dlg, nullptr);
        // EXPECT_NE does not stop the handler, so the pointer is tested again before use.
        if (dlg) {
            seen = true;
            EXPECT_EQ(dlg->m_mode, WiringLed);
            EXPECT_EQ(dlg->m_pWiringList, &doc.m_wiringList);
            EXPECT_EQ(dlg->m_pFrames, &doc.m_frames);
            EXPECT_EQ(dlg->m_end, 3);
        }
        return int(QDialog::Rejected);
    });
    // The handler's result must come back unchanged through the runner, which here connects the
    // dialog to the document without Attach.
    EXPECT_EQ(RunLedDataDialog(doc, WiringLed), QDialog::Rejected);
    EXPECT_TRUE(seen);
}

TEST_F(LedDataDlgTest, TheShippedEnglishFileHasEveryText)
{
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini");
    if (!QFile::exists(shipped))
        GTEST_SKIP() << "no English.ini beside the build";
    ASSERT_TRUE(QFile::copy(shipped, AppFile("English.ini")));
    theApp.m_language = LangEnglish;
    CLedDataDlg dlg;
    Attach(dlg);
    const QString texts[] = {dlg.windowTitle(),          dlg.m_paramGroup->title(), dlg.m_fromLabel->text(),
                             dlg.m_frameLabel1->text(),  dlg.m_toLabel->text(),     dlg.m_frameLabel2->text(),
                             dlg.m_okButton->text(),     dlg.m_cancelButton->text(), dlg.m_rangeMessage,
                             dlg.m_successMessage};
    // A character of 128 or above fails, which catches a Chinese text left in the English dialog.
    // An empty text would pass this loop.
    for (const QString& text : texts) {
        for (QChar c : text)
            EXPECT_LT(c.unicode(), 128) << text.toStdString();
    }
    // The message about positive integers is not in the list above, so a bad start frame is used
    // to bring it up.
    dlg.m_startEdit->setText("0");
    dlg.OnOK();
    ASSERT_EQ(m_prompter.MessageTexts().size(), 1);
    EXPECT_EQ(m_prompter.MessageTexts()[0], "Please enter an integer greater than 0!");
}
