// The serial port choice, serial send and program update dialogs: the document's
// commands open them through the seam registry, they open the chosen port, show the
// messages of every way a transfer ends, keep the busy flag honest and stay open
// while a transfer runs.
#include "app/CommandIds.h"
#include "controller/SerialLine.h"
#include "controller/SerialTestSupport.h"
#include "controller/SimulatedController.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "ui/dialogs/ProgramUpdateDlg.h"
#include "ui/dialogs/SerialPortDlg.h"
#include "ui/dialogs/SerialSendDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

const QString kSent = QStringLiteral("数据发送成功!");
const QString kConnectionFailure = QStringLiteral("建立连接失败，请检查线路是否正常!");

// Fixture for the dialogs: a simulated controller supplies the port, and the document holds two
// frames of 2 x 11 = 22 cells. Colours keep red in the low byte, so frame 1 is 01 02 03 per cell
// and frame 2 is 04 05 06. Tests that expect traffic start the controller themselves.
class SerialDialogsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_controller.IsValid());
        theApp.m_rows = 2;
        theApp.m_cols = 11;
        theApp.m_serialPort = m_controller.PortPath();
        CQuorvelDoc& doc = MakeDocument();
        doc.m_frames.AddTail(FilledFrame(2, 11, 0x030201));
        doc.m_frames.AddTail(FilledFrame(2, 11, 0x060504));
        CurrentSeams().serialSendDialog = [](CQuorvelDoc& d) { RunSerialSendDialog(d); };
        CurrentSeams().programUpdateDialog = [] { RunProgramUpdateDialog(); };
        CurrentSeams().serialPortDialog = [] { RunSerialPortDialog(); };
    }
    void TearDown() override
    {
        // The flag is global and OnSend does nothing while it is set, so a test that left it set
        // would silence the sends of the next one.
        g_serialBusy = false;
        AppFixture::TearDown();
    }
    // Runs the document's command; the dialog, once open, gets the action.
    template <typename Dialog, typename Action>
    void RunCommand(int command, Action action)
    {
        // Queued before the command because the dialog runs inside OnCommand: the prompter calls
        // this handler with the open dialog and gets the dialog's result from it.
        m_prompter.dialogHandlers.push_back([action](QDialog* d) {
            auto* dlg = qobject_cast<Dialog*>(d);
            EXPECT_NE(dlg, nullptr);
            // EXPECT_NE does not leave the lambda, and ASSERT_NE cannot be used where an int is
            // returned, so this test keeps a dialog of the wrong type away from the action.
            if (dlg)
                action(*dlg);
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(m_doc->OnCommand(command));
        // A handler still queued means that no dialog was shown and the checks inside the action
        // were not run.
        EXPECT_TRUE(m_prompter.dialogHandlers.empty()) << "the dialog did not run";
    }
    static void Type(CSerialSendDlg& dlg, int start, int end, int lamps)
    {
        dlg.m_startEdit->setText(QString::number(start));
        dlg.m_endEdit->setText(QString::number(end));
        dlg.m_lampCountEdit->setText(QString::number(lamps));
    }

    SimulatedController m_controller;
};

TEST_F(SerialDialogsTest, SendCommandStreamsTheTypedRange)
{
    m_controller.Start();
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        EXPECT_EQ(dlg.m_endEdit->text(), QStringLiteral("2"));
        EXPECT_TRUE(dlg.m_line.IsOpen());
        EXPECT_TRUE(dlg.m_fileButton->isHidden());
        EXPECT_TRUE(dlg.m_updateButton->isHidden());
        Type(dlg, 2, 2, 22);
        dlg.m_lampModelCombo->setCurrentIndex(3);
        dlg.m_timing = PatientTiming();
        dlg.OnSend();
        EXPECT_FALSE(g_serialBusy);
    });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{kSent});
    const QList<QByteArray> packets = m_controller.Packets();
    // One frame of 22 cells is 66 bytes. A packet takes 63 of them, so two data packets, with 63
    // and 3 bytes, follow the start packet.
    ASSERT_EQ(packets.size(), 3);
    // From byte 4, low byte first: 2 data packets, lamp model 3 from the combo index, 22 lamps (16
    // hex) and 67 bytes (43 hex), which are the 66 data bytes plus the pad byte of the first
    // packet.
    EXPECT_EQ(packets[0].mid(4, 7), Hex("02 00 03 16 00 43 00"));
    // 09 counts the bytes after the two 50s, itself included. The closing C0 00 is a sum, low byte
    // first, that leaves out the 50s: 09 + A6 + 02 + 00 + 04 + 05 + 06 = C0 hex.
    EXPECT_EQ(packets[2], Hex("50 50 09 A6 02 00 04 05 06 C0 00"));
}

struct RefusalCase
{
    std::string name;
    int start, end, lamps;
    bool irregular;
    QString message;
};

class SerialSendRefusalTest : public SerialDialogsTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SerialSendRefusalTest, RefusalSendsNothingAndClearsTheBusyFlag)
{
    const RefusalCase& c = GetParam();
    m_controller.Start();
    RunCommand<CSerialSendDlg>(CmdSerialSend, [&c](CSerialSendDlg& dlg) {
        Type(dlg, c.start, c.end, c.lamps);
        dlg.m_irregular->setChecked(c.irregular);
        dlg.OnSend();
        EXPECT_FALSE(g_serialBusy);
    });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{c.message});
    // Not even a start packet goes out, as the refusal comes before the transfer begins.
    EXPECT_TRUE(m_controller.Packets().isEmpty());
}

// Must stay above kRefusals: objects in one file are initialised from top to bottom, and the table
// copies these strings.
const QString kPositive = QStringLiteral("请输入一个大于0的整数!");
const QString kRange = QStringLiteral("起始帧小于结束帧,请重新选择!");

// The case past the last frame types 3 to 5 with two frames: the end is cut to 2, so it turns into
// a start after the end and shares that message.
const RefusalCase kRefusals[] = {
    {"start zero", 0, 2, 22, false, kPositive},
    {"no lamp count", 1, 2, 0, false, kPositive},
    {"start after end", 2, 1, 22, false, kRange},
    {"start past the last frame", 3, 5, 22, false, kRange},
    {"irregular without wiring", 1, 2, 22, true, QStringLiteral("请先定义LED线路!")},
};

INSTANTIATE_TEST_SUITE_P(Refusals, SerialSendRefusalTest, ::testing::ValuesIn(kRefusals), NameOfCase());

TEST_F(SerialDialogsTest, LostLineIsAFailureAndClearsTheBusyFlag)
{
    m_controller.Start(HangUpAt(0));
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        Type(dlg, 1, 2, 22);
        dlg.OnSend();
        EXPECT_FALSE(g_serialBusy);
        // Sending again on the closed line fails at once.
        dlg.OnSend();
    });
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{kConnectionFailure, kConnectionFailure}));
}

TEST_F(SerialDialogsTest, PortThatCannotBeOpenedIsNamed)
{
    theApp.m_serialPort = QStringLiteral("ttyNone9");
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) { EXPECT_FALSE(dlg.m_line.IsOpen()); });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("打开ttyNone9失败!")});
}

TEST_F(SerialDialogsTest, EmptyPortNameSaysThereIsNoPort)
{
    theApp.m_serialPort.clear();
    RunCommand<CProgramUpdateDlg>(CmdProgramUpdate, [](CProgramUpdateDlg& dlg) { EXPECT_FALSE(dlg.m_line.IsOpen()); });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("没有可用的串口!")});
}

TEST_F(SerialDialogsTest, DialogStaysOpenWhileATransferRuns)
{
    CSerialSendDlg dlg;
    dlg.m_pFrames = &m_doc->m_frames;
    // The dialog is not run through the command here, so the frames are handed over and the
    // initialisation is called by hand, with the frames in place first.
    dlg.OnInitDialog();
    dlg.show();
    QSignalSpy finished(&dlg, &QDialog::finished);
    g_serialBusy = true;
    dlg.reject();
    dlg.OnCancelButton();
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(finished.count(), 0);
    // A second send while one runs does nothing.
    dlg.OnSend();
    EXPECT_TRUE(m_prompter.MessageTexts().isEmpty());
    g_serialBusy = false;
    dlg.OnCancelButton();
    // Exactly 1 also shows that none of the three blocked attempts ended the dialog late.
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(SerialDialogsTest, HiddenFileButtonExportsTheRange)
{
    const QString path = AppFile(QStringLiteral("frames"));
    m_prompter.fileAnswers.push_back(path);
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        // Two frames exist, so 2 to 9 is cut to frame 2. The lamp count of 0 is accepted because
        // the export does not use it.
        Type(dlg, 2, 9, 0);
        dlg.OnExportRaw();
    });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("数据生成成功!")});
    // The chosen name had no extension; the export adds .bin.
    QFile file(path + QStringLiteral(".bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Hex("04 05 06").repeated(22));
}

TEST_F(SerialDialogsTest, ExportThatCannotBeWrittenNeverSaysSuccess)
{
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("missing/frames.bin")));
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) { dlg.OnExportRaw(); });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("Write file fail!")});
}

TEST_F(SerialDialogsTest, ExportRefusesAStartPastTheLastFrame)
{
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        Type(dlg, 3, 3, 0);
        dlg.OnExportRaw();
    });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{kRange});
    // The range is checked before a file name is asked for.
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::SaveFile), 0);
}

TEST_F(SerialDialogsTest, UpdateCommandSendsTheChosenProgram)
{
    m_controller.Start();
    const QString path = WriteAppFile(QStringLiteral("program.bin"), QByteArray(4096, char(0x5A)));
    m_prompter.fileAnswers.push_back(path);
    RunCommand<CProgramUpdateDlg>(CmdProgramUpdate, [path](CProgramUpdateDlg& dlg) {
        dlg.OnUpdate();  // no file chosen yet
        dlg.OnBrowse();
        EXPECT_EQ(dlg.m_pathEdit->text(), path);
        dlg.m_timing = PatientTiming();
        dlg.OnUpdate();
        EXPECT_FALSE(dlg.m_busy);
    });
    EXPECT_EQ(m_prompter.MessageTexts(), (QStringList{QStringLiteral("请先选择程序文件!"), kSent}));
    // 4096 bytes in packets of 64 make 64 data packets, plus the start packet.
    EXPECT_EQ(m_controller.Packets().size(), 65);
}

TEST_F(SerialDialogsTest, ShortProgramFileIsReported)
{
    m_controller.Start();
    // One byte under the required 4096. The next answer names a file that was not written, so the
    // two updates fail for different reasons, with one answer used per OnBrowse.
    m_prompter.fileAnswers.push_back(WriteAppFile(QStringLiteral("short.bin"), QByteArray(4095, 'x')));
    m_prompter.fileAnswers.push_back(AppFile(QStringLiteral("missing.bin")));
    RunCommand<CProgramUpdateDlg>(CmdProgramUpdate, [](CProgramUpdateDlg& dlg) {
        dlg.OnBrowse();
        dlg.OnUpdate();
        EXPECT_FALSE(dlg.m_busy);
        dlg.OnBrowse();
        dlg.OnUpdate();
        EXPECT_FALSE(dlg.m_busy);
    });
    EXPECT_EQ(m_prompter.MessageTexts(),
              (QStringList{QStringLiteral("程序文件不足4096字节!"), QStringLiteral("打开文件失败!")}));
    EXPECT_TRUE(m_controller.Packets().isEmpty());
}

TEST_F(SerialDialogsTest, HiddenUpdateButtonUsesTheSendDialogsPort)
{
    m_controller.Start(AnswerFrom(1, "FE"));
    const QString path = WriteAppFile(QStringLiteral("program.bin"), QByteArray(4096, char(1)));
    m_prompter.fileAnswers.push_back(path);
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        dlg.m_timing = PatientTiming();
        dlg.OnProgramUpdate();
        EXPECT_FALSE(g_serialBusy);
    });
    EXPECT_EQ(m_prompter.MessageTexts(), QStringList{QStringLiteral("数据发送失败!")});
    // The start packet and 51 packets after it. A complete update takes 65, so the transfer was
    // broken off, which matches the failure message.
    EXPECT_EQ(m_controller.Packets().size(), 1 + 51);
}

TEST_F(SerialDialogsTest, PortChoiceTakesTheFirstPortAndCutsTypedNames)
{
    const QStringList ports = AvailableSerialPorts();
    RunCommand<CSerialPortDlg>(CmdSerialPort, [&ports](CSerialPortDlg& dlg) {
        EXPECT_EQ(dlg.m_portCombo->count(), ports.size());
        // Opening the dialog replaces the port from SetUp with the first one found; on a machine
        // without ports, value(0) is an empty string.
        EXPECT_EQ(theApp.m_serialPort, ports.value(0));
        dlg.m_portCombo->setEditText(QStringLiteral("ttyUSB0123456"));
        dlg.OnOK();
    });
    // Of the 13 characters typed, the first 10 are kept.
    EXPECT_EQ(theApp.m_serialPort, QStringLiteral("ttyUSB0123"));
    // A message is expected exactly when the machine has no port, so the test holds with and
    // without one.
    EXPECT_EQ(m_prompter.MessageTexts().isEmpty(), !ports.isEmpty());
}

TEST_F(SerialDialogsTest, EnglishTextsComeFromTheLanguageFile)
{
    QFile english(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    WriteAppFile(QStringLiteral("English.ini"), english.readAll());
    theApp.m_language = LangEnglish;
    theApp.m_serialPort = QStringLiteral("ttyNone9");
    RunCommand<CSerialSendDlg>(CmdSerialSend, [](CSerialSendDlg& dlg) {
        EXPECT_EQ(dlg.m_sendButton->text(), QStringLiteral("Send"));
        EXPECT_EQ(dlg.m_irregular->text(), QStringLiteral("Irregular"));
        EXPECT_EQ(dlg.m_lampModelCombo->itemText(1), QStringLiteral("High power"));
        Type(dlg, 0, 1, 1);
        dlg.OnSend();
    });
    RunCommand<CProgramUpdateDlg>(CmdProgramUpdate, [](CProgramUpdateDlg& dlg) {
        EXPECT_EQ(dlg.m_browseButton->text(), QStringLiteral("Browse"));
        dlg.OnUpdate();
    });
    // Each dialog first reports the port that did not open. The action then gets the message about
    // the number or the missing file, not a second one about the line, so those checks come before
    // the line is used.
    EXPECT_EQ(m_prompter.MessageTexts(),
              (QStringList{QStringLiteral("Could not open ttyNone9!"), QStringLiteral("Please enter an integer greater than 0!"),
                           QStringLiteral("Could not open ttyNone9!"),
                           QStringLiteral("Please choose a program file first!")}));
}

}  // namespace
