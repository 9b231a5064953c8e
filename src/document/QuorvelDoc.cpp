#include "document/QuorvelDoc.h"

#include "app/QuorvelApp.h"
#include "document/DocView.h"

CQuorvelDoc::CQuorvelDoc() = default;

CQuorvelDoc::~CQuorvelDoc()
{
    DeleteAllFrames();
    if (theApp.m_pDoc == this)
        theApp.m_pDoc = nullptr;
}

void CQuorvelDoc::AddView(CDocView* view)
{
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

void CQuorvelDoc::DeleteAllFrames()
{
    if (theApp.m_pCurFrame && m_frames.Find(theApp.m_pCurFrame)) {
        theApp.m_pCurFrame = nullptr;
        theApp.m_curFramePos = nullptr;
    }
    m_frames.DeleteAll();
}
