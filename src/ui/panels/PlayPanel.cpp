#include "ui/panels/PlayPanel.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "document/PlaybackController.h"
#include "document/QuorvelDoc.h"
#include "ui/widgets/EditNumbers.h"
#include "ui/widgets/UpDownControl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Panel");
// The tip's format before any language file is read.
const QString kBuiltinSpeedTip = QString::fromUtf8("播放速度:%d帧每秒");
// The default of the looked-up tip format; it also names the one conversion that a
// format from a language file may use.
const QString kLookupSpeedTip = QStringLiteral("Play speed:%dfps");

constexpr int kMinSpeed = 10;
constexpr int kMaxSpeed = 80;
constexpr int kStartSpeed = 20;

// Dialog units of the strip's font, as the platform measures them: a quarter of
// the average character width across, an eighth of the character height down.
struct DialogUnits
{
    explicit DialogUnits(const QFont& font)
    {
        const QFontMetrics fm(font);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        avgWidth = std::max(1, (fm.horizontalAdvance(alphabet) / 26 + 1) / 2);
        height = std::max(1, fm.height());
    }
    int X(int dlu) const { return dlu * avgWidth / 4; }
    int Y(int dlu) const { return dlu * height / 8; }
    int avgWidth;
    int height;
};

}  // namespace

CPlayPanel::CPlayPanel(QWidget* parent) : CHostedPanel(parent)
{
    setFont(QFont(QStringLiteral("Arial"), 9));
    const DialogUnits du(font());

    m_spareButton = new QPushButton(this);
    m_spareButton->setAutoDefault(false);
    m_spareButton->setFlat(true);
    m_spareButton->setFocusPolicy(Qt::NoFocus);
    m_spareButton->setFixedSize(du.X(8), du.Y(12));

    m_speedLabel = new QLabel(QString::fromUtf8("播放速度:"), this);
    m_speedSlider = new QSlider(Qt::Horizontal, this);
    m_speedSlider->setTickPosition(QSlider::NoTicks);
    m_speedSlider->setFixedWidth(du.X(90));

    m_frameLabel = new QLabel(QString::fromUtf8("当前帧:"), this);
    m_frameEdit = new QLineEdit(this);
    m_frameEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_frameEdit));
    m_frameEdit->setAlignment(Qt::AlignCenter);
    m_frameEdit->setFixedSize(du.X(34), du.Y(12));
    m_frameEdit->installEventFilter(this);

    m_spin = new CUpDownControl(this);
    m_spin->setFixedSize(du.X(9), du.Y(12));

    m_frameSlider = new QSlider(Qt::Horizontal, this);
    m_frameSlider->setTickPosition(QSlider::NoTicks);
    m_frameSlider->setMinimumWidth(du.X(60));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(du.X(2), du.Y(1) / 2, du.X(2), du.Y(1) / 2);
    row->setSpacing(du.X(3));
    row->addWidget(m_spareButton);
    row->addWidget(m_speedLabel);
    row->addWidget(m_speedSlider);
    row->addSpacing(du.X(6));
    row->addWidget(m_frameLabel);
    row->addWidget(m_frameEdit);
    row->addSpacing(-row->spacing());  // the spin sits right against its edit
    row->addWidget(m_spin);
    row->addWidget(m_frameSlider, 1);

    // The strip is 414 x 15 dialog units; it may grow wider with its bar.
    setMinimumHeight(du.Y(15));
    resize(std::max(du.X(414), sizeHint().width()), std::max(du.Y(15), sizeHint().height()));

    connect(m_speedSlider, &QSlider::valueChanged, this, [this] { OnSpeedSliderChanged(); });
    connect(m_speedSlider, &QSlider::sliderMoved, this, [this] {
        // While dragging, the tip follows the speed.
        QToolTip::showText(m_speedSlider->mapToGlobal(QPoint(0, m_speedSlider->height())), SpeedTipText(),
                           m_speedSlider);
    });
    connect(m_frameSlider, &QSlider::valueChanged, this, [this] { OnFrameSliderChanged(); });
    connect(m_frameEdit, &QLineEdit::textChanged, this, [this] { OnChangeFrameEdit(); });
    connect(m_spin, &CUpDownControl::DeltaPos, this, [this](int delta) { OnDeltaPosSpin(delta); });

    OnInitDialog();
}

void CPlayPanel::OnInitDialog()
{
    m_speedTipFormat = kBuiltinSpeedTip;
    if (theApp.m_language != LangSimplifiedChinese)
        ReloadTexts();

    m_speedSlider->setRange(kMinSpeed, kMaxSpeed);
    m_speedSlider->setValue(kStartSpeed);
    theApp.m_playFps = kStartSpeed;

    SetFrameSliderRange(1, 1);
    m_frameSlider->setPageStep(1);

    UpdateSpeedTip();
}

void CPlayPanel::ReloadTexts()
{
    // Rule 1; in traditional Chinese the labels are the built-in texts converted.
    m_speedLabel->setText(LookupText(TextRule::ByLanguageConverted, kSection, QStringLiteral("PanelRate"),
                                     QString::fromUtf8("播放速度")));
    m_frameLabel->setText(LookupText(TextRule::ByLanguageConverted, kSection, QStringLiteral("PanelFrame"),
                                     QString::fromUtf8("当前帧")));
    // The tip's format is looked up in every language.
    m_speedTipFormat = LookupText(TextRule::ByLanguage, kSection, QStringLiteral("sPlayRate"), kLookupSpeedTip);
    UpdateSpeedTip();
}

QString CPlayPanel::SpeedTipText() const
{
    return SafeFormat(m_speedTipFormat, kLookupSpeedTip, {static_cast<long long>(theApp.m_playFps)});
}

void CPlayPanel::UpdateSpeedTip()
{
    m_speedSlider->setToolTip(SpeedTipText());
}

void CPlayPanel::OnSpeedSliderChanged()
{
    const int pos = m_speedSlider->value();
    theApp.m_playFps = static_cast<BYTE>(std::clamp(pos, 1, 255));
    UpdateSpeedTip();
    MainFrameLink* frame = theApp.m_pMainFrameLink;
    if (frame && frame->IsPlaying())
        frame->RestartPlayTimer(CPlaybackController::PeriodForSpeed(theApp.m_playFps));
}

void CPlayPanel::ListenTo(CQuorvelDoc& doc)
{
    connect(&doc, &CQuorvelDoc::framesChanged, this, &CPlayPanel::SetFrameCount, Qt::DirectConnection);
    connect(&doc, &CQuorvelDoc::currentFrameChanged, this, &CPlayPanel::ShowCurrentFrame, Qt::DirectConnection);
}

void CPlayPanel::SetFrameCount(int n, bool advance)
{
    m_syncState = SyncByProgram;
    // Without frames the slider still spans 1..1, so the number never bounces.
    SetFrameSliderRange(1, std::max(n, 1));
    m_frameCount = n;
    if (theApp.m_pDoc)
        theApp.m_pDoc->ShowTotalFrames();
    if (advance) {
        WriteEditNumber(static_cast<long long>(EditNumber()) + 1);
        return;
    }
    // A number the new range no longer holds shows the slider's end instead; the
    // document stays where it is.
    const int v = EditNumber();
    if (v < m_frameSlider->minimum() || v > m_frameSlider->maximum())
        WriteEditNumber(std::clamp(v, m_frameSlider->minimum(), m_frameSlider->maximum()));
    m_syncState = SyncIdle;
}

void CPlayPanel::ShowCurrentFrame(int index)
{
    m_syncState = SyncByProgram;
    WriteEditNumber(static_cast<long long>(index) + 1);
}

int CPlayPanel::GetCurrentFrameIndex()
{
    const int v = EditNumber();
    // Before the first frame count the strip still stands for one frame.
    const int count = std::max(m_frameCount, 1);
    if (v >= 1 && v <= count)
        return v - 1;
    const int clamped = v <= 0 ? 1 : count;
    WriteEditNumber(clamped);
    return clamped - 1;
}

void CPlayPanel::OnFrameSliderChanged()
{
    // Only a move by the user gets here: the program sets the slider silently.
    if (m_syncState != SyncIdle)
        return;
    m_syncState = SyncSliderMoved;
    WriteEditNumber(m_frameSlider->value());
}

void CPlayPanel::OnChangeFrameEdit()
{
    if (m_syncState == SyncIdle)
        m_syncState = SyncEditTyped;
    const int v = EditNumber();
    const int min = m_frameSlider->minimum();
    const int max = m_frameSlider->maximum();
    if (min > max) {
        m_syncState = SyncIdle;
        return;
    }
    if (v >= min && v <= max) {
        if (m_syncState != SyncSliderMoved)
            SetFrameSliderValue(v);
        if (m_syncState != SyncByProgram && theApp.m_pDoc)
            theApp.m_pDoc->GoToFrame(v - 1);
        m_syncState = SyncIdle;
        return;
    }
    // Out of range: the corrected number runs this handler again.
    WriteEditNumber(v < min ? min : max);
}

void CPlayPanel::OnDeltaPosSpin(int delta)
{
    const long long v = EditNumber();
    if (delta < 0)
        WriteEditNumber(v + 1);
    else if (delta > 0 && v >= 2)
        WriteEditNumber(v - 1);
}

bool CPlayPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The arrow keys in the frame edit step the number like the spin.
    if (watched == m_frameEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            OnDeltaPosSpin(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    // The strip does not steer the focus away on hover: typing a frame number works.
    return QWidget::eventFilter(watched, event);
}

void CPlayPanel::OnCancel()
{
    // Esc in the strip still ends full-screen playback, whose menu is hidden.
    if (theApp.m_pMainFrameLink && theApp.m_pMainFrameLink->IsPlaying())
        theApp.m_pMainFrameLink->StopPlayback();
}

int CPlayPanel::EditNumber() const
{
    return IntFrom(m_frameEdit).value_or(0);
}

void CPlayPanel::WriteEditNumber(long long v)
{
    {
        const QSignalBlocker block(m_frameEdit);
        m_frameEdit->setText(QString::number(v));
    }
    OnChangeFrameEdit();
}

void CPlayPanel::SetFrameSliderRange(int min, int max)
{
    const QSignalBlocker block(m_frameSlider);
    m_frameSlider->setRange(min, max);
}

void CPlayPanel::SetFrameSliderValue(int v)
{
    const QSignalBlocker block(m_frameSlider);
    m_frameSlider->setValue(v);
}
