// Live USB output from the editor: the hand panel's device list and "USB" box,
// the region buttons, playback's play and stop commands and its frame per tick, and
// controllers that come and go, against emulated controllers.
#include "EditorFixture.h"

#include "app/CommandIds.h"
#include "controller/ControllerSettings.h"
#include "controller/UsbMessages.h"
#include "support/FakeUsbBackend.h"
#include "ui/panels/HandPanel.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The message types of what a controller received: "L" Length, "P" Params, "D" data
// packet, "C91"/"C92" commands.
QStringList Kinds(const QList<QByteArray>& messages)
{
    QStringList out;
    for (const QByteArray& m : messages) {
        switch (uint8_t(m[0])) {
        case UsbMsgLength: out << QStringLiteral("L"); break;
        case UsbMsgParams: out << QStringLiteral("P"); break;
        case UsbMsgData: out << QStringLiteral("D"); break;
        case UsbMsgCommand: out << QStringLiteral("C%1").arg(uint8_t(m[7]), 0, 16); break;
        default: out << QStringLiteral("?"); break;
        }
    }
    return out;
}

class UsbOutputTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        hand = frame->m_handPanel;
        ASSERT_NE(hand, nullptr);
        savedPage = theApp.m_pControllerPanelLink;
        theApp.m_pControllerPanelLink = &page;
        // One lamp on cell (0, 0): the frame number shows in its red byte.
        auto lamp = std::make_unique<LinePoint>();
        m_doc->m_wiringList.AddTail(std::move(lamp));
    }
    void TearDown() override
    {
        EXPECT_EQ(theApp.m_usbSendBusy, 0);
        theApp.m_pControllerPanelLink = savedPage;
        EditorFixture::TearDown();
    }
    EmulatedController& Attach()
    {
        EmulatedController& c = backend.Add(QStringLiteral("SER"));
        EXPECT_TRUE(frame->OnDeviceChange());
        return c;
    }
    void Tick() { view->OnTimer(CQuorvelView::kPlayTimerId); }

    FakeUsbScope usb;
    FakeUsbBackend& backend = usb.backend;
    FixedControllerPage page;
    ControllerPanelLink* savedPage = nullptr;
    CHandPanel* hand = nullptr;
};

TEST_F(UsbOutputTest, TheListFollowsTheControllersThatComeAndGo)
{
    EXPECT_EQ(hand->m_usbCombo->count(), 0);
    EXPECT_FALSE(hand->UsbDevicePresent());
    EmulatedController& c = Attach();
    EXPECT_EQ(hand->m_usbCombo->count(), 1);
    EXPECT_EQ(hand->m_usbCombo->itemText(0), "Zephan-USB");
    EXPECT_EQ(hand->m_usbCombo->currentIndex(), 0);
    EXPECT_TRUE(hand->UsbDevicePresent());
    EXPECT_TRUE(hand->UsbOutput().IsOpen());

    // Unplugged: the list empties and the device that went away is closed.
    backend.Remove(c);
    EXPECT_TRUE(frame->OnDeviceChange());
    EXPECT_EQ(hand->m_usbCombo->count(), 0);
    EXPECT_FALSE(hand->UsbOutput().IsOpen());
    EXPECT_EQ(g_usbDevices.OpenHandleCount(), 0);
}

TEST_F(UsbOutputTest, RegionButtonsSendTheFrameAndTheParameters)
{
    MakeFrames(3, 2);
    EmulatedController& c = Attach();
    // With the box off nothing goes out.
    hand->OnRegionCancel();
    EXPECT_TRUE(c.Received().isEmpty());

    hand->m_usbCheck->setChecked(true);
    hand->m_region = BlockRegion{true, 2, 2, 4, 4};
    hand->OnRegionCancel();
    EXPECT_FALSE(hand->m_region.m_defined);
    // The whole frame, not the region: lamp (0, 0) of frame 2.
    EXPECT_EQ(c.Received(), QList<QByteArray>({UsbBytes({1, 7, 0}), UsbBytes({3, 1, 3, 0, 2, 0, 0})}));
    c.writePipe->writes.clear();
    hand->OnRegionMove();
    EXPECT_EQ(Kinds(c.Received()), QStringList({"L", "P"}));
    EXPECT_EQ(c.Received()[1].mid(9, 2), UsbBytes({3, 0}));  // the number of frames
}

TEST_F(UsbOutputTest, PlaybackSendsPlayTheFramesOnShowAndStop)
{
    MakeFrames(3, 0);
    EmulatedController& c = Attach();
    hand->m_usbCheck->setChecked(true);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    EXPECT_EQ(Kinds(c.Received()), QStringList({"L", "C91", "L", "P"}));
    for (int i = 0; i < 3; ++i) {
        c.writePipe->writes.clear();
        Tick();
        const Frame* shown = frame->Playback().ShownFrame();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(Kinds(c.Received()), QStringList({"L", "D"}));
        EXPECT_EQ(int(uint8_t(c.Received()[1][4])), FrameIndex(shown));
    }
    c.writePipe->writes.clear();
    ASSERT_TRUE(frame->SendCommand(CmdStop));
    EXPECT_EQ(Kinds(c.Received()), QStringList({"L", "C92"}));
}

TEST_F(UsbOutputTest, TheBoxOffDuringPlaybackSendsNothingAndReopensNothing)
{
    MakeFrames(3, 0);
    EmulatedController& c = Attach();
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    const int opens = backend.opened.size();
    Tick();
    Tick();
    EXPECT_TRUE(c.Received().isEmpty());
    EXPECT_EQ(backend.opened.size(), opens);
    EXPECT_TRUE(frame->IsPlaying());
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(UsbOutputTest, AFailedSendDuringPlaybackReopensAndStops)
{
    MakeFrames(3, 0);
    EmulatedController& c = Attach();
    hand->m_usbCheck->setChecked(true);
    ASSERT_TRUE(frame->SendCommand(CmdPlay));
    // The controller stops answering: the first tick's packet closes the handles,
    // the next tick's send fails, the device is opened again and playback stops.
    c.answers = {QByteArray()};
    Tick();
    EXPECT_FALSE(hand->UsbOutput().IsOpen());
    const int opens = backend.opened.size();
    Tick();
    EXPECT_EQ(m_prompter.MessageTexts(),
              QStringList{"Target device failure while sending file size information."});
    EXPECT_EQ(backend.opened.size(), opens + 1);
    EXPECT_FALSE(frame->IsPlaying());
    // The stop command went to the reopened controller.
    EXPECT_EQ(Kinds(c.Received()).mid(Kinds(c.Received()).size() - 2), QStringList({"L", "C92"}));
}

}  // namespace
