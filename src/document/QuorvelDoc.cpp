/*
 * Keeps the document's views, title and grid settings in step with the state shared through
 * theApp. Changes reach the views by direct calls and other listeners by signals. The
 * current-frame cursor lives in theApp but points into this document's frame list, so it is
 * cleared before those frames are deleted.
 */
#include "document/QuorvelDoc.h"

#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/WiringModel.h"
#include "document/AnimationFile.h"
#include "document/DocView.h"

#include <QFileInfo>

CQuorvelDoc::CQuorvelDoc()
{
    RegisterCommands();
}

CQuorvelDoc::~CQuorvelDoc()
{
    DeleteAllFrames();
    m_pWiringOverlay.reset();
    m_wiringList.DeleteAll();
    // Another document may already be registered, and its pointer must survive.
    if (theApp.m_pDoc == this)
        theApp.m_pDoc = nullptr;
}

void CQuorvelDoc::AddView(CDocView* view)
{
    // Duplicates are refused so that a view is called once per update.
    if (view && !m_views.contains(view))
        m_views.append(view);
}

void CQuorvelDoc::RemoveView(CDocView* view)
{
    m_views.removeAll(view);
}

void CQuorvelDoc::UpdateAllViews()
{
    for (CDocView* v : m_views)
        v->OnDocumentUpdate();
}

void CQuorvelDoc::ShowTotalFrames()
{
    for (CDocView* v : m_views)
        v->ShowTotalFrames();
}

void CQuorvelDoc::ResetViews()
{
    for (CDocView* v : m_views)
        v->ResetView();
}

void CQuorvelDoc::SetPathName(const QString& path, bool addToRecentFiles)
{
    // The stored path is absolute, while the title is the file name alone: "shows/intro.dat" gives
    // "intro.dat".
    m_pathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles)
        theApp.m_recentFiles.Add(m_pathName);
}

void CQuorvelDoc::SetTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(m_title);
}

void CQuorvelDoc::ClearCurrentFrame()
{
    theApp.m_pCurFrame = nullptr;
    theApp.m_curFramePos = nullptr;
}

void CQuorvelDoc::DeleteAllFrames()
{
    // A frame pointer without a position is cleared only if this list holds that frame; one held
    // elsewhere stays current.
    if (theApp.m_curFramePos || (theApp.m_pCurFrame && m_frames.Find(theApp.m_pCurFrame)))
        ClearCurrentFrame();
    m_frames.DeleteAll();
}

void CQuorvelDoc::ApplyGridSize(int rows, int cols)
{
    if (!IsValidGridSize(rows, cols))
        return;
    // An unchanged size keeps the wiring records; a different size drops them all further down.
    if (rows == theApp.m_rows && cols == theApp.m_cols) {
        // A first overlay shows the lamps the list already holds.
        if (!m_pWiringOverlay)
            RebuildWiringOverlay(*this);
        return;
    }
    StopPlaybackFirst();
    // The new size is stored before the signals go out, so listeners read the new values.
    theApp.m_rows = int16_t(rows);
    theApp.m_cols = int16_t(cols);
    m_pWiringOverlay = NewWiringOverlay(rows, cols);
    m_wiringList.DeleteAll();
    emit wiringReplaced();
    emit gridChanged();
}

bool CQuorvelDoc::ApplyNewGridSettings(const NewGridSettings& s)
{
    // Everything is checked before the first assignment, so a false return leaves all settings as
    // they were.
    if (!IsValidGridSize(s.rows, s.cols) || s.cellWidth < 1 || s.cellWidth > kMaxCellSize
        || s.cellHeight < 1 || s.cellHeight > kMaxCellSize || s.scanMode < 0 || s.scanMode > 1
        || s.baseColorNum < 1 || s.baseColorNum > 3)
        return false;
    ApplyGridSize(s.rows, s.cols);
    theApp.m_cellWidth = int16_t(s.cellWidth);
    theApp.m_cellHeight = int16_t(s.cellHeight);
    theApp.m_scanMode = BYTE(s.scanMode);
    theApp.m_baseColorNum = BYTE(s.baseColorNum);
    return true;
}

AnimationGrid CurrentAnimationGrid()
{
    AnimationGrid g;
    g.rows = theApp.m_rows;
    g.cols = theApp.m_cols;
    g.cellWidth = theApp.m_cellWidth;
    g.cellHeight = theApp.m_cellHeight;
    g.baseColorNum = theApp.m_baseColorNum;
    g.scanMode = theApp.m_scanMode;
    return g;
}

void StopPlaybackFirst()
{
    // Without a main frame link there is nothing to stop, and the call does nothing.
    MainFrameLink* main = theApp.m_pMainFrameLink;
    if (main && main->IsPlaying())
        main->StopPlayback();
}
