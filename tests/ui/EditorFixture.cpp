/*
 * Builds the main window over a fresh document and puts recorders in place of the dialog runners,
 * so that a test can send commands and read back what was asked. SetUp makes the document before
 * the window; MakeFrames then replaces the frames and sets the current one directly in theApp.
 * Commands and dialog requests pile up in two lists until a test empties them.
 */
#include "EditorFixture.h"


#include <QApplication>

void EditorFixture::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = kRows;
    theApp.m_cols = kCols;
    MakeDocument();
    // The silent first New of the program's start.
    m_doc->OnNewDocument();
    frame = std::make_unique<CMainFrame>();
    view = frame->m_view;
    // A view of a known size, whatever room the window gives it.
    view->setFixedSize(418, 318);
    frame->show();
    QApplication::processEvents();
    view->ResetView();
    QObject::connect(&frame->Router(), &CommandRouter::CommandExecuted, [this](int id) { commands.push_back(id); });

    // The playing flag is read when a dialog is asked for, not here, so an entry tells whether
    // playback was still on: "range 2" or "range 2 playing".
    const auto note = [this](const QString& what) {
        dialogs << what + (frame && frame->IsPlaying() ? QStringLiteral(" playing") : QString());
    };
    Seams& r = CurrentSeams();
    r.frameRangeDialog = [this, note](FrameRangeOp op) {
        note(QStringLiteral("range %1").arg(int(op)));
        return frameRangeAnswer;
    };
    r.pasteDialog = [note] {
        note(QStringLiteral("paste"));
        return true;
    };
    r.colorReplaceDialog = [note] {
        note(QStringLiteral("replace"));
        return true;
    };
    r.frameRepeatDialog = [note] {
        note(QStringLiteral("repeat"));
        return true;
    };
    r.brightnessDialog = [note](QPoint a, QPoint b) {
        note(QStringLiteral("brightness %1,%2 %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()));
        return true;
    };
}

void EditorFixture::TearDown()
{
    recordingHand.reset();
    frame.reset();
    // A borrowed pointer that came from the window, so it must not outlive it.
    view = nullptr;
    AppFixture::TearDown();
}

void EditorFixture::MakeFrames(int n, int current)
{
    m_doc->DeleteAllFrames();
    for (int k = 0; k < n; ++k) {
        auto f = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
        f->At(0, 0) = COLORREF(k);
        m_doc->m_frames.AddTail(std::move(f));
    }
    // theApp keeps the position and the frame pointer side by side; both are set here so that they
    // agree.
    theApp.m_curFramePos = current >= 0 ? m_doc->m_frames.FindIndex(current) : nullptr;
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
    if (theApp.m_pPlayPanel) {
        theApp.m_pPlayPanel->SetFrameCount(n, false);
        theApp.m_pPlayPanel->ShowCurrentFrame(std::max(current, 0));
    }
    theApp.m_viewKind = ViewKindGrid;
    frame->Router().UpdateActions();
}

int EditorFixture::FrameIndex(const Frame* f) const
{
    return f ? m_doc->m_frames.IndexOf(m_doc->m_frames.Find(f)) : -1;
}

int EditorFixture::CurrentIndex() const
{
    return theApp.m_curFramePos ? m_doc->m_frames.IndexOf(theApp.m_curFramePos) : -1;
}

RecordingHandPanel& EditorFixture::RecordHandPanel()
{
    recordingHand = std::make_unique<RecordingHandPanel>();
    return *recordingHand;
}

std::vector<int> EditorFixture::TakeCommands()
{
    std::vector<int> out;
    // Swapping with an empty vector hands over the list and empties commands in one step.
    out.swap(commands);
    return out;
}

void EditorFixture::FocusView()
{
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    view->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}
