#include "ui/NewGridRunner.h"

#include "app/QuorvelApp.h"
#include "document/DocumentDialogs.h"
#include "document/QuorvelDoc.h"

void InstallNewGridDialogRunner()
{
    // Until the new-grid dialog is there, New accepts the current grid settings.
    SetNewGridDialogRunner([](CQuorvelDoc& doc) {
        NewGridSettings s;
        s.rows = theApp.m_rows;
        s.cols = theApp.m_cols;
        s.cellWidth = theApp.m_cellWidth;
        s.cellHeight = theApp.m_cellHeight;
        s.scanMode = theApp.m_scanMode;
        s.baseColorNum = theApp.m_baseColorNum;
        return doc.ApplyNewGridSettings(s);
    });
}
