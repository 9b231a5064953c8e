#pragma once
// Stand-ins for the windows that the document talks to: they record every call.
#include "app/PanelLinks.h"
#include "document/DocView.h"
#include "document/QuorvelDoc.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

class RecordingMainFrame : public MainFrameLink
{
public:
    void OnProgress(int step) override { progress << step; }
    void SetMenuResource(int menu) override { calls << QStringLiteral("menu %1").arg(menu); }
    void ShowDocumentBars() override { calls << QStringLiteral("show bars"); }
    void HideDocumentBars() override { calls << QStringLiteral("hide bars"); }
    void ApplyLanguage() override { calls << QStringLiteral("language"); }
    void SetStatusPaneText(int pane, const QString& text) override
    {
        calls << QStringLiteral("pane %1 %2").arg(pane).arg(text);
        panes[pane] = text;
    }
    bool IsPlaying() const override { return playing; }
    void StopPlayback() override
    {
        calls << QStringLiteral("stop");
        playing = false;
    }

    void RestartPlayTimer(int periodMs) override { periods.push_back(periodMs); }

    QStringList calls;
    QList<int> progress;
    // The last text of each status pane, and the periods the play timer was set to.
    std::map<int, QString> panes;
    std::vector<int> periods;
    bool playing = false;
};

class RecordingHandLink : public HandPanelLink
{
public:
    void Reset() override { ++resets; }
    int resets = 0;
};

// Connects the document's frame signals to a stand-in of the play strip, as the main
// window connects the strip: framesChanged to SetFrameCount, currentFrameChanged to
// ShowCurrentFrame. The stand-in must outlive the document.
template <typename Strip>
void ListenToFrameSignals(CQuorvelDoc& doc, Strip& strip)
{
    QObject::connect(&doc, &CQuorvelDoc::framesChanged, [&strip](int n, bool advance) { strip.SetFrameCount(n, advance); });
    QObject::connect(&doc, &CQuorvelDoc::currentFrameChanged, [&strip](int index) { strip.ShowCurrentFrame(index); });
}

// The play strip and a view in one, recording in one list.
class RecordingPlayView : public CDocView
{
public:
    void SetFrameCount(int n, bool advance)
    {
        calls << QStringLiteral("count %1%2").arg(n).arg(advance ? " advance" : "");
        count = n;
    }
    void ShowCurrentFrame(int index) { calls << QStringLiteral("show %1").arg(index); }
    void OnDocumentUpdate() override { ++updates; }
    void ShowTotalFrames() override { calls << QStringLiteral("total"); }
    void ResetView() override { calls << QStringLiteral("reset view"); }

    QStringList calls;
    int count = 0;
    int updates = 0;
};
