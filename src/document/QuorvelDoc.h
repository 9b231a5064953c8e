#pragma once
// The one document: the animation's frames, and the frame store operations through
// which every generator, importer and panel stores a frame.
#include "controller/LinePoint.h"
#include "document/FrameList.h"

#include <QObject>
#include <QList>
#include <memory>

class CDocView;

class CQuorvelDoc : public QObject
{
    Q_OBJECT
public:
    CQuorvelDoc();
    ~CQuorvelDoc() override;

    // Views repaint on UpdateAllViews.
    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    void UpdateAllViews();
    // The grid view's status pane shows the frame total.
    void ShowTotalFrames();

    // Frame store operations. Each takes the frame: it is linked into m_frames or,
    // after its cells were copied into the current frame, freed.
    void InsertFrameAfterCurrent(std::unique_ptr<Frame> frame);
    void StoreFrameAndAdvance(std::unique_ptr<Frame> frame);
    void StoreFrameInPlace(std::unique_ptr<Frame> frame);
    // Makes the 0-based frame current, clamped to the last frame.
    void GoToFrame(int index);

    // Frees every frame and clears the current-frame cursor.
    void DeleteAllFrames();

    // Per cell the colour of the port that wires it, 0 for an unwired cell.
    std::unique_ptr<Frame> m_pWiringOverlay;
    // The wiring records in wiring order.
    LinePointList m_wiringList;
    // The frames in play order.
    FrameList m_frames;
    BYTE m_wiringMode = WiringNone;

private:
    void SetCurrent(FramePos pos);
    QList<CDocView*> m_views;
};

// Stores the frame by theApp.m_insertMode: 0 InsertFrameAfterCurrent,
// 1 StoreFrameAndAdvance, any other StoreFrameInPlace. Without a document the frame
// is dropped.
void StoreFrameImage(std::unique_ptr<Frame> frame);
