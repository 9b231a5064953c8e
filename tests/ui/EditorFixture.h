#pragma once
// The whole editor window over a document of a few frames, for the tests of the
// keys, the commands and playback: dialog runners that record what they were asked,
// and a hand panel whose actions and USB calls are recorded.
#include "document/FrameRangeOp.h"
#include "support/AppFixture.h"
#include "support/FixtureGrid.h"
#include "ui/panels/HandPanel.h"
#include "ui/main/MainFrame.h"
#include "ui/view/QuorvelView.h"

#include <QStringList>
#include <memory>
#include <vector>

class RecordingHandPanel : public CHandPanel
{
public:
    void OnActionA() override { calls << QStringLiteral("A"); }
    void OnActionD() override { calls << QStringLiteral("D"); }
    void OnActionW() override { calls << QStringLiteral("W"); }
    void OnActionS() override { calls << QStringLiteral("S"); }
    void OnActionB() override { calls << QStringLiteral("B"); }
    void OnActionF() override { calls << QStringLiteral("F"); }
    void UsbOpen() override { calls << QStringLiteral("open"); }
    int UsbSendFrame(int paramsOnly) override
    {
        calls << QStringLiteral("send %1").arg(paramsOnly);
        return sendResult;
    }
    void UsbSendCommand(int code) override { calls << QStringLiteral("command %1").arg(code); }

    QStringList calls;
    int sendResult = 1;
};

class EditorFixture : public AppFixture, public FixtureGrid
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the frames by n frames, cell (0, 0) of frame k holding k; frame
    // `current` is current (-1: none).
    void MakeFrames(int n, int current = 0);
    int FrameIndex(const Frame* f) const;
    // The index of the current frame as theApp holds it, -1 for none.
    int CurrentIndex() const;
    // Installs a hand panel that records its actions (in theApp, not in the frame).
    RecordingHandPanel& RecordHandPanel();
    // The commands that ran since the last call.
    std::vector<int> TakeCommands();
    // Gives the view the keyboard focus in the active window.
    void FocusView();

    std::unique_ptr<CMainFrame> frame;
    CQuorvelView* view = nullptr;
    std::unique_ptr<RecordingHandPanel> recordingHand;
    std::vector<int> commands;
    // What the dialog runners were asked, in order, with the playing flag at the time.
    QStringList dialogs;
    bool frameRangeAnswer = true;
};
