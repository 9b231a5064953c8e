/*
 * Drives a capture session from opening a movie to storing its pictures in the document. OpenMovie
 * only starts a load; the player answers by signal, and OnMovieOpened or OnOpenFailed takes it
 * from there. OnOK switches capturing on, after which each FrameShown signal puts one picture at
 * the end of m_frames, and OnDone hands that list to StoreCaptures and closes. m_movieOpen and
 * m_paused together decide which controls are enabled, so UpdateControls has to follow a change to
 * either. The constructor builds the widgets, but the fields stay empty until OnInitDialog is
 * called.
 */
#include "ui/dialogs/FlashCaptureDlg.h"

#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "media/CaptureConversion.h"
#include "ui/dialogs/FlashPlayBar.h"
#include "ui/dialogs/FlashTexts.h"
#include "ui/dialogs/GatherTexts.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/UpDownControl.h"
#include "ui/widgets/WebMoviePlayer.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWebEngineView>
#include <algorithm>
#include <initializer_list>
#include <new>

namespace {

// The colour behind the movie that the dialog has always asked for.
constexpr QRgb kMovieBackground = 0x000001;

}  // namespace

CFlashCaptureDlg::CFlashCaptureDlg(QWidget* parent) : QDialog(parent)
{
    const FlashTexts t = CurrentFlashTexts();
    setWindowTitle(t.caption);
    setFixedSize(kClientWidth, kClientHeight);
    // Creation: the separator's place sets the movie's largest size.
    m_clientRect = QRect(0, 0, kClientWidth, kClientHeight);
    const int bottom = kClientHeight;
    // With the 800 by 560 client area this gives the corners (0, 460) and (640, 464). QRect takes
    // corner points as inclusive, so right() is 640 and bottom() is 464, which makes the largest
    // capture 640 by 459. It has to be set before LargestWidth and LargestHeight are called below.
    m_barRect = QRect(QPoint(0, bottom - 100), QPoint(int(kClientWidth * 0.8), bottom - 96));
    m_player = new WebMoviePlayer(this, this);
    m_player->View()->setObjectName(QStringLiteral("MyFlash"));
    m_player->View()->move(0, 0);
    m_captureWidth = LargestWidth();
    m_captureHeight = LargestHeight();
    m_player->SetViewSize(QSize(m_captureWidth, m_captureHeight));
    m_playBar = new CFlashPlayBar(*m_player, this);
    m_playBar->setGeometry(0, m_barRect.bottom(), m_barRect.right(), 40);

    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    // The button column takes what is left beside the bar: x is 640 + 8 = 648 and w is 800 - 648 -
    // 8 = 144.
    const int x = m_barRect.right() + 8;
    const int w = kClientWidth - x - 8;
    m_playButton = new QPushButton(t.playButton, this);
    m_playButton->setDefault(true);
    m_openButton = new QPushButton(t.openButton, this);
    m_okButton = new QPushButton(t.okButton, this);
    m_openButton->setGeometry(x, 10, w, 26);
    m_playButton->setGeometry(x, 42, w, 26);
    m_okButton->setGeometry(x, 74, w, 26);

    m_paramGroup = new QGroupBox(t.paramGroup, this);
    m_paramGroup->setGeometry(x, 110, w, 84);
    m_fpsLabel = new QLabel(t.fpsLabel, m_paramGroup);
    m_frameLabel = new QLabel(t.frameLabel, m_paramGroup);
    m_fpsEdit = new QLineEdit(m_paramGroup);
    m_frameEdit = new QLineEdit(m_paramGroup);
    auto* params = new QGridLayout(m_paramGroup);
    params->addWidget(m_fpsLabel, 0, 0);
    params->addWidget(m_fpsEdit, 0, 1);
    params->addWidget(m_frameLabel, 1, 0);
    params->addWidget(m_frameEdit, 1, 1);

    m_pixelGroup = new QGroupBox(t.pixelGroup, this);
    m_pixelGroup->setGeometry(x, 202, w, 84);
    m_widthEdit = new QLineEdit(m_pixelGroup);
    m_heightEdit = new QLineEdit(m_pixelGroup);
    m_widthSpin = new CUpDownControl(m_pixelGroup);
    m_heightSpin = new CUpDownControl(m_pixelGroup);
    auto* pixels = new QGridLayout(m_pixelGroup);
    pixels->addWidget(m_widthEdit, 0, 0);
    pixels->addWidget(m_widthSpin, 0, 1);
    pixels->addWidget(m_heightEdit, 1, 0);
    pixels->addWidget(m_heightSpin, 1, 1);

    connect(m_openButton, &QPushButton::clicked, this, &CFlashCaptureDlg::OnOpenMovie);
    connect(m_playButton, &QPushButton::clicked, this, &CFlashCaptureDlg::OnOK);
    connect(m_okButton, &QPushButton::clicked, this, &CFlashCaptureDlg::OnDone);
    connect(m_widthSpin, &CUpDownControl::DeltaPos, this, &CFlashCaptureDlg::OnDeltaPosWidth);
    connect(m_heightSpin, &CUpDownControl::DeltaPos, this, &CFlashCaptureDlg::OnDeltaPosHeight);
    // textEdited fires for the user's typing but not for setText, so sizes and defaults written by
    // the code do not come back through OnSizeEdited.
    connect(m_widthEdit, &QLineEdit::textEdited, this, &CFlashCaptureDlg::OnSizeEdited);
    connect(m_heightEdit, &QLineEdit::textEdited, this, &CFlashCaptureDlg::OnSizeEdited);
    connect(m_player, &MoviePlayer::MovieOpened, this, &CFlashCaptureDlg::OnMovieOpened);
    connect(m_player, &MoviePlayer::OpenFailed, this, &CFlashCaptureDlg::OnOpenFailed);
    connect(m_player, &MoviePlayer::FrameShown, this, &CFlashCaptureDlg::OnFrameShown);
}

CFlashCaptureDlg::~CFlashCaptureDlg() = default;

void CFlashCaptureDlg::OnInitDialog()
{
    m_separator->setGeometry(m_barRect);
    UpdateControls();
    m_fpsEdit->setText(QString::number(kDefaultFps));
    m_frameEdit->setText(QStringLiteral("0"));
    ShowSize();
}

void CFlashCaptureDlg::UpdateControls()
{
    // Opening and the sizes only without a movie; play and ok only with one.
    for (QWidget* w : std::initializer_list<QWidget*>{m_openButton, m_widthEdit, m_heightEdit, m_fpsEdit,
                                                      m_widthSpin, m_heightSpin})
        w->setEnabled(!m_movieOpen);
    // With a movie open exactly one of the two buttons is enabled: play while m_paused is 1, as
    // after opening, and ok once OnOK has set it to 0.
    if (m_movieOpen) {
        m_okButton->setEnabled(m_paused == 0);
        m_playButton->setEnabled(m_paused != 0);
    } else {
        m_frameEdit->setEnabled(false);
        m_playButton->setEnabled(false);
        m_okButton->setEnabled(false);
    }
}

// --- Opening ---

void CFlashCaptureDlg::OnOpenMovie()
{
    const QString path =
        CurrentPrompter().OpenFileName(this, QString(), QStringLiteral("*.SWF"), CurrentFlashTexts().openFilter);
    // An empty path means that no file was chosen; the state stays as it was.
    if (path.isEmpty())
        return;
    OpenMovie(path);
}

void CFlashCaptureDlg::OpenMovie(const QString& path)
{
    m_player->Stop();
    m_player->SetLoop(false);
    m_player->SetBackgroundColor(kMovieBackground);
    // Named before the load: a file refused at once clears the name again.
    m_moviePath = path;
    // The outcome comes through the MovieOpened or OpenFailed signal, so m_movieOpen must not be
    // set here.
    m_player->Load(path);
}

void CFlashCaptureDlg::OnMovieOpened()
{
    // Both flags are set before UpdateControls reads them. An open movie starts as paused, which
    // offers play and locks the size fields, so the capture size is fixed from here until OnDone.
    m_movieOpen = 1;
    m_paused = 1;
    m_playBar->OnMovieOpened(m_moviePath);
    UpdateControls();
}

void CFlashCaptureDlg::OnOpenFailed(MovieOpenError error)
{
    // Nothing changes: a movie opened before stays closed, the dialog as it was.
    m_moviePath.clear();
    MessageBox(FlashOpenErrorText(error), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
}

// --- Capture size ---

void CFlashCaptureDlg::ShowSize()
{
    const QSignalBlocker bw(m_widthEdit);
    const QSignalBlocker bh(m_heightEdit);
    m_widthEdit->setText(QString::number(m_captureWidth));
    m_heightEdit->setText(QString::number(m_captureHeight));
}

void CFlashCaptureDlg::ResizeMovie()
{
    m_player->SetViewSize(QSize(m_captureWidth, m_captureHeight));
    update();
}

// Steps one capture dimension, which is passed by reference so that ResizeMovie and ShowSize
// already see the new member value. For a height limit of 459, going down from 1 gives 0 and wraps
// to 459, while going up from 458 gives 459 and stays there on further steps.
void CFlashCaptureDlg::StepSize(int& size, int largest, int delta)
{
    // The up arrow gives a negative delta and adds one; 0 and the largest size
    // become the largest.
    size += delta < 0 ? 1 : -1;
    if (size <= 0 || size >= largest)
        size = largest;
    ResizeMovie();
    ShowSize();
}

void CFlashCaptureDlg::OnDeltaPosWidth(int delta)
{
    StepSize(m_captureWidth, LargestWidth(), delta);
}

void CFlashCaptureDlg::OnDeltaPosHeight(int delta)
{
    StepSize(m_captureHeight, LargestHeight(), delta);
}

void CFlashCaptureDlg::OnSizeEdited()
{
    // Typed sizes stay between 1 and the largest size; other text changes nothing.
    const std::optional<int> w = IntFrom(m_widthEdit);
    const std::optional<int> h = IntFrom(m_heightEdit);
    // Both fields have to hold a number before either size is taken, so clearing one field to
    // retype it leaves the movie's size alone.
    if (!w || !h)
        return;
    m_captureWidth = std::clamp(*w, 1, LargestWidth());
    m_captureHeight = std::clamp(*h, 1, LargestHeight());
    ResizeMovie();
    // The fields are rewritten only if a value was clamped, because setText would move the cursor
    // while the user types. A width of 900 becomes 640 and is shown so; 300 is left as typed.
    if (m_captureWidth != *w || m_captureHeight != *h)
        ShowSize();
}

// --- Playing and capturing ---

void CFlashCaptureDlg::OnOK()
{
    if (!m_movieOpen)
        return;
    m_paused = 0;
    UpdateControls();
    // Pictures from an earlier run stay in the list and numbering goes on after them: with 12
    // held, the next captured frame is shown as number 12.
    m_counter = m_frames.GetCount();
    m_goal = m_counter + IntFrom(m_frameEdit).value_or(0);
    // Capturing and m_paused are set before Play, since OnFrameShown drops frames while either
    // says no and the first frames would otherwise be lost.
    m_capturing = true;
    m_player->SetCaptureEveryFrame(true);
    if (!m_player->IsPlaying())
        m_player->Play();
}

// Ends capturing but not the movie. m_paused keeps its value, so after a memory error during play
// the ok button stays enabled and the pictures taken so far can still be converted.
void CFlashCaptureDlg::StopCapturing()
{
    m_capturing = false;
    m_player->SetCaptureEveryFrame(false);
}

void CFlashCaptureDlg::OnFrameShown(int)
{
    // Frames also come on show without a capture run, for example when the play bar's slider moves
    // the movie; those are not kept.
    if (!m_capturing || m_paused)
        return;
    // Shown before the increment, so the field holds the zero-based position that this picture
    // takes in m_frames.
    m_frameEdit->setText(QString::number(m_counter));
    ++m_counter;
    // Memory runs out long before the program would be ended for it.
    if (!HaveMemoryFor(CaptureBytes(m_captureWidth, m_captureHeight))) {
        // Capturing stops before the message goes up. If the movie goes on and shows more frames
        // while the box is open, they return at the top of this method instead of raising further
        // boxes. The two error paths below keep the same order.
        StopCapturing();
        MessageBox(GatherMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    QImage picture = m_player->LastFrame();
    if (picture.isNull()) {
        StopCapturing();
        MessageBox(GatherVideoMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    // The stored picture must have the chosen capture size even if the player delivers another
    // one. scaled() ignores the aspect ratio by default, so the result has exactly this width and
    // height.
    if (picture.size() != QSize(m_captureWidth, m_captureHeight))
        picture = picture.scaled(m_captureWidth, m_captureHeight);
    std::unique_ptr<CapturedFrame> frame;
    // A failed allocation costs only this frame: nothing has been added to m_frames yet, and the
    // earlier pictures remain there.
    try {
        frame = CaptureFromImage(picture);
    } catch (const std::bad_alloc&) {
        StopCapturing();
        MessageBox(GatherMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    // The list takes over ownership; frame is empty afterwards.
    m_frames.AddTail(std::move(frame));
}

// --- Conversion ---

void CFlashCaptureDlg::OnDone()
{
    m_player->Rewind();
    m_player->Stop();
    m_movieOpen = 0;
    m_paused = 1;
    UpdateControls();
    StopCapturing();
    m_goal = m_frames.GetCount();
    CaptureConversion how;
    how.displayMode = DisplayStretch;
    how.smooth = true;
    how.target = BlockOrWholeGrid();
    // Running out of memory is reported, but the dialog closes all the same.
    if (StoreCaptures(m_frames, how, theApp.m_pMainFrameLink).outOfMemory)
        MessageBox(GatherConvertMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
    // Closes with the Rejected result even after a conversion, so a caller cannot tell from the
    // result code whether frames were stored.
    reject();
}
