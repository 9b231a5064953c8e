#pragma once
// The Flash dialog: plays a Flash movie, captures every frame the movie shows
// while it plays, and on "ok" turns every capture into a frame of the document, in
// the block or the whole grid, then closes.
#include "media/CapturedFrame.h"
#include "media/MoviePlayer.h"

#include <QDialog>
#include <QRect>
#include <QString>

class CFlashPlayBar;
class CUpDownControl;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WebMoviePlayer;

class CFlashCaptureDlg : public QDialog
{
    Q_OBJECT
public:
    // The client size the layout is made for.
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 560;
    static constexpr int kDefaultFps = 16;

    explicit CFlashCaptureDlg(QWidget* parent = nullptr);
    ~CFlashCaptureDlg() override;

    void OnInitDialog();
    // Asks for a movie and opens it.
    void OnOpenMovie();
    // Opens the movie at path (the answer comes from the player).
    void OpenMovie(const QString& path);
    // "play": plays the movie and captures its frames.
    void OnOK();
    // "ok": stops, converts every capture into the document, closes.
    void OnDone();
    void OnDeltaPosWidth(int delta);
    void OnDeltaPosHeight(int delta);
    void OnSizeEdited();
    void UpdateControls();

    // The largest capture size: the separator's right edge and its bottom less 5.
    int LargestWidth() const { return m_barRect.right(); }
    int LargestHeight() const { return m_barRect.bottom() - 5; }
    bool IsCapturing() const { return m_capturing; }
    WebMoviePlayer& Player() const { return *m_player; }
    CFlashPlayBar* PlayBar() const { return m_playBar; }

    QString m_moviePath;
    int m_paused = 1;
    int m_movieOpen = 0;
    QRect m_clientRect;
    QRect m_barRect;
    CFlashPlayBar* m_playBar = nullptr;
    int m_counter = 0;
    int m_goal = 0;
    CapturedFrameList m_frames;
    int m_captureWidth = 0;
    int m_captureHeight = 0;

    QPushButton* m_playButton = nullptr;    // 1
    QPushButton* m_openButton = nullptr;    // 1116
    QPushButton* m_okButton = nullptr;      // 1048
    QFrame* m_separator = nullptr;          // 1043
    QGroupBox* m_paramGroup = nullptr;
    QLabel* m_fpsLabel = nullptr;
    QLabel* m_frameLabel = nullptr;
    QLineEdit* m_fpsEdit = nullptr;         // 1044
    QLineEdit* m_frameEdit = nullptr;       // 1045
    QGroupBox* m_pixelGroup = nullptr;
    QLineEdit* m_widthEdit = nullptr;       // 1064
    CUpDownControl* m_widthSpin = nullptr;  // 1076
    QLineEdit* m_heightEdit = nullptr;      // 1086
    CUpDownControl* m_heightSpin = nullptr; // 1026

private:
    void OnMovieOpened();
    void OnOpenFailed(MovieOpenError error);
    // One frame on show: captured while playing.
    void OnFrameShown(int frame);
    void StopCapturing();
    void StepSize(int& size, int largest, int delta);
    void ResizeMovie();
    void ShowSize();

    WebMoviePlayer* m_player = nullptr;
    bool m_capturing = false;
};
