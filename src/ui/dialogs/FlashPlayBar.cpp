/*
 * Shows where the movie stands and lets the user move it. Data flows both ways between slider and
 * player: OnSliderAction sends the user's position to the player, and OnTimer brings the player's
 * current frame back to the slider and the status text. OnMovieOpened must run for each newly
 * opened movie, since it sets the slider's range and the texts that the timer reuses. The painter
 * child reads the bar's two strings by reference, so changing one and calling update() on the
 * child is enough to show it.
 */
#include "ui/dialogs/FlashPlayBar.h"

#include "media/MoviePlayer.h"
#include "ui/dialogs/FlashTexts.h"

#include <QAbstractSlider>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// 9-point "宋体", with the system's fallback where it is missing.
QFont StatusFont()
{
    QFont f(QStringLiteral("SimSun"));
    f.setPointSize(9);
    return f;
}

// The status static: the status line on grey 190 at the left, the file line on
// grey 220 at x 380.
class StatusLinePainter : public QWidget
{
public:
    StatusLinePainter(const QString& status, const QString& file, QWidget* parent)
        : QWidget(parent), m_status(status), m_file(file)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(StatusFont());
        const QFontMetrics fm(p.font());
        auto draw = [&](int x, const QString& text, const QColor& back) {
            if (text.isEmpty())
                return;
            // The grey box is just as wide as its text. The file line is drawn second, so it
            // covers the tail of a status line that is wider than 380 pixels.
            const QRect box(x, 0, fm.horizontalAdvance(text), fm.height());
            p.fillRect(box, back);
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
        };
        draw(0, m_status, QColor(190, 190, 190));
        draw(380, m_file, QColor(220, 220, 220));
    }

private:
    // References to strings the bar owns, not copies: a temporary passed to the constructor would
    // be left dangling.
    const QString& m_status;
    const QString& m_file;
};

}  // namespace

CFlashPlayBar::CFlashPlayBar(MoviePlayer& player, QWidget* parent) : QWidget(parent), m_player(player)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    const QFontMetrics fm(StatusFont());
    m_lineHeight = fm.height() + fm.leading();
    m_status = new StatusLinePainter(m_statusLine, m_fileLine, this);
    // Only the user's moves seek; the timer sets the position without seeking.
    connect(m_slider, &QAbstractSlider::actionTriggered, this, &CFlashPlayBar::OnSliderAction);
    connect(&m_timer, &QTimer::timeout, this, &CFlashPlayBar::OnTimer);
    m_timer.start(100);
    // Needs both children and m_lineHeight, so it comes last.
    PlaceChildren();
}

void CFlashPlayBar::PlaceChildren()
{
    const int w = width();
    const int h = height();
    // For a bar 640 wide and 40 high, h / 4 is 10: the slider gets 630 by 20 and the status starts
    // at y 20. The lower limit of 1 keeps sizes positive while the bar is very small.
    m_slider->setGeometry(10, 0, std::max(w - 10, 1), std::max((h / 4) * 2, 1));
    m_status->setGeometry(10, (h / 4) * 2, std::max(w - 10, 1), m_lineHeight + (h / 4) * 3);
}

void CFlashPlayBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceChildren();
}

void CFlashPlayBar::OnMovieOpened(const QString& path)
{
    m_moviePath = path;
    m_slider->setRange(0, m_player.TotalFrames());
    m_slider->setEnabled(m_player.CanStepFrames());
    // Depends only on the frame count, so it is worked out once per movie and reused at each timer
    // tick.
    m_durationText = FlashDurationText(m_player.TotalFrames());
    if (!m_player.CanStepFrames()) {
        m_statusLine = FlashNoFramesText();
        m_fileLine = FlashFileLine(m_moviePath);
        m_status->update();
    }
}

void CFlashPlayBar::UpdateStatus()
{
    const int current = m_player.CurrentFrame();
    if (current <= 0)
        return;
    // The player's position is shown less one: current frame 1 appears as 0. Positions of 0 or
    // below leave the previous text standing.
    m_statusLine = FlashStatusLine(m_player.TotalFrames(), m_durationText, current - 1);
    m_fileLine = FlashFileLine(m_moviePath);
    m_status->update();
}

void CFlashPlayBar::PlayIfStopped()
{
    if (!m_player.IsPlaying())
        m_player.Play();
}

void CFlashPlayBar::PauseIfPlaying()
{
    if (m_player.IsPlaying())
        m_player.Back();
}

void CFlashPlayBar::OnSliderAction(int action)
{
    // Page steps and thumb moves seek; single steps by the arrow keys and jumps by Home or End do
    // not.
    if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub &&
        action != QAbstractSlider::SliderMove)
        return;
    if (!m_player.IsOpen() || !m_player.CanStepFrames())
        return;
    // sliderPosition() is already the new place when actionTriggered fires, while value() still
    // holds the old one.
    m_player.GotoFrame(m_slider->sliderPosition());
    m_player.Play();
}

void CFlashPlayBar::OnTimer()
{
    if (!m_player.IsOpen())
        return;
    // While the user holds the thumb, the timer leaves it alone so that it does not jump back
    // under the mouse; the status text is still refreshed.
    if (m_player.CanStepFrames() && !m_slider->isSliderDown()) {
        const QSignalBlocker block(m_slider);
        m_slider->setValue(m_player.CurrentFrame());
    }
    UpdateStatus();
}
