// Live USB output against emulated controllers: the device list, opening, the
// bytes of the Length, Params, data packet and command messages on the wire, the
// acknowledgements, and what the user sees on every failure, the busy flag clear
// after each send.
#include "controller/UsbLiveOutput.h"
#include "controller/UsbMessages.h"
#include "controller/ControllerSettings.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/FakeUsbBackend.h"

namespace {

// Stands in for the window that owns the controls. The output asks it for the tick box and the
// selected entry, hands it the device list, and gets the frame on show as a plain pointer that the
// host does not own.
class TestHost : public UsbLiveOutputHost
{
public:
    // Pushes the two values into the output, so a test that changes sync or selection takes effect
    // the next time the output calls this. The output pointer must be set by then, which SetUp
    // does.
    void ReadControls() override
    {
        output->SetSync(sync);
        output->SetSelection(selection);
    }
    // Selects the first entry as a list box would, and -1 for an empty list. Opening after a
    // listing therefore goes to entry 0.
    void ShowDeviceList(const QStringList& entries) override
    {
        shown = entries;
        selection = entries.isEmpty() ? -1 : 0;
    }
    const Frame* FrameOnShow() override { return frame; }

    CUsbLiveOutput* output = nullptr;
    bool sync = true;
    int selection = -1;
    QStringList shown;
    const Frame* frame = nullptr;
};

// Records the busy flag whenever a message is shown.
class BusyPrompter : public ScriptedPrompter
{
public:
    // The flag is noted before the base class answers, so the list holds its value at the moment
    // the user would see the message.
    PromptAnswer Message(QWidget* parent, const QString& text, const QString& caption, PromptButtons buttons,
                         PromptIcon icon) override
    {
        busyAtMessage << theApp.m_usbSendBusy;
        return ScriptedPrompter::Message(parent, text, caption, buttons, icon);
    }
    QList<int> busyAtMessage;
};

// These two texts tell the stages apart: this one means the Length message did not get through,
// the next that the data was refused or broke off. They are compared word for word.
const QString kLengthFailed = QStringLiteral("Target device failure while sending file size information.");
const QString kDataFailed = QStringLiteral("Target device failure while sending file data.\nCheck file size.");

// Puts a real CUsbLiveOutput between a scripted host and an emulated bus. A test wires lamps,
// adjusts the page settings, opens a controller and then compares the bytes it received and the
// prompts shown.
class UsbLiveOutputTest : public AppFixture
{
protected:
    // The five document frames are black while the frame on show is coloured, so the two sources
    // can be told apart. The 3 x 4 grid and the link to the settings page must be in place before
    // a send.
    void SetUp() override
    {
        AppFixture::SetUp();
        CurrentSeams().prompter = &prompter;
        theApp.m_pControllerPanelLink = &page;
        theApp.m_rows = 3;
        theApp.m_cols = 4;
        MakeDocument();
        for (int k = 0; k < 5; ++k)
            m_doc->m_frames.AddTail(FilledFrame(3, 4, 0));
        frame = FilledFrame(3, 4, 0x00302010);
        host.frame = frame.get();
        host.output = &output;
    }
    // Checked here for the whole fixture, so a path that returns from a send with the flag still
    // set fails whichever test took it.
    void TearDown() override
    {
        EXPECT_EQ(theApp.m_usbSendBusy, 0);
        theApp.m_pControllerPanelLink = nullptr;
        AppFixture::TearDown();
    }
    // Lamps 0..count-1 on a port along the rows of the grid.
    void WireLamps(int count, int port = 0)
    {
        for (int i = 0; i < count; ++i) {
            auto p = std::make_unique<LinePoint>();
            p->m_port = port;
            p->m_index = i;
            p->m_col = i % theApp.m_cols;
            p->m_row = (i / theApp.m_cols) % theApp.m_rows;
            m_doc->m_wiringList.AddTail(std::move(p));
        }
    }
    // A grid of rows x cols with a frame on show of one colour.
    void UseGrid(int rows, int cols, COLORREF color)
    {
        theApp.m_rows = int16_t(rows);
        theApp.m_cols = int16_t(cols);
        frame = FilledFrame(rows, cols, color);
        host.frame = frame.get();
    }
    // Faults set on the returned controller come after the opening and so touch just the sends
    // that follow.
    EmulatedController& OpenController()
    {
        EmulatedController& c = backend.Add(QStringLiteral("SER"));
        output.UsbOpen();
        EXPECT_TRUE(output.IsOpen());
        return c;
    }

    FakeUsbScope usb;
    FakeUsbBackend& backend = usb.backend;
    BusyPrompter prompter;
    FixedControllerPage page;
    // The host must be declared before the output, which takes it by reference. Members are
    // destroyed in reverse order, so the output also goes before the host, the prompter and the
    // emulated bus.
    TestHost host;
    CUsbLiveOutput output{host};
    std::unique_ptr<Frame> frame;
};

TEST_F(UsbLiveOutputTest, NoIdsOrNoControllerListsNothingAndSendsNothing)
{
    // With empty ids the attached controller matches nothing, so the list stays empty. Sends are
    // then skipped rather than failed, and the user gets no message.
    g_usbDevices.SetIds(UsbIds{});
    backend.Add(QStringLiteral("SER"));
    output.UsbOpen();
    EXPECT_EQ(output.m_usbDevicePresent, 0);
    EXPECT_TRUE(host.shown.isEmpty());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendSkipped);
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendSkipped);
    output.UsbSendCommand(UsbCommandPlay);
    EXPECT_TRUE(backend.controllers[0]->Received().isEmpty());
    EXPECT_TRUE(prompter.prompts.isEmpty());
}

TEST_F(UsbLiveOutputTest, ListsControllersWithASerialAndOpensTheOneOfTheEntry)
{
    backend.Add(QString());  // no serial: not listed
    EmulatedController& second = backend.Add(QStringLiteral("SER-2"));
    output.UsbOpen();
    EXPECT_EQ(host.shown, QStringList{"Zephan-USB"});
    EXPECT_EQ(output.m_usbDevicePresent, 1);
    ASSERT_TRUE(output.IsOpen());
    // The entry's own device, not the device at the entry's position.
    EXPECT_EQ(backend.opened, QStringList{second.info.m_path});
    EXPECT_NE(output.m_usbWritePipe, kNoUsbHandle);
    EXPECT_NE(output.m_usbReadPipe, kNoUsbHandle);

    // Opening again closes first: never more than the three handles.
    output.UsbOpen();
    // Device, write pipe and read pipe make three. Had the second opening kept the first set, the
    // count would be six.
    EXPECT_EQ(g_usbDevices.OpenHandleCount(), 3);
    output.UsbCloseAll();
    EXPECT_EQ(g_usbDevices.OpenHandleCount(), 0);
    EXPECT_FALSE(output.IsOpen());
}

TEST_F(UsbLiveOutputTest, ADeviceThatRefusesToOpenIsListedButNotOpened)
{
    backend.Add(QStringLiteral("SER")).refusesOpen = true;
    output.UsbOpen();
    EXPECT_EQ(host.shown.size(), 1);
    EXPECT_FALSE(output.IsOpen());
    EXPECT_TRUE(prompter.prompts.isEmpty());
    // A send has no pipe to write to: the size message fails.
    WireLamps(1);
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendFailed);
    EXPECT_EQ(prompter.MessageTexts(), QStringList{kLengthFailed});
}

TEST_F(UsbLiveOutputTest, PipesThatDoNotOpenAreReported)
{
    EmulatedController& c = backend.Add(QStringLiteral("SER"));
    c.hasWritePipe = false;
    c.hasReadPipe = false;
    output.UsbOpen();
    // The write pipe is reported first, and its failure does not stop the read pipe from being
    // tried and reported too.
    EXPECT_EQ(prompter.MessageTexts(),
              QStringList({"Error opening Write device: PIPE01\n\nApplication is aborting.\nReset hardware and try again.",
                           "Error opening Read device: PIPE00\n\nApplication is aborting.\nReset hardware and try again."}));
    EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Warning);
}

// UsbSendFrame(1) sends a Length message and then the Params message, where UsbSendFrame(0) sends
// frame data. The Length holds 16, the size of the Params message, low byte first.
TEST_F(UsbLiveOutputTest, ParamsMessage)
{
    WireLamps(2);
    // Port 1 has no lamp and port 2 has one, yet both count in full: the size comes from the
    // highest port and the longest one. The 64 gray levels travel as 63.
    WireLamps(1, 2);  // ports 0..2, two lamps each
    page.settings.m_params.m_clockCount1 = 9;
    page.settings.m_params.m_clockCount2 = 5;
    page.settings.m_params.m_scanEnhance = 1;
    page.settings.m_grayLevels = 64;
    EmulatedController& c = OpenController();
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendDone);
    // D = 3 ports x 2 lamps x 3 bytes.
    EXPECT_EQ(c.Received(), QList<QByteArray>({UsbBytes({1, 16, 0}),
                                               UsbBytes({2, 18, 0, 3, 0, 9, 5, 0, 63, 5, 0, 1, 0, 6, 0, FormatDmx})}));
    EXPECT_TRUE(output.IsOpen());

    // Norvik-2: eight port slots.
    page.settings.m_params.m_controller = ModelNorvik2;
    // Without this the first send's messages would still be at the front, and index 1 below would
    // be the old Params message.
    c.writePipe->writes.clear();
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendDone);
    // Ports no longer come from the wiring: 8 slots x 2 lamps x 3 bytes = 48, and the port count
    // reads 8 instead of 3. The other fields are unchanged.
    EXPECT_EQ(c.Received()[1], UsbBytes({2, 48, 0, 8, 0, 9, 5, 0, 63, 5, 0, 1, 0, 6, 0, FormatDmx}));
}

TEST_F(UsbLiveOutputTest, ParamsWithoutAFrameOnShowHaveTheSizes)
{
    WireLamps(2);
    host.frame = nullptr;
    EmulatedController& c = OpenController();
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendDone);
    // The size is worked out from the wiring and not from a frame: 1 port x 2 lamps x 3 bytes = 6,
    // in the two bytes after the message type.
    EXPECT_EQ(c.Received()[1].mid(1, 2), UsbBytes({6, 0}));
    // A frame send without a frame sends nothing and is no failure.
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendSkipped);
    EXPECT_EQ(c.Received().size(), 2);
}

// A command is announced by a Length of 8, its own size, and the two commands differ in the last
// byte alone. Two timeouts for four messages show that the Length message is not acknowledged.
TEST_F(UsbLiveOutputTest, PlayAndStopCommands)
{
    EmulatedController& c = OpenController();
    output.UsbSendCommand(UsbCommandPlay);
    output.UsbSendCommand(UsbCommandStop);
    EXPECT_EQ(c.Received(), QList<QByteArray>({UsbBytes({1, 8, 0}), UsbBytes({4, 0, 0, 0, 3, 0, 1, 0x91}),
                                               UsbBytes({1, 8, 0}), UsbBytes({4, 0, 0, 0, 3, 0, 1, 0x92})}));
    // Each command waited for its answer, within the bound.
    EXPECT_EQ(c.readPipe->timeouts, QList<int>({kUsbTimeoutMs, kUsbTimeoutMs}));
}

// The sizes sit around the packet limit: 21 lamps x 24 = 504 fills one packet with no empty one
// after it, 22 give 528 = 504 + 24, and 50 give 1200 = 504 + 504 + 192.
struct PacketCase
{
    const char* name;
    int lamps;            // on one port of a Norvik-2: 24 bytes each
    QList<int> packets;   // data bytes of each packet
};

class UsbFramePacketTest : public UsbLiveOutputTest, public ::testing::WithParamInterface<PacketCase>
{
};

// D bytes in packets of at most 504, the Length D + 4 per packet.
TEST_P(UsbFramePacketTest, FrameGoesOutInPackets)
{
    const PacketCase& pc = GetParam();
    // The grid is large enough that 50 lamps have a cell each. The colour holds red in its low
    // byte, so 0x11 is red, 0x22 green and 0x33 blue.
    UseGrid(100, 100, 0x00332211);
    WireLamps(pc.lamps);
    page.settings.m_params.m_controller = ModelNorvik2;  // D = 8 x lamps x 3
    EmulatedController& c = OpenController();
    ASSERT_EQ(output.UsbSendFrame(0), UsbSendDone);
    int total = 0;
    for (int k : pc.packets)
        total += k + 4;
    ASSERT_EQ(c.Received().size(), pc.packets.size() + 1);
    // Two bytes, low first. For 22 lamps the total is 528 + 2 x 4 = 536, or 0x218, which goes out
    // as 0x18, 2.
    EXPECT_EQ(c.Received()[0], UsbBytes({1, total & 0xFF, total >> 8}));
    for (int i = 0; i < pc.packets.size(); ++i) {
        const QByteArray& m = c.Received()[i + 1];
        const int k = pc.packets[i];
        SCOPED_TRACE(i);
        // The second byte is 1 on the last packet and 0 before it, then comes the data size. A
        // full packet starts 3, 0, 0xF8, 1, since 504 is 0x1F8.
        EXPECT_EQ(m.left(4), UsbBytes({3, i + 1 == pc.packets.size() ? 1 : 0, k & 0xFF, k >> 8}));
        EXPECT_EQ(m.size(), 4 + k);
    }
    // Norvik-2, one port: red, green, blue in the first slot of each eight.
    EXPECT_EQ(c.Received()[1].mid(4, 17), UsbBytes({0x11, 0, 0, 0, 0, 0, 0, 0, 0x22, 0, 0, 0, 0, 0, 0, 0, 0x33}));
    // One read per packet and none for the Length message.
    EXPECT_EQ(c.readPipe->timeouts.size(), pc.packets.size());
}

INSTANTIATE_TEST_SUITE_P(Sizes, UsbFramePacketTest,
                         ::testing::Values(PacketCase{"one lamp", 1, {24}},
                                           PacketCase{"exactly one packet", 21, {504}},
                                           PacketCase{"a frame larger than a packet", 22, {504, 24}},
                                           PacketCase{"three packets", 50, {504, 504, 192}}),
                         NameOfCase());

// A format without data bytes still counts as a completed send: the Length goes out with 0 and no
// data packet follows.
TEST_F(UsbLiveOutputTest, FormatsThatSendNoBytesSendALengthOfZero)
{
    WireLamps(3);
    page.settings.m_params.m_format = FormatLpd8806;
    EmulatedController& c = OpenController();
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendDone);
    EXPECT_EQ(c.Received(), QList<QByteArray>{UsbBytes({1, 0, 0})});
}

// Two pixels with six different bytes fix both the channel order, red first, and the source, since
// the document's own frames are black. The Length is 6 data bytes + 4 of header = 10.
TEST_F(UsbLiveOutputTest, TheFrameOnShowIsSent)
{
    WireLamps(2);
    Frame shown(3, 4, uint8_t(0));
    shown.m_pixels[0] = 0x00030201;
    shown.m_pixels[1] = 0x00060504;
    host.frame = &shown;
    EmulatedController& c = OpenController();
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendDone);
    EXPECT_EQ(c.Received(), QList<QByteArray>({UsbBytes({1, 10, 0}), UsbBytes({3, 1, 6, 0, 1, 2, 3, 4, 5, 6})}));
}

// The box is turned off after the opening, so the output has to ask the host again at the send. A
// skipped send neither reports anything nor closes the handles.
TEST_F(UsbLiveOutputTest, NothingIsSentWithTheBoxOffOrACycleBelowOne)
{
    WireLamps(2);
    EmulatedController& c = OpenController();
    host.sync = false;
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendSkipped);
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendSkipped);
    output.UsbSendCommand(UsbCommandPlay);
    host.sync = true;
    page.settings.m_params.m_cycle = 0;
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendSkipped);
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendSkipped);
    EXPECT_TRUE(c.Received().isEmpty());
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_TRUE(output.IsOpen());
}

struct FailureCase
{
    const char* name;
    int lamps;                 // on port 0, Norvik-2: 24 bytes each, so 22 lamps make two packets
    // An empty answer stands for silence until the timeout.
    QList<QByteArray> answers; // the controller's answers to the acknowledged messages
    // 0 unplugs before the first message and 2 after the Length and the first packet; -1 leaves
    // the controller attached.
    int unplugAfterWrites;
    // Index of the message that is cut short: 0 is the Length, 1 the first packet, and -1 none.
    // The cut message still counts in writes.
    int shortWriteAt;
    int writes;                // messages that reach the controller
    QStringList messages;
};

class UsbSendFailureTest : public UsbLiveOutputTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(UsbSendFailureTest, FailureIsReportedAndTheHandlesClosed)
{
    const FailureCase& fc = GetParam();
    UseGrid(10, 10, 0x00332211);
    WireLamps(fc.lamps);
    page.settings.m_params.m_controller = ModelNorvik2;
    EmulatedController& c = OpenController();
    c.answers = fc.answers;
    c.unplugAfterWrites = fc.unplugAfterWrites;
    c.shortWriteAt = fc.shortWriteAt;
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendFailed);
    EXPECT_EQ(c.Received().size(), fc.writes);
    EXPECT_EQ(prompter.MessageTexts(), fc.messages);
    // The flag stayed set while the message was up, and is clear now.
    EXPECT_EQ(prompter.busyAtMessage, QList<int>(fc.messages.size(), 1));
    EXPECT_EQ(theApp.m_usbSendBusy, 0);
}

// With 22 lamps a second packet follows the first, so a fault in the first acknowledgement
// surfaces as a failed data send. The size failures stop the send before any data goes out.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbSendFailureTest,
    ::testing::Values(
        // 0x00 after the first packet: the handles close and the second packet fails.
        FailureCase{"wrong answer", 22, {UsbBytes({0})}, -1, -1, 2, {kDataFailed}},
        FailureCase{"no answer times out", 22, {QByteArray()}, -1, -1, 2, {kDataFailed}},
        FailureCase{"unplugged mid transfer", 22, {}, 2, -1, 2, {kDataFailed}},
        FailureCase{"unplugged before the size", 22, {}, 0, -1, 0, {kLengthFailed}},
        FailureCase{"short write of the size", 1, {}, -1, 0, 1, {kLengthFailed}},
        FailureCase{"short write of a packet", 22, {}, -1, 1, 2, {kDataFailed}}),
    NameOfCase());

// 2800 lamps x 24 bytes = 67200, more than the 65535 that two bytes can hold. Both kinds of send
// must refuse before the Length message, or the controller would be told a wrapped size.
TEST_F(UsbLiveOutputTest, AFrameTooLargeForTheLengthFieldsIsRefused)
{
    UseGrid(100, 100, 0);
    WireLamps(2800);
    page.settings.m_params.m_controller = ModelNorvik2;
    EmulatedController& c = OpenController();
    EXPECT_EQ(output.UsbSendFrame(0), UsbSendFailed);
    EXPECT_EQ(output.UsbSendFrame(1), UsbSendFailed);
    EXPECT_TRUE(c.Received().isEmpty());
    EXPECT_EQ(prompter.MessageTexts(), QStringList({kDataFailed, kDataFailed}));
}

// After the command nothing is left to send, so no later write can fail and no message appears.
// The lost answer shows just in the closed handles.
TEST_F(UsbLiveOutputTest, AMissingAnswerToTheLastMessageOnlyClosesTheHandles)
{
    EmulatedController& c = OpenController();
    c.answers = {QByteArray()};
    output.UsbSendCommand(UsbCommandStop);
    EXPECT_EQ(c.Received().size(), 2);
    EXPECT_TRUE(prompter.prompts.isEmpty());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(g_usbDevices.OpenHandleCount(), 0);
}

}  // namespace
