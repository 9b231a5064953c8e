/*
 * Captures a rectangle of the screen at a timed rate into a list of frames, which can be browsed,
 * played back, thinned out and, on OK, converted through StoreCaptures. Four edits set the
 * rectangle, and a marker window is placed to match. m_state tells sampling, playing and idle
 * apart: one timer adds frames, the other steps through them, and OnStop returns to idle from
 * either. Pictures reach the screen through m_previewBitmap, which paintEvent draws. OnInitDialog
 * must follow construction, as it finds or makes the marker and sets the region, texts and hot
 * keys.
 */
#include "ui/dialogs/GatherDlg.h"

#include "app/IniFile.h"
#include "app/MemoryCheck.h"
#include "app/PanelLinks.h"
#include "app/QuorvelApp.h"
#include "app/SafeFormat.h"
#include "document/BlockRegion.h"
#include "document/QuorvelDoc.h"
#include "media/CaptureConversion.h"
#include "media/FrameFitting.h"
#include "ui/dialogs/GatherTexts.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "ui/widgets/EditNumbers.h"
#include "media/ScreenSource.h"
#include "media/X11HotKeys.h"
#include "app/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace {

const QColor kBackground(236, 233, 216);
constexpr int kDefaultFps = 20;
constexpr int kDefaultCount = 100;
constexpr int kDefaultDeleteCount = 1;
// The shortest timer period the window system gives.
constexpr int kMinTimerPeriod = 10;

// Wide enough for six digits plus some room for the frame. Only the width is fixed, so longer or
// non-numeric text can still be typed, and the readers use 0 where IntFrom gives no value.
QLineEdit* NumberEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    const int w = e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    e->setFixedWidth(w);
    return e;
}

}  // namespace

// The width is limited first and has priority; the height then gets what the cell limit leaves. If
// that limit were 1,000,000 cells, a width of 2000 would allow at most 500 rows. The comparison is
// made in 64 bits.
QSize ClampCaptureSize(int width, int height)
{
    const int w = std::clamp(width, 1, kMaxGridSide);
    const int h = std::clamp(height, 1, kMaxGridSide);
    return QSize(w, int(std::min<qint64>(h, qint64(kMaxGridCells) / w)));
}

// The settings file can hold any numbers, so they pass the size limits before a marker or an image
// is made from them.
QSize ReadGatherSize()
{
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection(QStringLiteral("Gather"));
    return ClampCaptureSize(ini.GetInt(QStringLiteral("m_wid"), CGatherDlg::kDefaultWidth),
                            ini.GetInt(QStringLiteral("m_hei"), CGatherDlg::kDefaultHeight));
}

void WriteGatherSize(int width, int height)
{
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection(QStringLiteral("Gather"));
    ini.WriteInt(QStringLiteral("m_wid"), width);
    ini.WriteInt(QStringLiteral("m_hei"), height);
}

// A caller may hand in its own source. A null one is replaced by MakeScreenSource(), as the
// handlers use m_source without testing it.
CGatherDlg::CGatherDlg(std::unique_ptr<ScreenSource> source, QWidget* parent)
    : QDialog(parent), m_source(source ? std::move(source) : MakeScreenSource()),
      m_hotKeys(std::make_unique<X11HotKeys>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    CreateControls();
    m_sampleTimer.setObjectName(QStringLiteral("sampleTimer"));
    m_playTimer.setObjectName(QStringLiteral("playTimer"));
    connect(&m_sampleTimer, &QTimer::timeout, this, [this] { OnTimer(SampleTimer); });
    connect(&m_playTimer, &QTimer::timeout, this, [this] { OnTimer(PlayTimer); });
    connect(m_hotKeys.get(), &X11HotKeys::activated, this, &CGatherDlg::OnHotKey);
}

CGatherDlg::~CGatherDlg()
{
    // Timers and hot keys go first, so that neither calls into the dialog while its frames and
    // marker are taken down.
    m_sampleTimer.stop();
    m_playTimer.stop();
    m_hotKeys->UnregisterAll();
    m_frames.DeleteAll();
    // The marker goes with the dialog that made it; nothing may report to a dialog
    // being destroyed.
    if (m_marker) {
        // Another dialog may have taken the marker over in its own OnInitDialog; the link is then
        // that dialog's and stays.
        if (m_marker->m_owner == this)
            m_marker->m_owner = nullptr;
        // Only a marker that is this dialog's child is deleted. Qt would delete the children
        // itself, but only after the members of this class are gone.
        if (m_marker->parent() == this)
            delete m_marker.data();
    }
}

void CGatherDlg::CreateControls()
{
    m_startGroup = new QGroupBox(this);
    m_sizeGroup = new QGroupBox(this);
    m_paramGroup = new QGroupBox(this);
    m_xLabel = new QLabel(QStringLiteral("X:"), this);
    m_yLabel = new QLabel(QStringLiteral("Y:"), this);
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_fpsLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    m_deleteLabel = new QLabel(this);
    m_displayLabel = new QLabel(this);
    m_xEdit = NumberEdit(this);
    m_yEdit = NumberEdit(this);
    m_widthEdit = NumberEdit(this);
    m_heightEdit = NumberEdit(this);
    m_fpsEdit = NumberEdit(this);
    m_countEdit = NumberEdit(this);
    m_deleteCountEdit = NumberEdit(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    // A placeholder that the layout sizes: UpdatePreviewRect takes its geometry, and the dialog's
    // own paintEvent draws the picture there. It takes no input itself.
    m_previewStatic = new QWidget(this);
    m_previewStatic->setEnabled(false);
    m_previewStatic->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_previewStatic->setMinimumSize(320, 240);
    m_previewStatic->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_sampleButton = new QPushButton(this);
    m_playButton = new QPushButton(this);
    m_stopButton = new QPushButton(this);
    m_openButton = new QPushButton(this);
    m_saveButton = new QPushButton(this);
    m_deleteButton = new QPushButton(this);
    m_vectorZoomCheck = new QCheckBox(this);
    m_displayModeCombo = new QComboBox(this);
    m_okButton = new QPushButton(this);
    m_okButton->setDefault(true);
    // Push buttons in a QDialog are auto-default, so one with the focus would take the Enter key.
    // Turning this off here and on again for OK alone keeps Enter with OK.
    for (QPushButton* b : {m_sampleButton, m_playButton, m_stopButton, m_openButton, m_saveButton, m_deleteButton,
                           m_okButton})
        b->setAutoDefault(false);
    m_okButton->setAutoDefault(true);

    auto* start = new QHBoxLayout(m_startGroup);
    start->addWidget(m_xLabel);
    start->addWidget(m_xEdit);
    start->addSpacing(6);
    start->addWidget(m_yLabel);
    start->addWidget(m_yEdit);
    auto* size = new QHBoxLayout(m_sizeGroup);
    size->addWidget(m_widthLabel);
    size->addWidget(m_widthEdit);
    size->addSpacing(6);
    size->addWidget(m_heightLabel);
    size->addWidget(m_heightEdit);
    auto* params = new QHBoxLayout(m_paramGroup);
    params->addWidget(m_fpsLabel);
    params->addWidget(m_fpsEdit);
    params->addSpacing(6);
    params->addWidget(m_countLabel);
    params->addWidget(m_countEdit);

    auto* top = new QHBoxLayout;
    top->addWidget(m_startGroup);
    top->addWidget(m_sizeGroup);
    top->addWidget(m_paramGroup);
    top->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(m_previewStatic, 1);
    left->addWidget(m_slider);

    auto* transport = new QGridLayout;
    transport->addWidget(m_sampleButton, 0, 0);
    transport->addWidget(m_playButton, 0, 1);
    transport->addWidget(m_stopButton, 0, 2);
    transport->addWidget(m_openButton, 1, 0);
    transport->addWidget(m_saveButton, 1, 1);
    transport->addWidget(m_deleteButton, 1, 2);

    auto* deleteRow = new QHBoxLayout;
    deleteRow->addWidget(m_deleteCountEdit);
    deleteRow->addStretch(1);
    auto* displayRow = new QHBoxLayout;
    displayRow->addWidget(m_displayLabel);
    displayRow->addWidget(m_displayModeCombo, 1);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_okButton);

    auto* right = new QVBoxLayout;
    right->addLayout(transport);
    right->addSpacing(8);
    right->addWidget(m_deleteLabel);
    right->addLayout(deleteRow);
    right->addSpacing(8);
    right->addWidget(m_vectorZoomCheck);
    right->addLayout(displayRow);
    right->addStretch(1);
    right->addLayout(okRow);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addSpacing(6);
    middle->addLayout(right);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    connect(m_sampleButton, &QPushButton::clicked, this, &CGatherDlg::OnSample);
    connect(m_playButton, &QPushButton::clicked, this, &CGatherDlg::OnPlay);
    connect(m_stopButton, &QPushButton::clicked, this, &CGatherDlg::OnStop);
    connect(m_openButton, &QPushButton::clicked, this, &CGatherDlg::OnOpen);
    connect(m_saveButton, &QPushButton::clicked, this, &CGatherDlg::OnSave);
    connect(m_deleteButton, &QPushButton::clicked, this, &CGatherDlg::OnDelete);
    connect(m_okButton, &QPushButton::clicked, this, &CGatherDlg::OnOK);
    connect(m_vectorZoomCheck, &QCheckBox::clicked, this, &CGatherDlg::OnVectorZoomClicked);
    connect(m_displayModeCombo, &QComboBox::currentIndexChanged, this, &CGatherDlg::OnDisplayModeChanged);
    connect(m_xEdit, &QLineEdit::textChanged, this, &CGatherDlg::OnXChanged);
    connect(m_yEdit, &QLineEdit::textChanged, this, &CGatherDlg::OnYChanged);
    connect(m_widthEdit, &QLineEdit::textChanged, this, &CGatherDlg::OnWidthChanged);
    connect(m_heightEdit, &QLineEdit::textChanged, this, &CGatherDlg::OnHeightChanged);
    // While typing, textChanged lets an empty edit or a 0 pass. This signal comes on Enter or loss
    // of focus, when such an edit is refused.
    connect(m_widthEdit, &QLineEdit::editingFinished, this, [this] { RefuseBadSizeEdit(m_widthEdit, m_width); });
    connect(m_heightEdit, &QLineEdit::editingFinished, this, [this] { RefuseBadSizeEdit(m_heightEdit, m_height); });
    connect(m_slider, &QSlider::valueChanged, this, &CGatherDlg::OnSliderBrowse);
}

void CGatherDlg::SetTexts()
{
    const GatherTexts t = CurrentGatherTexts();
    setWindowTitle(t.caption);
    m_startGroup->setTitle(t.startGroup);
    m_sizeGroup->setTitle(t.sizeGroup);
    m_paramGroup->setTitle(t.paramGroup);
    m_deleteLabel->setText(t.deleteLabel);
    m_widthLabel->setText(t.widthLabel);
    m_heightLabel->setText(t.heightLabel);
    m_fpsLabel->setText(t.fpsLabel);
    m_countLabel->setText(t.countLabel);
    m_displayLabel->setText(t.displayLabel);
    m_vectorZoomCheck->setText(t.vectorZoom);
    m_deleteButton->setText(t.deleteButton);
    m_sampleButton->setText(t.sampleButton);
    m_playButton->setText(t.playButton);
    m_stopButton->setText(t.stopButton);
    m_openButton->setText(t.openButton);
    m_saveButton->setText(t.saveButton);
    m_okButton->setText(t.okButton);
    // Clearing and refilling the list changes its index, which would reach OnDisplayModeChanged
    // and set m_displayMode to 0. With the signals blocked the mode is kept, but the list ends at
    // its first entry, so the caller must select the mode again, as OnInitDialog does.
    const QSignalBlocker block(m_displayModeCombo);
    m_displayModeCombo->clear();
    m_displayModeCombo->addItems({t.displayCentre, t.displayZoom, t.displayStretch});
    m_deleteQuestion = t.deleteQuestion;
    m_sliderTip = t.sliderTip;
    m_sizeQuestion = t.sizeQuestion;
}

void CGatherDlg::OnInitDialog()
{
    // The marker window, once, reporting to this dialog.
    if (!CGatherWindowDlg::Instance())
        m_marker = new CGatherWindowDlg(this);
    else
        m_marker = CGatherWindowDlg::Instance();
    // With a marker that already existed, this takes it over from the dialog it reported to
    // before.
    m_marker->m_owner = this;
    m_border = m_marker->Border();
    m_x = kDefaultX;
    m_y = kDefaultY;
    const QSize size = ReadGatherSize();
    m_width = size.width();
    m_height = size.height();
    m_marker->PlaceClient(m_x, m_y, m_width, m_height);
    m_marker->show();

    // The members are set before the edits, so the textChanged handlers started here normally find
    // their value unchanged and don't place the marker again.
    m_xEdit->setText(QString::number(m_x));
    m_yEdit->setText(QString::number(m_y));
    m_widthEdit->setText(QString::number(m_width));
    m_heightEdit->setText(QString::number(m_height));
    m_fpsEdit->setText(QString::number(kDefaultFps));
    m_countEdit->setText(QString::number(kDefaultCount));
    m_deleteCountEdit->setText(QString::number(kDefaultDeleteCount));
    SetSliderRange(0, 0);
    m_slider->setPageStep(1);

    UpdatePreviewRect();
    SetTexts();

    // setChecked doesn't emit clicked, so OnVectorZoomClicked isn't called and the member is set
    // by hand.
    m_vectorZoomCheck->setChecked(true);
    m_vectorZoom = 1;
    {
        const QSignalBlocker block(m_displayModeCombo);
        m_displayModeCombo->setCurrentIndex(DisplayStretch);
    }
    m_displayMode = DisplayStretch;

    // The slider range was set before SetTexts had loaded m_sliderTip, so the tip is formatted
    // again with the real text.
    m_slider->setToolTip(FormatBuiltin(m_sliderTip, {0LL, 0LL}));
    m_sampleButton->setToolTip(QStringLiteral("Ctrl+Alt+F5"));
    m_stopButton->setToolTip(QStringLiteral("Ctrl+Alt+F7"));

    // Where the X server keeps these keys (console switching), the buttons remain.
    m_hotKeys->Register(HotKeySample, X11HotKeys::KeyF5);
    m_hotKeys->Register(HotKeyStop, X11HotKeys::KeyF7);
    m_previewBitmap = QImage(m_width, m_height, QImage::Format_RGB32);
    m_previewBitmap.fill(Qt::black);
    update(m_previewRect);
}

bool CGatherDlg::HotKeysRegistered() const
{
    return m_hotKeys->IsRegistered(HotKeySample) && m_hotKeys->IsRegistered(HotKeyStop);
}

// Empty or non-numeric text, negative numbers, 0 and 1 all give 1, so TimerPeriod can divide by
// the result.
int CGatherDlg::FramesPerSecond() const
{
    const int fps = IntFrom(m_fpsEdit).value_or(0);
    return fps < 2 ? 1 : fps;
}

// Whole milliseconds, rounded down: 20 frames per second give 50 and 30 give 33. 200 would give 5
// and is raised to 10, so rates above 100 run no faster than 100.
int CGatherDlg::TimerPeriod() const
{
    return std::max(1000 / FramesPerSecond(), kMinTimerPeriod);
}

bool CGatherDlg::IsTimerRunning(int id) const
{
    return id == SampleTimer ? m_sampleTimer.isActive() : id == PlayTimer ? m_playTimer.isActive() : false;
}

void CGatherDlg::StopTimer(int id)
{
    if (id == SampleTimer)
        m_sampleTimer.stop();
    else if (id == PlayTimer)
        m_playTimer.stop();
}

// Where high is below low, Qt makes low the only legal value: (1, 0), used for an empty list,
// fixes the slider at 1. A position outside the new range is moved into it.
void CGatherDlg::SetSliderRange(int low, int high)
{
    m_slider->setRange(low, high);
    // A redrawn slider browses, as a changed one does.
    OnSliderBrowse();
}

// setValue emits valueChanged only for a new value, so an unchanged position has to browse by
// itself to refresh the tip and picture.
void CGatherDlg::SetSliderPosition(int pos)
{
    if (m_slider->value() == pos)
        OnSliderBrowse();
    else
        m_slider->setValue(pos);
}

// The placeholder is a direct child, so its geometry is already in the dialog's coordinates. One
// pixel is left free on each side.
void CGatherDlg::UpdatePreviewRect()
{
    m_previewRect = m_previewStatic->geometry().adjusted(1, 1, -1, -1);
}

// A null frame clears the preview.
void CGatherDlg::ShowFrame(const CapturedFrame* frame)
{
    m_previewBitmap = frame ? frame->ToImage() : QImage();
    update(m_previewRect);
}

// --- Region edits ---

void CGatherDlg::OnXChanged()
{
    const int value = IntFrom(m_xEdit).value_or(0);
    // On a screen 1920 wide, 1919 is taken and 1920 goes back to 0. Setting the text calls this
    // handler again, and that inner call moves the marker. The test for 0 ends this even if the
    // screen size is reported as 0.
    if (value >= m_source->ScreenSize().width() && value != 0) {
        m_xEdit->setText(QStringLiteral("0"));
        return;
    }
    if (m_marker && value != m_x) {
        m_x = value;
        m_marker->PlaceClient(m_x, m_y, m_width, m_height);
    }
}

void CGatherDlg::OnYChanged()
{
    const int value = IntFrom(m_yEdit).value_or(0);
    if (value >= m_source->ScreenSize().height() && value != 0) {
        m_yEdit->setText(QStringLiteral("0"));
        return;
    }
    if (m_marker && value != m_y) {
        m_y = value;
        m_marker->PlaceClient(m_x, m_y, m_width, m_height);
    }
}

// Returns true only when the typed number can be used as it is. The limit depends on the other
// side, because both together must stay within the cell limit. A number too large is replaced by
// the limit, and the textChanged this causes applies it in an inner call; returning false keeps
// the outer call from applying anything.
bool CGatherDlg::ReadSizeEdit(QLineEdit* edit, int other, int& value)
{
    const int typed = IntFrom(edit).value_or(0);
    // While a number is being typed, an empty edit or a 0 changes nothing.
    if (typed < 1)
        return false;
    const int limit = int(std::min<qint64>(kMaxGridSide, kMaxGridCells / std::max(other, 1)));
    if (typed > limit) {
        edit->setText(QString::number(limit));
        return false;
    }
    value = typed;
    return true;
}

// Restoring the text first also matters because the message takes the focus and can cause another
// editingFinished: that call finds a valid number and shows no second message. True means the edit
// was refused and the caller should not go on.
bool CGatherDlg::RefuseBadSizeEdit(QLineEdit* edit, int current)
{
    if (IntFrom(edit).value_or(0) >= 1)
        return false;
    // The edit shows the size in use again before the message takes the focus.
    edit->setText(QString::number(current));
    MessageBox(GatherSizeErrorText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
    edit->setFocus();
    return true;
}

// The frames held were captured at the size in use, so a new size is taken only once the list is
// empty. The marker is null until OnInitDialog, and edits changed before that have no effect.
void CGatherDlg::ApplySize(int width, int height)
{
    if (!m_marker || (width == m_width && height == m_height))
        return;
    if (!m_frames.IsEmpty()) {
        // No keeps the old size; the edit keeps what was typed.
        if (MessageBox(m_sizeQuestion, QString(), PromptButtons::YesNo, PromptIcon::Question, this) !=
            PromptAnswer::Yes)
            return;
        ClearFrames();
    }
    m_width = width;
    m_height = height;
    m_marker->PlaceClient(m_x, m_y, m_width, m_height);
}

void CGatherDlg::OnWidthChanged()
{
    int value = 0;
    if (ReadSizeEdit(m_widthEdit, m_height, value))
        ApplySize(value, m_height);
}

void CGatherDlg::OnHeightChanged()
{
    int value = 0;
    if (ReadSizeEdit(m_heightEdit, m_width, value))
        ApplySize(m_width, value);
}

// --- Sampling ---

void CGatherDlg::OnSample()
{
    // A size edit left at 0 or without a number is not sampled with the old size.
    if (RefuseBadSizeEdit(m_widthEdit, m_width) || RefuseBadSizeEdit(m_heightEdit, m_height))
        return;
    if (!m_source->CanRead()) {
        MessageBox(GatherScreenUnavailableText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return;
    }
    // Set before the slider is touched, so that its changes only update the tip and don't put an
    // older frame in the preview.
    m_state = StateSampling;
    m_playButton->setEnabled(false);
    m_current = m_frames.GetCount();
    // New frames are added behind those already held: with 30 frames and a count of 100, sampling
    // runs from 30 to 130. A count of 0 or less makes the first timer tick stop it. The sum is
    // formed in 64 bits so that a huge count can't overflow.
    m_target = int(std::clamp<qint64>(qint64(m_current) + IntFrom(m_countEdit).value_or(0), INT_MIN, INT_MAX));
    m_slider->setRange(1, m_target);
    SetSliderPosition(m_current);
    // OnStop switches this mode off again.
    if (m_marker)
        m_marker->SetTransparentMode(true);
    m_previewBitmap = QImage(m_width, m_height, QImage::Format_RGB32);
    m_previewBitmap.fill(Qt::black);
    update(m_previewRect);
    m_sampleTimer.start(TimerPeriod());
}

// Adds one frame to the list, or returns false with the list unchanged. Each failure stops the
// timer before its message, because the message box runs an event loop in which further ticks
// would try to grab again.
bool CGatherDlg::GrabScreen()
{
    // Memory runs out long before the program would be ended for it.
    if (!HaveMemoryFor(CaptureBytes(m_width, m_height))) {
        StopTimer(SampleTimer);
        MessageBox(GatherMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return false;
    }
    const QImage screen = m_source->Grab(QRect(m_x, m_y, m_width, m_height));
    if (screen.isNull()) {
        StopTimer(SampleTimer);
        MessageBox(GatherVideoMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return false;
    }
    std::unique_ptr<CapturedFrame> frame;
    // The earlier memory check is only an estimate made before the grab, so the allocation can
    // still fail. The exception must be caught here, as Qt doesn't support exceptions leaving an
    // event handler.
    try {
        // Exactly the rectangle's size, whatever the source gave.
        frame = CaptureFromImage(screen.size() == QSize(m_width, m_height) ? screen
                                                                           : screen.copy(0, 0, m_width, m_height));
    } catch (const std::bad_alloc&) {
        StopTimer(SampleTimer);
        MessageBox(GatherMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
        return false;
    }
    m_frames.AddTail(std::move(frame));
    return true;
}

// Ends sampling or playback; when idle, it only enables the sample button and browses again. The
// state turns idle before the slider is refreshed, since OnSliderBrowse shows a frame only when
// idle.
void CGatherDlg::OnStop()
{
    if (m_state == StateSampling) {
        StopTimer(SampleTimer);
        // The dialog may have been minimised during sampling and stopped by its hot key or by
        // reaching the target.
        if (isMinimized())
            showNormal();
        m_playButton->setEnabled(true);
        if (m_marker)
            m_marker->SetTransparentMode(false);
        // Sampling may end early: stopped after 42 of 100 frames, the slider then runs from 1 to
        // 42.
        m_target = m_frames.GetCount();
        m_state = StateIdle;
        SetSliderRange(1, m_target);
    } else {
        StopTimer(PlayTimer);
        m_sampleButton->setEnabled(true);
        m_state = StateIdle;
        OnSliderBrowse();
    }
}

// Playback starts at the first frame, wherever the slider stands. The position walks the list,
// while m_current counts along from 1 for the slider.
void CGatherDlg::OnPlay()
{
    m_state = StatePlaying;
    m_sampleButton->setEnabled(false);
    m_playPos = m_frames.GetHeadPosition();
    m_current = 1;
    m_playTimer.start(TimerPeriod());
}

void CGatherDlg::OnTimer(int id)
{
    if (id == SampleTimer) {
        // The target is tested before the grab, so sampling ends one tick after the last frame.
        // From an empty list with a count of 2, ticks one and two grab and tick three stops.
        if (m_current >= m_target) {
            OnStop();
            return;
        }
        ++m_current;
        if (GrabScreen())
            SetSliderPosition(m_current);
    } else if (id == PlayTimer) {
        // The position becomes null after the last frame, and the stop comes on the next tick, so
        // that frame is shown for a full period too.
        if (!m_playPos) {
            OnStop();
            return;
        }
        ShowFrame(CapturedFrameList::At(m_playPos));
        m_playPos = CapturedFrameList::Next(m_playPos);
        SetSliderPosition(m_current);
        ++m_current;
    }
}

void CGatherDlg::OnHotKey(int id)
{
    if (id == HotKeySample)
        OnSample();
    else if (id == HotKeyStop)
        OnStop();
}

void CGatherDlg::OnSliderBrowse()
{
    const int p = m_slider->value();
    m_slider->setToolTip(FormatBuiltin(m_sliderTip, {qint64(p), qint64(m_frames.GetCount())}));
    // While sampling or playing only the tip changes. Going on would overwrite m_playPos, which
    // playback uses to find its next frame.
    if (m_state != StateIdle)
        return;
    // The slider counts from 1, the list from 0. If no frame is found, the preview keeps its
    // picture.
    m_playPos = m_frames.FindIndex(p - 1);
    if (m_playPos)
        ShowFrame(CapturedFrameList::At(m_playPos));
}

// Deletes from the slider's frame on, as many as asked for or as there are. With 10 frames, the
// slider at 8 and a count of 5, frames 8 to 10 go and 7 remain. A count of 0 or less deletes
// nothing.
void CGatherDlg::OnDelete()
{
    const int p = m_slider->value();
    const int n = IntFrom(m_deleteCountEdit).value_or(0);
    const QString question = FormatBuiltin(m_deleteQuestion, {qint64(p), qint64(n)});
    if (MessageBox(question, QString(), PromptButtons::YesNo, PromptIcon::Question, this) != PromptAnswer::Yes)
        return;
    CapturedFramePos pos = m_frames.FindIndex(p - 1);
    for (int i = 0; pos && i < n; ++i) {
        // Taken before the removal, as a removed position can't be used to reach the next frame.
        CapturedFramePos next = CapturedFrameList::Next(pos);
        m_frames.RemoveAt(pos);
        pos = next;
    }
    // The frame after the deleted ones is shown, or the last one if the deletion reached the end.
    // This also keeps m_playPos from pointing at a removed frame.
    m_playPos = pos ? pos : m_frames.GetTailPosition();
    ShowFrame(CapturedFrameList::At(m_playPos));
    SetSliderRange(1, m_frames.GetCount());
}

// Sampling or playback ends first, so no tick uses the list while it is emptied and the state is
// idle afterwards. The position is dropped before the frames it points into.
void CGatherDlg::ClearFrames()
{
    if (m_state != StateIdle)
        OnStop();
    m_previewBitmap = QImage();
    m_playPos = nullptr;
    m_frames.DeleteAll();
    SetSliderRange(1, 0);
    update(m_previewRect);
}

void CGatherDlg::OnVectorZoomClicked()
{
    m_vectorZoom = m_vectorZoomCheck->isChecked() ? 1 : 0;
    update(m_previewRect);
}

void CGatherDlg::OnDisplayModeChanged()
{
    // An empty list has index -1, which counts as mode 0.
    m_displayMode = BYTE(std::max(m_displayModeCombo->currentIndex(), 0));
    update(m_previewRect);
}

// --- Painting ---

void CGatherDlg::paintEvent(QPaintEvent*)
{
    // The background is filled first, so nothing of an earlier picture remains around a smaller
    // one. Qt clips the drawing to the area passed to update().
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    PaintFitted(p, m_previewRect, m_previewBitmap, m_displayMode, m_vectorZoom != 0);
}

void CGatherDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The layout moves the placeholder when the dialog is resized, so the rectangle is read again.
    UpdatePreviewRect();
}

void CGatherDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdatePreviewRect();
}

// --- Conversion ---

void CGatherDlg::OnOK()
{
    // The timers stop before the conversion, so that no tick changes the list while a message box
    // is open.
    StopTimer(SampleTimer);
    StopTimer(PlayTimer);
    CaptureConversion how;
    how.displayMode = m_displayMode;
    how.smooth = m_vectorZoom != 0;
    how.target = BlockOrWholeGrid();
    // Running out of memory is reported but doesn't keep the dialog open: the size is still saved
    // and the dialog accepted.
    if (StoreCaptures(m_frames, how, theApp.m_pMainFrameLink).outOfMemory)
        MessageBox(GatherConvertMemoryText(), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
    // The size in use is saved, not the text of the edits, which can differ after a refused size
    // change.
    WriteGatherSize(m_width, m_height);
    accept();
}
