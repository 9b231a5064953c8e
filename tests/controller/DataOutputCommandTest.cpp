// The data-output command from end to end: the document's checks, the data dialog
// run by the program's runner, the " Data " page's settings and the port files.
#include "app/CommandIds.h"
#include "ui/panels/ControllerPanel.h"
#include "ui/dialogs/LedDataDlg.h"
#include "support/AppFixture.h"
#include "ui/dialogs/NewGridDlg.h"
#include "support/RecordingLinks.h"
#include "ui/main/ControllerDataRunner.h"
#include "ui/main/MainFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The main window as the document sees it, with a window to own its questions.
class HostedMainFrame : public RecordingMainFrame
{
public:
    QWidget* DialogParent() override { return &window; }
    QWidget window;
};

class DataOutputCommandTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
    }

    static void AddLamp(CQuorvelDoc& doc, int port, int index, int col)
    {
        auto p = std::make_unique<LinePoint>();
        p->m_port = port;
        p->m_index = index;
        p->m_col = col;
        doc.m_wiringList.AddTail(std::move(p));
    }
    // The data dialog, when it runs, writes frames first..last to path.
    void AnswerTheDialog(int first, int last, const QString& path)
    {
        m_prompter.fileAnswers.push_back(path);
        m_prompter.dialogHandlers.push_back([first, last](QDialog* d) {
            auto* dlg = qobject_cast<CLedDataDlg*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(QDialog::Rejected);
            dlg->m_startEdit->setText(QString::number(first));
            dlg->m_endEdit->setText(QString::number(last));
            dlg->OnOK();
            return dlg->result();
        });
    }
    QByteArray Read(const QString& name) const
    {
        QFile f(m_out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int Byte(const QByteArray& b, int i) { return i < b.size() ? uint8_t(b[i]) : -1; }

    QTemporaryDir m_out;
};

}  // namespace

TEST_F(DataOutputCommandTest, TheCommandWritesPortFilesWithThePagesSettings)
{
    theApp.m_rows = 1;
    theApp.m_cols = 4;
    theApp.m_baseColorNum = 3;
    CQuorvelDoc& doc = MakeDocument();
    doc.m_wiringMode = WiringLed;
    AddLamp(doc, 0, 0, 0);
    AddLamp(doc, 0, 1, 1);
    AddLamp(doc, 1, 0, 3);  // column 2 is not wired
    for (int i = 1; i <= 3; ++i) {
        auto f = FilledFrame(1, 4, 0);
        f->m_pixels = {RGB(8 * i, 16 * i, 24 * i), RGB(80, 160, 240), RGB(1, 1, 1), RGB(0xF8, 0, 0x10 * i)};
        doc.m_frames.AddTail(std::move(f));
    }
    HostedMainFrame frame;
    theApp.m_pMainFrameLink = &frame;

    // The page: WS2801, 32 gray levels, and the red row dragged to the top.
    CControllerPanel panel;
    panel.resize(180, 550);
    panel.show();
    QApplication::processEvents();
    panel.m_formatCombo->setCurrentIndex(FormatWs2801);
    panel.OnSelEndOkFormat();
    panel.m_grayCombo->setCurrentText("32");
    auto rowPoint = [&](int r) {
        const QRect rect = panel.m_list->visualRect(panel.m_list->model()->index(r, 0));
        return panel.m_list->viewport()->mapTo(&panel, rect.topLeft() + QPoint(4, 1));
    };
    panel.OnBeginDrag(2, rowPoint(2));
    panel.OnMouseMove(rowPoint(0));
    panel.OnLButtonUp(rowPoint(0));
    ASSERT_EQ(panel.Settings().m_rgbOrder.Row(0).m_color, "r");

    CurrentSeams().controllerDataDialog = ProgramControllerDataDialog();
    m_prompter.messageAnswers = {PromptAnswer::Yes};
    AnswerTheDialog(2, 3, m_out.filePath("show.led"));
    doc.OnCommand(CmdLedDataOutput);

    ASSERT_EQ(m_prompter.prompts.size(), 4);
    EXPECT_EQ(m_prompter.prompts[0].text, QString::fromUtf8("还有1点没有进行线路定义，是否生成数据文件?"));
    EXPECT_EQ(m_prompter.prompts[0].parent, &frame.window);
    EXPECT_EQ(m_prompter.prompts[1].kind, RecordedPrompt::Dialog);
    EXPECT_EQ(m_prompter.prompts[1].text, "CLedDataDlg");
    EXPECT_EQ(m_prompter.prompts[2].kind, RecordedPrompt::SaveFile);
    EXPECT_EQ(m_prompter.prompts[2].filter, "Led file(*.led)");
    EXPECT_EQ(m_prompter.prompts[3].text, QString::fromUtf8("数据生成成功!"));
    EXPECT_FALSE(frame.progress.isEmpty());

    // Port 1: two lamps of three bytes; frames 2 and 3 of the three.
    const QByteArray port1 = Read("show_01.led");
    ASSERT_EQ(port1.size(), 512 * 3);
    EXPECT_EQ(Byte(port1, 0), 6);   // bytes per frame
    EXPECT_EQ(Byte(port1, 7), 31);  // gray levels - 1
    EXPECT_EQ(Byte(port1, 8), 3);   // frames of the animation
    EXPECT_EQ(Byte(port1, 11), 30); // frames per second
    EXPECT_EQ(Byte(port1, 14), FormatWs2801);
    // Read from the last row to the first, the list now says green, blue, red;
    // 32 levels keep the top five bits.
    const int frame2[] = {32 >> 3, 48 >> 3, 16 >> 3, 160 >> 3, 240 >> 3, 80 >> 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Byte(port1, 512 + i), frame2[i]) << i;
    EXPECT_EQ(Byte(port1, 512 + 6), 0);
    EXPECT_EQ(Byte(port1, 1024), 48 >> 3);  // frame 3
    // Port 2: the lamp of column 3.
    const QByteArray port2 = Read("show_02.led");
    ASSERT_EQ(port2.size(), 512 * 3);
    EXPECT_EQ(Byte(port2, 0), 3);
    EXPECT_EQ(Byte(port2, 512), 0);
    EXPECT_EQ(Byte(port2, 513), 0x20 >> 3);
    EXPECT_EQ(Byte(port2, 514), 0xF8 >> 3);
    theApp.m_pMainFrameLink = nullptr;
}

TEST_F(DataOutputCommandTest, TheProgramsMakeLedDataCommandRunsTheDialog)
{
    QFile english(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    WriteAppFile("English.ini", english.readAll());
    WriteAppFile("Quorvel.ini", "[main]\nRows=1\nCols=2\nBaseColorNum=3\n");
    ASSERT_TRUE(theApp.InitInstance({"quorvel"}));
    CMainFrame* mainFrame = theApp.m_pMainFrame;
    ASSERT_NE(mainFrame, nullptr);
    EXPECT_EQ(theApp.m_pControllerPanel, mainFrame->m_controllerPanel);
    EXPECT_EQ(theApp.m_pControllerPanelLink, mainFrame->m_controllerPanel);
    EXPECT_TRUE(bool(CurrentSeams().controllerDataDialog));

    // New asks for the grid: OK keeps the settings read at start-up.
    m_prompter.dialogHandlers.push_back([](QDialog* d) {
        auto* dlg = qobject_cast<CNewGridDlg*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->OnOK();
        return dlg->result();
    });
    ASSERT_TRUE(mainFrame->SendCommand(CmdFileNew));
    CQuorvelDoc& doc = *theApp.m_pDoc;
    ASSERT_EQ(doc.m_frames.GetCount(), 1);
    doc.m_wiringMode = WiringLed;
    AddLamp(doc, 0, 0, 0);
    AddLamp(doc, 0, 1, 1);

    AnswerTheDialog(1, 1, m_out.filePath("card.led"));
    EXPECT_TRUE(mainFrame->SendCommand(CmdLedDataOutput));
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 2);  // the new grid, then the data dialog
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Dialog)->parent, mainFrame);
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{"Data files generated successfully!"});
    const QByteArray port1 = Read("card_01.led");
    ASSERT_EQ(port1.size(), 1024);
    EXPECT_EQ(Byte(port1, 14), FormatSpi595);
    EXPECT_EQ(Byte(port1, 7), 255);

    theApp.ExitInstance();
    EXPECT_EQ(theApp.m_pControllerPanel, nullptr);
    EXPECT_EQ(theApp.m_pControllerPanelLink, nullptr);
}
