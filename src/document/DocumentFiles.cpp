// New, Open and Save of the document, with the parts around them that a document
// framework would give: the question before a modified document is replaced, the
// file dialogs, the path and title, and the recent-file list.
#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "document/WiringModel.h"
#include "document/AnimationFile.h"
#include "app/Seams.h"
#include "document/QuorvelDoc.h"
#include "app/Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <new>

namespace {

const QString kFileFilter = QStringLiteral("Quorve 文件 (*.kov)");
const QString kExtension = QStringLiteral("kov");

QString MessageText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

QString FileFormatErrorText()
{
    return MessageText("FileFormatError", QStringLiteral("文件格式错误!"));
}

void ShowError(const QString& text)
{
    MessageBox(text, QString(), PromptButtons::Ok, PromptIcon::Warning);
}

}  // namespace

bool CQuorvelDoc::OnNewDocument()
{
    if (m_startupNewPending) {
        // The empty document of the start-up: no frame, the start menu stays.
        m_startupNewPending = false;
        theApp.m_pDoc = this;
        m_pathName.clear();
        m_modified = false;
        SetTitle(DefaultTitle());
        return true;
    }

    // The dialog stores the grid settings on OK; on Cancel nothing has changed.
    const NewGridDialogRunner& runDialog = CurrentSeams().newGridDialog;
    if (!runDialog || !runDialog(*this))
        return true;

    StopPlaybackFirst();
    theApp.m_pDoc = this;
    m_pathName.clear();
    if (MainFrameLink* main = theApp.m_pMainFrameLink) {
        main->SetMenuResource(theApp.m_hEditMenu);
        main->ShowDocumentBars();
        main->ApplyLanguage();
    }
    DeleteAllFrames();
    if (theApp.m_pHandPanelLink)
        theApp.m_pHandPanelLink->Reset();
    // With no current frame the new frame is blank.
    SetCurrent(m_frames.AddTail(std::make_unique<Frame>(theApp.m_rows, theApp.m_cols)));
    emit framesChanged(m_frames.GetCount(), true);
    ResetViews();
    UpdateAllViews();
    SetModifiedFlag(true);
    SetTitle(DefaultTitle());
    return true;
}

bool CQuorvelDoc::OnOpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("OpenFileError"));
        return false;
    }
    AnimationReader reader(file);
    if (reader.ReadHeader() != AnimationReadStatus::Ok) {
        ShowError(FileFormatErrorText());
        return false;
    }
    const qint64 promised = reader.Header().frameCount;
    // A regular file tells how many whole frames it holds before any is read; a pipe
    // is read aside first, so that a refusal still leaves the document as it was.
    FrameList frames;
    qint64 held = reader.WholeFramesInFile();
    if (held < 0) {
        reader.ReadFrames(frames, theApp.m_pMainFrameLink);
        held = reader.RanOutOfMemory() ? promised : reader.FramesRead();
    }
    if (held == 0 && promised > 0) {
        ShowError(FileFormatErrorText());
        return false;
    }
    if (held < promised)
        ShowError(LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("FileFramesShort"),
                               QStringLiteral("文件只含有文件头所标 %d 帧中的 %d 帧。"),
                               {int(std::min<qint64>(promised, INT_MAX)), int(held)}));

    // From here on the open succeeds and the whole frames read stay. The old frames
    // go first, which halves the memory that opening needs.
    StopPlaybackFirst();
    theApp.m_pDoc = this;
    DeleteAllFrames();
    if (theApp.m_pHandPanelLink)
        theApp.m_pHandPanelLink->Reset();
    if (frames.IsEmpty())
        reader.ReadFrames(frames, theApp.m_pMainFrameLink);
    bool outOfMemory = reader.RanOutOfMemory();
    m_frames.TakeAll(frames);

    const AnimationGrid& grid = reader.Header().grid;
    const bool newSize = grid.rows != theApp.m_rows || grid.cols != theApp.m_cols;
    theApp.m_rows = int16_t(grid.rows);
    theApp.m_cols = int16_t(grid.cols);
    theApp.m_cellWidth = int16_t(grid.cellWidth);
    theApp.m_cellHeight = int16_t(grid.cellHeight);
    theApp.m_baseColorNum = grid.baseColorNum;
    theApp.m_scanMode = grid.scanMode;
    // The wiring list is kept; its overlay is made anew at the file's grid size and
    // shows the lamps of the list that lie on it. Without the memory for it the
    // document has no overlay, as before its first New.
    try {
        RebuildWiringOverlay(*this);
    } catch (const std::bad_alloc&) {
        m_pWiringOverlay.reset();
        outOfMemory = true;
    }
    emit wiringReplaced();
    if (newSize)
        emit gridChanged();
    SetCurrent(m_frames.GetHeadPosition());
    m_startupNewPending = false;

    if (MainFrameLink* main = theApp.m_pMainFrameLink) {
        main->SetMenuResource(theApp.m_hEditMenu);
        main->ShowDocumentBars();
        main->ApplyLanguage();
    }
    emit framesChanged(m_frames.GetCount(), false);
    emit currentFrameChanged(0);
    ResetViews();
    UpdateAllViews();
    ShowTotalFrames();
    SetModifiedFlag(true);

    if (outOfMemory)
        ShowError(MessageText("NotEnoughMemory", QStringLiteral("内存不足，只读入了部分帧。")));
    return true;
}

bool CQuorvelDoc::OnSaveDocument(const QString& path)
{
    // Every cell is written; the modified flag stays as it is.
    if (!SaveKov1File(path, CurrentAnimationGrid(), m_frames)) {
        ShowError(QStringLiteral("Save file failure!"));
        return false;
    }
    return true;
}

void CQuorvelDoc::OnFileNew()
{
    if (!SaveModified())
        return;
    OnNewDocument();
}

void CQuorvelDoc::OnFileOpen()
{
    const QString dir = m_pathName.isEmpty() ? QString() : QFileInfo(m_pathName).absolutePath();
    const QString path = CurrentPrompter().OpenFileName(nullptr, QStringLiteral("Open"), dir,
                                                        kFileFilter + QStringLiteral(";;All Files (*)"));
    if (path.isEmpty())
        return;
    OpenDocumentFile(path);
}

CQuorvelDoc::OpenResult CQuorvelDoc::OpenDocumentFile(const QString& path)
{
    if (!SaveModified())
        return OpenResult::Cancelled;
    if (!OnOpenDocument(path))
        return OpenResult::Failed;
    SetPathName(path, true);
    return OpenResult::Opened;
}

bool CQuorvelDoc::OnFileSave()
{
    return DoSave(m_pathName);
}

bool CQuorvelDoc::OnFileSaveAs()
{
    return DoSave(QString());
}

bool CQuorvelDoc::DoSave(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        const QString suggested = m_pathName.isEmpty() ? m_title + QLatin1Char('.') + kExtension : m_pathName;
        target = CurrentPrompter().SaveFileName(nullptr, QStringLiteral("Save As"), suggested, kFileFilter);
        if (target.isEmpty())
            return false;
        if (QFileInfo(target).suffix().isEmpty())
            target += QLatin1Char('.') + kExtension;
    }
    if (!OnSaveDocument(target))
        return false;
    SetPathName(target, true);
    return true;
}

void CQuorvelDoc::OnOpenRecentFile(int index)
{
    const QStringList& files = theApp.m_recentFiles.Files();
    if (index < 0 || index >= files.size())
        return;
    const QString path = files[index];
    if (OpenDocumentFile(path) == OpenResult::Failed)
        theApp.m_recentFiles.Remove(theApp.m_recentFiles.Files().indexOf(path));
}

bool CQuorvelDoc::SaveModified()
{
    if (!IsModified())
        return true;
    const QString name = m_pathName.isEmpty() ? m_title : m_pathName;
    const QString text = LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("SaveChanges"),
                                      QStringLiteral("是否保存对 %s 的修改?"), {name});
    switch (MessageBox(text, QString(), PromptButtons::YesNoCancel, PromptIcon::Question)) {
    case PromptAnswer::Yes:
        return DoSave(m_pathName);
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}
