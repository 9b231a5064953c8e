// The sampling dialog's files: animation files opened into the captures, and the
// captures saved as "KOV1" or as an AVI movie.
#include "app/QuorvelApp.h"
#include "document/AnimationFile.h"
#include "document/QuorvelDoc.h"
#include "media/AviWriter.h"
#include "ui/dialogs/GatherDlg.h"
#include "ui/dialogs/GatherTexts.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "media/SampledFrameFiles.h"
#include "app/Prompt.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

const QString kOpenFilter = QStringLiteral("Kov document(*.kov)");
const QString kSaveFilter = QStringLiteral("Kov document(*.kov);;AVI文件(*.avi)");

// The wait cursor for as long as it lives.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A path ending in "avi", in any case, is saved as AVI: only the last three
// characters count.
bool IsAviPath(const QString& path)
{
    return path.right(3).toLower() == QLatin1String("avi");
}

}  // namespace

void CGatherDlg::OnOpen()
{
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(), kOpenFilter);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox(GatherOpenFailedText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    // The whole header, and that the file holds every frame it promises, before
    // anything changes.
    SampledFrameReader reader(file);
    if (reader.ReadHeader() != SampledFileStatus::Ok) {
        MessageBox(GatherFileFormatText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    if (!m_frames.IsEmpty() &&
        MessageBox(m_sizeQuestion, QString(), PromptButtons::YesNo, PromptIcon::Question, this) != PromptAnswer::Yes)
        return;

    CapturedFrameList read;
    SampledFileStatus status;
    {
        WaitCursor wait;
        status = reader.ReadFrames(read);
    }
    if (status != SampledFileStatus::Ok) {
        MessageBox(status == SampledFileStatus::OutOfMemory ? GatherMemoryText() : GatherFileFormatText(),
                   QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }

    ClearFrames();
    const QSize size = reader.FrameSize();
    // The edits and the marker window take the file's size, both sides at once.
    {
        const QSignalBlocker blockWidth(m_widthEdit);
        const QSignalBlocker blockHeight(m_heightEdit);
        m_widthEdit->setText(QString::number(size.width()));
        m_heightEdit->setText(QString::number(size.height()));
    }
    m_frames.TakeAll(read);
    m_width = size.width();
    m_height = size.height();
    if (Marker())
        Marker()->PlaceClient(m_x, m_y, m_width, m_height);
    m_previewBitmap = QImage(m_width, m_height, QImage::Format_RGB32);
    m_previewBitmap.fill(Qt::black);
    m_target = m_frames.GetCount();
    SetSliderRange(1, m_target);
    update(m_previewRect);
}

void CGatherDlg::OnSave()
{
    // With nothing captured no file is made.
    if (m_frames.IsEmpty()) {
        MessageBox(GatherNothingToSaveText(), QString(), PromptButtons::Ok, PromptIcon::Information, this);
        return;
    }
    QString chosenFilter;
    QString path = CurrentPrompter().SaveFileName(this, QString(), QString(), kSaveFilter, &chosenFilter);
    if (path.isEmpty())
        return;
    // A name typed without an extension takes the chosen kind's.
    if (QFileInfo(path).suffix().isEmpty())
        path += chosenFilter.contains(QStringLiteral("*.avi")) ? QStringLiteral(".avi") : QStringLiteral(".kov");

    bool saved = false;
    if (IsAviPath(path)) {
        WaitCursor wait;
        saved = SaveAvi(path);
    } else {
        // The editor's grid settings, at the size of the captures.
        AnimationGrid grid = CurrentAnimationGrid();
        grid.rows = m_height;
        grid.cols = m_width;
        WaitCursor wait;
        saved = SaveSampledKov1File(path, grid, m_frames);
    }
    if (!saved)
        MessageBox(GatherSaveFailedText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
}

bool CGatherDlg::SaveAvi(const QString& path)
{
    if (m_frames.IsEmpty())
        return false;
    return SaveAviFile(path, m_frames, FramesPerSecond());
}
