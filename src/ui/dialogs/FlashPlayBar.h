#pragma once
// The bar under the Flash movie: a slider over the movie's frames and a status
// line with the frame count, the estimated playing time, the frame on show and the
// file. Moving the slider goes to that frame and plays; a 100 ms timer follows the
// movie.
#include <QString>
#include <QTimer>
#include <QWidget>

class MoviePlayer;
class QSlider;

class CFlashPlayBar : public QWidget
{
    Q_OBJECT
public:
    CFlashPlayBar(MoviePlayer& player, QWidget* parent);

    void OnMovieOpened(const QString& path);
    void UpdateStatus();
    // The player's frame operations the bar uses.
    void PlayIfStopped();
    void PauseIfPlaying();
    // A slider move by page or by the thumb.
    void OnSliderAction(int action);
    void OnTimer();

    QSlider* Slider() const { return m_slider; }
    QWidget* StatusStatic() const { return m_status; }
    const QString& StatusLine() const { return m_statusLine; }
    const QString& FileLine() const { return m_fileLine; }
    const QString& DurationText() const { return m_durationText; }
    int LineHeight() const { return m_lineHeight; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();

    MoviePlayer& m_player;
    QString m_durationText;
    QString m_moviePath;
    QString m_statusLine;
    QString m_fileLine;
    QSlider* m_slider = nullptr;   // 4
    QWidget* m_status = nullptr;   // 0xFFFF, paints itself
    int m_lineHeight = 0;
    QTimer m_timer;
};
