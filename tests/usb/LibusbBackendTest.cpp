// The libusb backend through the real libusb against a controller that umockdev
// presents: matching by ids, the strings, the endpoints behind "PIPE01" and
// "PIPE00", and the live output's messages, acknowledgements and failures on the
// wire.
#include "UmockdevController.h"

#include "controller/ControllerSettings.h"
#include "controller/UsbLibusbBackend.h"
#include "controller/UsbLiveOutput.h"
#include "controller/UsbMessages.h"
#include "support/AppFixture.h"
#include "support/FakeUsbBackend.h"


namespace {

// These equal the default ids in UmockdevController::Options; change both together or the scans
// find nothing.
const UsbIds kIds{0x1234, 0x5678};

class LibusbBackendTest : public AppFixture
{
protected:
    // GTEST_SKIP returns from this function only. A derived SetUp goes on after calling it and
    // must check IsSkipped() itself.
    void SetUp() override
    {
        AppFixture::SetUp();
        // The emulated devices need umockdev's preload library from the start.
        if (!qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("umockdev")))
            GTEST_SKIP() << "run under umockdev-wrapper";
    }
};

TEST_F(LibusbBackendTest, FindsTheControllerByItsIdsWithItsStrings)
{
    UmockdevController controller;
    LibusbBackend backend;
    const std::vector<UsbDeviceInfo> found = backend.Scan(kIds);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_description, "LED Controller");
    EXPECT_EQ(found[0].m_serial, "ZS-0001");
    EXPECT_FALSE(found[0].m_path.isEmpty());
    // One differing product id is enough to exclude the device, and default ids match nothing
    // instead of everything.
    EXPECT_TRUE(backend.Scan(UsbIds{0x1234, 0x5679}).empty());
    EXPECT_TRUE(backend.Scan(UsbIds{}).empty());
}

TEST_F(LibusbBackendTest, ADeviceThatCannotBeOpenedHasNoStringsAndDoesNotOpen)
{
    UmockdevController::Options options;
    // The device is still listed without its node, but its strings cannot be read, so the
    // description falls back to the path and the serial stays empty.
    options.deviceNode = false;
    UmockdevController controller(options);
    LibusbBackend backend;
    const std::vector<UsbDeviceInfo> found = backend.Scan(kIds);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].m_serial.isEmpty());
    EXPECT_EQ(found[0].m_description, found[0].m_path);
    EXPECT_EQ(backend.Open(found[0].m_path), nullptr);
    EXPECT_EQ(backend.Open(QStringLiteral("9-9:9")), nullptr);
}

TEST_F(LibusbBackendTest, PipesAreTheBulkEndpointsOfTheClaimedInterface)
{
    UmockdevController controller;
    LibusbBackend backend;
    const std::vector<UsbDeviceInfo> found = backend.Scan(kIds);
    ASSERT_EQ(found.size(), 1u);
    std::unique_ptr<UsbDevice> device = backend.Open(found[0].m_path);
    ASSERT_NE(device, nullptr);
    // Open itself claims the interface, exactly once and before any pipe is asked for.
    EXPECT_EQ(controller.Claimed(), QList<int>{0});
    // The pipe names are not endpoint addresses: PIPE01 leads to OUT 0x01 and PIPE00 to IN 0x82.
    std::shared_ptr<OutputTransport> out = device->OpenPipe(QStringLiteral("PIPE01"));
    std::shared_ptr<OutputTransport> in = device->OpenPipe(QStringLiteral("PIPE00"));
    ASSERT_TRUE(out && in);
    EXPECT_EQ(device->OpenPipe(QStringLiteral("PIPE02")), nullptr);

    // The write must come before the read: the emulated controller queues its 0xFF only when a
    // message arrives whose first byte is not 1.
    EXPECT_TRUE(out->Write(UsbCommandMessage(UsbCommandPlay), kUsbTimeoutMs));
    EXPECT_EQ(controller.Received(), QList<QByteArray>{UsbBytes({4, 0, 0, 0, 3, 0, 1, 0x91})});
    EXPECT_EQ(in->Read(kUsbAnswerBytes, kUsbTimeoutMs), UsbBytes({0xFF}));
    // Each pipe goes one way only.
    EXPECT_FALSE(in->Write(UsbBytes({1}), 100));
    EXPECT_TRUE(out->Read(1, 100).isEmpty());
}

// Stands in for the window that owns the live output. The pointers are borrowed and set by the
// fixture; output must be set before anything makes the live output call ReadControls().
class TestHost : public UsbLiveOutputHost
{
public:
    void ReadControls() override
    {
        output->SetSync(true);
        // Selects the first listed device, or -1 for none while the list is empty.
        output->SetSelection(entries.isEmpty() ? -1 : 0);
    }
    void ShowDeviceList(const QStringList& e) override { entries = e; }
    const Frame* FrameOnShow() override { return frame; }

    CUsbLiveOutput* output = nullptr;
    QStringList entries;
    const Frame* frame = nullptr;
};

// The live output over libusb: g_usbDevices with the libusb backend and the ids.
class LibusbLiveOutputTest : public LibusbBackendTest
{
protected:
    void SetUp() override
    {
        LibusbBackendTest::SetUp();
        // When the base skipped, nothing is built and controller stays null; TearDown still runs
        // and copes with that.
        if (IsSkipped())
            return;
        controller = std::make_unique<UmockdevController>();
        g_usbDevices.SetBackend(std::make_unique<LibusbBackend>());
        g_usbDevices.SetIds(kIds);
        theApp.m_pControllerPanelLink = &page;
        theApp.m_rows = 2;
        theApp.m_cols = 2;
        MakeDocument();
        auto lamp = std::make_unique<LinePoint>();
        lamp->m_col = 1;
        m_doc->m_wiringList.AddTail(std::move(lamp));
        frame = FilledFrame(2, 2, 0x00332211);
        // The host is connected before UsbOpen(), which already calls back into it: the device
        // list and the selection come from there.
        host.frame = frame.get();
        host.output = output.get();
        output->UsbOpen();
    }
    void TearDown() override
    {
        // The output goes first, while its backend and the emulated device still exist; the
        // controller goes last, once nothing uses libusb on it any more.
        output.reset();
        g_usbDevices.SetBackend(nullptr);
        theApp.m_pControllerPanelLink = nullptr;
        EXPECT_EQ(theApp.m_usbSendBusy, 0);
        controller.reset();
        AppFixture::TearDown();
    }

    std::unique_ptr<UmockdevController> controller;
    FixedControllerPage page;
    TestHost host;
    // Takes a reference to host, so it must stay declared below it: members are built in order and
    // destroyed in reverse.
    std::unique_ptr<CUsbLiveOutput> output = std::make_unique<CUsbLiveOutput>(host);
    std::unique_ptr<Frame> frame;
};

TEST_F(LibusbLiveOutputTest, PlayParamsFrameAndStopOnTheWire)
{
    EXPECT_EQ(host.entries, QStringList{"Zephan-USB"});
    ASSERT_TRUE(output->IsOpen());
    output->UsbSendCommand(UsbCommandPlay);
    EXPECT_EQ(output->UsbSendFrame(1), UsbSendDone);
    EXPECT_EQ(output->UsbSendFrame(0), UsbSendDone);
    output->UsbSendCommand(UsbCommandStop);
    // Each message follows a Length message carrying its size: {1, 8, 0} announces the 8 bytes of
    // Play, {1, 16, 0} the 16 of the parameters, {1, 7, 0} the 7 of the frame. The frame ends in
    // 0x11, 0x22, 0x33, the low bytes of the fill value 0x00332211 in rising order.
    EXPECT_EQ(controller->Received(),
              QList<QByteArray>({UsbBytes({1, 8, 0}), UsbBytes({4, 0, 0, 0, 3, 0, 1, 0x91}), UsbBytes({1, 16, 0}),
                                 UsbBytes({2, 3, 0, 1, 0, 8, 7, 0, 255, 0, 0, 0, 0, 3, 0, 0}), UsbBytes({1, 7, 0}),
                                 UsbBytes({3, 1, 3, 0, 0x11, 0x22, 0x33}), UsbBytes({1, 8, 0}),
                                 UsbBytes({4, 0, 0, 0, 3, 0, 1, 0x92})}));
    EXPECT_TRUE(output->IsOpen());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(LibusbLiveOutputTest, AWrongAnswerClosesAndTheNextWriteFails)
{
    // The Length message takes no answer, so this 0x00 goes to the Play message itself.
    controller->SetAnswers({UsbBytes({0x00})});
    output->UsbSendCommand(UsbCommandPlay);
    EXPECT_FALSE(output->IsOpen());
    EXPECT_EQ(output->UsbSendFrame(0), UsbSendFailed);
    // One prompt over both calls: it belongs to the failed frame, not to the wrong answer before
    // it.
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList{"Target device failure while sending file size information."});
}

TEST_F(LibusbLiveOutputTest, AMissingAnswerTimesOutAndCloses)
{
    // An empty answer uses up its turn without queueing a reply, so the read runs into its
    // timeout.
    controller->SetAnswers({QByteArray()});
    output->UsbSendCommand(UsbCommandStop);
    // Both the Length message and the command went out; only the acknowledgement is missing.
    EXPECT_EQ(controller->Received().size(), 2);
    EXPECT_FALSE(output->IsOpen());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(LibusbLiveOutputTest, UnpluggedMidTransfer)
{
    controller->UnplugAfter(1);  // the Length message goes out, the frame does not
    EXPECT_EQ(output->UsbSendFrame(0), UsbSendFailed);
    // Opening sends nothing on the OUT endpoint, so the Length message is transfer number 1 and
    // the frame is refused.
    EXPECT_EQ(controller->Received(), QList<QByteArray>{UsbBytes({1, 7, 0})});
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList{"Target device failure while sending file data.\nCheck file size."});
}

}  // namespace
