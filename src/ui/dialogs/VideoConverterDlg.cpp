/*
 * Runs a loop that samples a playing video and hands the collected pictures to the document.
 * OpenVideo builds a graph and leaves it paused; OnConvert runs it and arms a single-shot timer.
 * Each tick in OnTimer pauses the graph, moves the slider, appends a picture to m_frames, runs the
 * graph again and re-arms the timer. Graph events arrive through event() and either set
 * m_completed or stop the loop. m_timer says that sampling is on even while the timer itself is
 * stopped for a sample. OnInitDialog must be called after construction, because the constructor
 * creates the controls without their captions.
 */
#include "ui/dialogs/VideoConverterDlg.h"

#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/PrivateTempDir.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "app/SaveFileCommit.h"
#include "document/BlockRegion.h"
#include "media/CaptureConversion.h"
#include "media/VideoSampling.h"
#include "ui/dialogs/VideoConverterTexts.h"
#include "ui/dialogs/VideoRendererInfoDlg.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/VideoWidget.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The snapshot is written here first, then copied to the file the user chooses.
const char* const kSnapshotName = "mysnapshot.bmp";

// Copies a finished file to target in one step: the old target survives a failure.
bool CopyFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // readAll has no error result of its own; a failed read shows only as fewer bytes than the
    // file holds.
    if (bytes.size() != in.size())
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A short write, on a full disk for example, cancels the save, so the target keeps its old
    // contents.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return CommitSaveFile(out);
}

}  // namespace

CVideoConverterDlg::CVideoConverterDlg(CVideoGraph::Clock clock, QWidget* parent)
    : QDialog(parent), m_clock(std::move(clock))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    CreateControls();
    // Single-shot, so a slow sample cannot pile up ticks: OnTimer arms the next one itself once
    // its work is done.
    m_sampleTimer.setSingleShot(true);
    m_sampleTimer.setObjectName(QStringLiteral("sampleTimer"));
    connect(&m_sampleTimer, &QTimer::timeout, this, [this] { OnTimer(kSampleTimerId); });
}

// The graph goes first, while the video widget it displays in still exists: child widgets are
// deleted later, by the QWidget base destructor.
CVideoConverterDlg::~CVideoConverterDlg()
{
    m_sampleTimer.stop();
    DestroyGraph();
    m_frames.DeleteAll();
}

void CVideoConverterDlg::CreateControls()
{
    m_videoArea = new QWidget(this);
    m_videoArea->setMinimumSize(352, 288);
    m_videoArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The black background fills the area while the video widget inside it is hidden.
    m_videoArea->setAutoFillBackground(true);
    QPalette black = m_videoArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_videoArea->setPalette(black);
    auto* areaLayout = new QVBoxLayout(m_videoArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_videoWidget = new CVideoWidget(m_videoArea);
    m_videoWidget->SetInputTarget(this);
    m_videoWidget->hide();
    areaLayout->addWidget(m_videoWidget);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_openButton = new QPushButton(this);
    m_convertButton = new QPushButton(this);
    m_pauseButton = new QPushButton(this);
    m_stopButton = new QPushButton(this);
    m_screenButton = new QPushButton(this);
    m_grabButton = new QPushButton(this);
    m_testButton = new QPushButton(this);
    m_okButton = new QPushButton(this);
    // Enter never presses a button here: the dialog takes it.
    for (QPushButton* b : {m_openButton, m_convertButton, m_pauseButton, m_stopButton, m_screenButton, m_grabButton,
                           m_testButton, m_okButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    m_infoLabel = new QLabel(this);
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_fpsLabel = new QLabel(this);
    m_widthValue = new QLabel(m_widthText, this);
    m_heightValue = new QLabel(m_heightText, this);
    m_fpsValue = new QLabel(m_fpsText, this);
    m_intervalLabel = new QLabel(this);
    m_intervalEdit = new QLineEdit(this);
    m_intervalEdit->setFixedWidth(m_intervalEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    // Stays disabled until OpenVideo first succeeds, when ShowInfo has put an interval derived
    // from the video into it.
    m_intervalEdit->setEnabled(false);
    // The filter catches the edit losing focus, which is when a typed interval is checked and
    // taken over.
    m_intervalEdit->installEventFilter(this);

    auto* info = new QGridLayout;
    info->addWidget(m_infoLabel, 0, 0, 1, 2);
    info->addWidget(m_widthLabel, 1, 0);
    info->addWidget(m_widthValue, 1, 1);
    info->addWidget(m_heightLabel, 2, 0);
    info->addWidget(m_heightValue, 2, 1);
    info->addWidget(m_fpsLabel, 3, 0);
    info->addWidget(m_fpsValue, 3, 1);
    info->addWidget(m_intervalLabel, 4, 0);
    info->addWidget(m_intervalEdit, 4, 1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(m_openButton, 0, 0);
    buttons->addWidget(m_convertButton, 0, 1);
    buttons->addWidget(m_pauseButton, 1, 0);
    buttons->addWidget(m_stopButton, 1, 1);
    buttons->addWidget(m_screenButton, 2, 0);
    buttons->addWidget(m_grabButton, 2, 1);
    buttons->addWidget(m_testButton, 3, 0);
    buttons->addWidget(m_okButton, 3, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(info);
    side->addSpacing(12);
    side->addLayout(buttons);
    side->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_videoArea, 1);
    left->addWidget(m_slider);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(side);

    connect(m_openButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnOpen);
    connect(m_convertButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnConvert);
    connect(m_pauseButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnPause);
    connect(m_stopButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnStopVideo);
    connect(m_screenButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnFullScreen);
    connect(m_grabButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnGrab);
    connect(m_testButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnProperties);
    connect(m_okButton, &QPushButton::clicked, this, &CVideoConverterDlg::OnOK);
    // valueChanged also fires when code sets the value, not just when the user drags; SetSlider
    // and OnInitDialog therefore block the signal.
    connect(m_slider, &QSlider::valueChanged, this, &CVideoConverterDlg::OnHScroll);
}

void CVideoConverterDlg::SetTexts()
{
    const VideoConverterTexts t = CurrentVideoConverterTexts();
    setWindowTitle(t.caption);
    m_openButton->setText(t.openButton);
    m_convertButton->setText(t.convertButton);
    m_pauseButton->setText(t.pauseButton);
    m_stopButton->setText(t.stopButton);
    m_screenButton->setText(t.screenButton);
    m_grabButton->setText(t.grabButton);
    m_testButton->setText(t.testButton);
    m_okButton->setText(t.okButton);
    m_infoLabel->setText(t.infoLabel);
    m_widthLabel->setText(t.widthLabel);
    m_heightLabel->setText(t.heightLabel);
    m_fpsLabel->setText(t.fpsLabel);
    m_intervalLabel->setText(t.intervalLabel);
}

void CVideoConverterDlg::OnInitDialog()
{
    setWindowIcon(QApplication::windowIcon());
    {
        const QSignalBlocker block(m_slider);
        m_slider->setRange(0, kSliderRange);
        m_slider->setValue(0);
    }
    m_intervalEdit->setText(QString::number(m_interval));
    SetTexts();
}

// Moves the slider to follow the video. Without the blocked signal, each move would reach
// OnHScroll and seek the video that is being followed.
void CVideoConverterDlg::SetSlider(int position)
{
    const QSignalBlocker block(m_slider);
    m_slider->setValue(position);
}

// Raises ms to kMinSampleInterval if it is lower. Starting a timer that already runs restarts its
// wait, so there is at most one pending tick.
void CVideoConverterDlg::ArmSampleTimer(int ms)
{
    m_sampleTimer.start(std::max(ms, kMinSampleInterval));
    m_timer = kSampleTimerId;
}

// Leaves m_timer alone on purpose: OnTimer stops the timer during a sample while sampling still
// counts as on. Callers that end sampling must set m_timer to 0 themselves.
void CVideoConverterDlg::KillSampleTimer()
{
    m_sampleTimer.stop();
}

// Detaches this dialog from the graph's notifications and leaves full screen before stopping and
// deleting it. Does nothing without a graph, so it can be called repeatedly.
void CVideoConverterDlg::DestroyGraph()
{
    if (!m_pGraph)
        return;
    m_pGraph->SetNotifyWindow(nullptr);
    m_pGraph->SetFullScreen(false);
    m_pGraph->Stop();
    m_pGraph.reset();
}

void CVideoConverterDlg::OnOpen()
{
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(), VideoOpenFilter());
    if (path.isEmpty())
        return;
    OpenVideo(path);
}

// The old graph is destroyed before the new file is tried, so a failure leaves no video open, not
// the previous one. Samples already in m_frames stay, and those of the next file are appended
// after them.
bool CVideoConverterDlg::OpenVideo(const QString& path)
{
    m_videoPath = path;
    DestroyGraph();
    m_pGraph = std::make_unique<CVideoGraph>(m_clock);
    if (!m_pGraph->Create()) {
        m_pGraph.reset();
        return false;
    }
    if (!m_pGraph->RenderFile(path)) {
        // Nothing to play: the buttons act on nothing, as before a file was opened.
        m_pGraph.reset();
        m_videoWidget->hide();
        MessageBox(CurrentVideoConverterTexts().openFailed, windowTitle(), PromptButtons::Ok, PromptIcon::Warning,
                   this);
        return false;
    }
    m_pGraph->SetDisplayWindow(m_videoWidget);
    m_pGraph->SetNotifyWindow(this);
    m_pGraph->Pause();
    SetSlider(0);
    ShowInfo();
    m_intervalEdit->setEnabled(true);
    return true;
}

// Requires a graph. The interval is worked out from the video's frame time, so opening a file
// replaces whatever the user typed before.
void CVideoConverterDlg::ShowInfo()
{
    VideoInfo info;
    m_pGraph->GetVideoInfo(info);
    m_widthText = QString::number(info.width);
    m_heightText = QString::number(info.height);
    m_fpsText = QString::number(FramesPerSecondOf(info.avgTimePerFrame));
    m_interval = SampleIntervalOf(info.avgTimePerFrame);
    m_widthValue->setText(m_widthText);
    m_heightValue->setText(m_heightText);
    m_fpsValue->setText(m_fpsText);
    m_intervalEdit->setText(QString::number(m_interval));
}

void CVideoConverterDlg::OnIntervalCheck()
{
    // An edit that holds no number counts as 0 and so ends up at the lower limit. The clamped
    // value is written back, so the user sees what will be used; OnTimer picks it up the next time
    // it arms the timer.
    m_interval = ClampSampleInterval(IntFrom(m_intervalEdit).value_or(0));
    m_intervalEdit->setText(QString::number(m_interval));
}

void CVideoConverterDlg::OnConvert()
{
    // The user names a bitmap file first (Cancel starts nothing); the name is not used.
    if (CurrentPrompter().SaveFileName(this, QString(), QString(), VideoConvertFilter()).isEmpty())
        return;
    if (!m_pGraph)
        return;
    m_pGraph->Run();
    // If sampling is already on, the running cycle is kept and not restarted with the short first
    // delay.
    if (m_timer == 0)
        ArmSampleTimer(kConvertDelayMs);
    // Clears the end mark of an earlier run; otherwise OnTimer would take one sample and stop.
    m_completed = 0;
}

void CVideoConverterDlg::OnPause()
{
    if (!m_pGraph)
        return;
    m_pGraph->Pause();
    if (m_timer == 0)
        ArmSampleTimer(kPauseDelayMs);
}

// Rewinds, stops and ends sampling, but keeps the samples taken so far, so OnOK can still store
// them. Also called by OnGraphNotify when playback is aborted.
void CVideoConverterDlg::OnStopVideo()
{
    if (!m_pGraph)
        return;
    m_pGraph->SetCurrentPosition(0);
    m_pGraph->Stop();
    // The slider shows where the video now stands.
    SetSlider(0);
    // With m_timer back at 0, Convert or Pause can arm the timer again, and OnTimer ignores a late
    // tick.
    if (m_timer != 0) {
        KillSampleTimer();
        m_timer = 0;
    }
}

void CVideoConverterDlg::OnFullScreen()
{
    if (m_pGraph)
        m_pGraph->SetFullScreen(true);
}

// Requires a graph, which OnTimer has paused. False means only a lack of memory; a missing picture
// or sample returns true, so the loop goes on and tries again at the next tick.
bool CVideoConverterDlg::TakeSample()
{
    const qint64 size = m_pGraph->GetCurrentImageSize();
    const QImage& picture = m_pGraph->CurrentPicture();
    if (size <= 0 || picture.isNull())
        return true;  // no picture: nothing to keep
    // Checked before CurrentSample makes the sample, so a shortage ends sampling in order, with
    // the list intact.
    if (!HaveMemoryFor(size + CaptureBytes(picture.width(), picture.height())))
        return false;
    std::unique_ptr<CapturedFrame> sample = m_pGraph->CurrentSample();
    // The list takes over ownership of the sample.
    if (sample)
        m_frames.AddTail(std::move(sample));
    return true;
}

void CVideoConverterDlg::OnTimer(int id)
{
    // A tick counts only while sampling is on: once OnStopVideo or done has set m_timer to 0, no
    // id passes this test.
    if (id == 0 || id != m_timer || !m_pGraph)
        return;
    // Held still so that the slider position and the sample belong to the same moment.
    m_pGraph->Pause();
    KillSampleTimer();
    double p = 0.0;
    double d = 1.0;
    // The fallbacks are assigned again after a failure, whatever the call left in the variables.
    if (!m_pGraph->GetCurrentPosition(p))
        p = 0.0;
    if (!m_pGraph->GetDuration(d))
        d = 1.0;
    const int position = SliderPositionOf(p, d);
    if (position != m_slider->value())
        SetSlider(position);
    if (!TakeSample()) {
        // Out of memory: sampling ends with what it has; Convert can start it again.
        m_timer = 0;
        MessageBox(CurrentVideoConverterTexts().sampleMemory, windowTitle(), PromptButtons::Ok, PromptIcon::Warning,
                   this);
        return;
    }
    // Tested after the sample is taken, so the picture at the end of the video is kept too. The
    // timer is not armed again, which ends the loop.
    if (m_completed) {
        m_pGraph->Pause();
        return;
    }
    m_pGraph->Run();
    // The wait starts only after the graph runs again, so time spent on sampling does not count:
    // with an interval of 40, the video plays for about 40 ms between two samples.
    ArmSampleTimer(m_interval);
}

// Empties the whole event queue, since one notification may stand for several events. Completion
// only sets a flag, leaving the last sample to OnTimer, while an abort stops at once. The graph is
// tested again on each pass because handling an event runs other code of the dialog.
void CVideoConverterDlg::OnGraphNotify()
{
    if (!m_pGraph)
        return;
    int code = 0;
    while (m_pGraph && m_pGraph->GetEvent(code)) {
        if (code == EventComplete)
            m_completed = 1;
        else if (code == EventUserAbort || code == EventErrorAbort)
            OnStopVideo();
    }
}

// Reached only by the user's own moves, as SetSlider blocks the signal. If the duration cannot be
// read, 1 second is assumed.
void CVideoConverterDlg::OnHScroll()
{
    if (!m_pGraph)
        return;
    double d = 1.0;
    if (!m_pGraph->GetDuration(d))
        d = 1.0;
    m_pGraph->SetCurrentPosition(SeekSecondsOf(m_slider->value(), d));
}

void CVideoConverterDlg::OnGrab()
{
    if (!m_pGraph)
        return;
    const VideoConverterTexts t = CurrentVideoConverterTexts();
    // The snapshot is taken before the file dialog opens, so the picture is the one seen at the
    // click, even if the video plays on while the user chooses a name.
    const QString snapshot = PrivateTempFilePath(QString::fromLatin1(kSnapshotName));
    if (snapshot.isEmpty() || !m_pGraph->SaveSnapshot(snapshot)) {
        MessageBox(t.snapshotFailed, windowTitle(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    QString target = CurrentPrompter().SaveFileName(this, QString(), QString(), VideoGrabFilter());
    if (target.isEmpty())
        return;
    // Only a name without any suffix is extended: "shot" becomes "shot.bmp", while "shot.v2" stays
    // as typed.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".bmp");
    if (!CopyFileAtomically(snapshot, target)) {
        MessageBox(t.snapshotFailed, windowTitle(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    QFile::remove(snapshot);
}

void CVideoConverterDlg::OnProperties()
{
    VideoDecoderInfo info;
    if (!m_pGraph || !m_pGraph->GetDecoderInfo(info))
        return;
    CVideoRendererInfoDlg dialog(info, CurrentVideoConverterTexts(), this);
    RunModal(&dialog);
}

// Needs no open video: samples from a file that has since been replaced or failed to reopen can
// still be stored.
void CVideoConverterDlg::OnOK()
{
    if (m_pGraph)
        m_pGraph->Pause();
    // Without samples nothing is stored; StoreCaptures itself stores nothing without a
    // document frame.
    if (m_frames.IsEmpty())
        return;
    CaptureConversion how;
    how.scaler = CaptureScaler::ScaleBitmap;
    how.target = BlockOrWholeGrid();
    if (StoreCaptures(m_frames, how, theApp.m_pMainFrameLink).outOfMemory)
        MessageBox(CurrentVideoConverterTexts().convertMemory, windowTitle(), PromptButtons::Ok, PromptIcon::Warning,
                   this);
}

// Accepting, rejecting and the window's close button all end here. The graph is only paused, not
// destroyed; the destructor does that.
void CVideoConverterDlg::done(int result)
{
    KillSampleTimer();
    m_timer = 0;
    if (m_pGraph) {
        m_pGraph->SetFullScreen(false);
        m_pGraph->Pause();
    }
    QDialog::done(result);
}

// Graph notifications arrive as a custom event because the dialog is the graph's notify window;
// they end here and are not passed to QDialog.
bool CVideoConverterDlg::event(QEvent* e)
{
    if (e->type() == kGraphNotifyEvent) {
        OnGraphNotify();
        return true;
    }
    return QDialog::event(e);
}

bool CVideoConverterDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_intervalEdit && e->type() == QEvent::FocusOut)
        OnIntervalCheck();
    // The event is passed on, not swallowed, so the edit still does its own work on losing focus.
    return QDialog::eventFilter(watched, e);
}

// QDialog would close on Escape and press a default button on Enter, so these keys must not reach
// its handler. Other keys keep their usual behaviour.
void CVideoConverterDlg::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Never closes the dialog; leaves full-screen playback.
        if (m_pGraph && m_pGraph->IsFullScreen())
            m_pGraph->SetFullScreen(false);
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
