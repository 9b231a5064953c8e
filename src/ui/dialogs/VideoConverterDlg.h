#pragma once
// The video converter: plays a video file in its video area, samples the playing
// video at a set interval (pausing it, copying the picture, running it again),
// seeks with the slider, takes single snapshots as BMP files, covers the screen
// with the video, shows the decoder's information, and on OK turns every sample
// into a frame of the document, in the block or the whole grid.
#include "media/CapturedFrame.h"
#include "media/VideoGraph.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>

class CVideoWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CVideoConverterDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSampleTimerId = 100;
    static constexpr int kConvertDelayMs = 10;  // the first sample after Convert
    static constexpr int kPauseDelayMs = 40;    // the sample Pause starts

    // The clock paces the graphs the dialog opens; tests give one of their own.
    explicit CVideoConverterDlg(CVideoGraph::Clock clock = {}, QWidget* parent = nullptr);
    ~CVideoConverterDlg() override;

    void OnInitDialog();
    void OnOpen();
    // Opens the file without asking for it.
    bool OpenVideo(const QString& path);
    void OnConvert();
    void OnPause();
    void OnStopVideo();
    void OnFullScreen();
    void OnGrab();
    void OnProperties();
    // Converts every sample into the document; the dialog stays open.
    void OnOK();
    // The interval edit lost the focus: its value in 10..500 ms.
    void OnIntervalCheck();
    // The slider moved: seek to its thousandth of the duration.
    void OnHScroll();
    void OnTimer(int id);
    void OnGraphNotify();

    bool IsSampleTimerArmed() const { return m_sampleTimer.isActive(); }
    int SampleTimerInterval() const { return m_sampleTimer.interval(); }
    CVideoGraph* Graph() const { return m_pGraph.get(); }
    CVideoWidget* VideoWidget() const { return m_videoWidget; }

    int m_completed = 0;
    CapturedFrameList m_frames;  // the samples: DIB pixel rows as stored (bottom row first)
    QString m_widthText = QStringLiteral("00");
    QString m_fpsText = QStringLiteral("00");
    QString m_heightText = QStringLiteral("00");
    int m_interval = 10;
    QString m_videoPath;
    int m_timer = 0;  // kSampleTimerId while sampling is armed by Convert or Pause

    QWidget* m_videoArea = nullptr;        // 1000
    QPushButton* m_openButton = nullptr;   // 1001
    QPushButton* m_convertButton = nullptr;  // 1002
    QPushButton* m_pauseButton = nullptr;  // 1003
    QPushButton* m_stopButton = nullptr;   // 1004
    QPushButton* m_screenButton = nullptr; // 1005
    QSlider* m_slider = nullptr;           // 1006
    QPushButton* m_grabButton = nullptr;   // 1007
    QPushButton* m_testButton = nullptr;   // 1008
    QPushButton* m_okButton = nullptr;     // 1009
    QLabel* m_infoLabel = nullptr;         // 1010
    QLabel* m_widthLabel = nullptr;        // 1011
    QLabel* m_widthValue = nullptr;        // 1012
    QLabel* m_heightValue = nullptr;       // 1013
    QLabel* m_fpsValue = nullptr;          // 1014
    QLabel* m_heightLabel = nullptr;       // 1015
    QLabel* m_fpsLabel = nullptr;          // 1031
    QLabel* m_intervalLabel = nullptr;
    QLineEdit* m_intervalEdit = nullptr;   // 1064

    // Closing stops sampling and playback; the samples go with the dialog.
    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreateControls();
    void SetTexts();
    void ArmSampleTimer(int ms);
    void KillSampleTimer();
    void ShowInfo();
    void SetSlider(int position);
    void DestroyGraph();
    // One sample of the paused picture, appended; false when memory ran out.
    bool TakeSample();

    CVideoGraph::Clock m_clock;
    std::unique_ptr<CVideoGraph> m_pGraph;
    CVideoWidget* m_videoWidget = nullptr;
    QTimer m_sampleTimer;
};
