#pragma once
// The screen-sampling dialog: copies the rectangle under the red marker window
// into a list of captured frames at a set speed, previews, browses, plays back and
// deletes them, opens and saves them as animation files (and saves AVI movies), and
// on OK turns every capture into a frame of the document, in the block or the
// whole grid.
#include "app/ColorRef.h"
#include "app/GridLimits.h"
#include "media/CapturedFrame.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "media/ScreenSource.h"
#include "media/X11HotKeys.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CGatherDlg : public QDialog
{
    Q_OBJECT
public:
    enum State : BYTE { StateIdle = 0, StateSampling = 1, StatePlaying = 2 };
    enum TimerId { SampleTimer = 1, PlayTimer = 2 };
    enum HotKeyId { HotKeySample = 0xA010, HotKeyStop = 0xA011 };
    static constexpr int kDefaultX = 250;
    static constexpr int kDefaultY = 120;
    static constexpr int kDefaultWidth = 150;
    static constexpr int kDefaultHeight = 100;
    // A capture is at most as large as a grid may be (app/GridLimits.h), so that it
    // can be saved and read again.

    // Without a source the dialog reads the program's screen.
    explicit CGatherDlg(std::unique_ptr<ScreenSource> source = nullptr, QWidget* parent = nullptr);
    ~CGatherDlg() override;

    void OnInitDialog();
    // Converts every capture into the document, saves the size settings, closes.
    void OnOK();

    void OnSample();
    void OnStop();
    void OnPlay();
    void OnDelete();
    void OnOpen();
    void OnSave();
    // Writes the captures as an AVI movie; false (nothing written) without captures
    // or on any failure.
    bool SaveAvi(const QString& path);
    void OnTimer(int id);
    void OnHotKey(int id);
    // The slider moved or was redrawn: its tip, and in the idle state the frame.
    void OnSliderBrowse();
    void OnVectorZoomClicked();
    void OnDisplayModeChanged();
    void OnXChanged();
    void OnYChanged();
    void OnWidthChanged();
    void OnHeightChanged();

    // Stops sampling or playback and frees every capture.
    void ClearFrames();
    // One capture of the rectangle, appended; false (and sampling halted) when it
    // cannot be taken.
    bool GrabScreen();

    // The value of the speed edit, below 2 counting as 1.
    int FramesPerSecond() const;
    // The timers' period for it: 1000 / frames per second, at least 10 ms.
    int TimerPeriod() const;
    bool IsTimerRunning(int id) const;
    // The hot keys are held on the X11 screen.
    bool HotKeysRegistered() const;
    CGatherWindowDlg* Marker() const { return m_marker.data(); }
    ScreenSource& Source() const { return *m_source; }

    QString m_sliderTip;
    QString m_deleteQuestion;
    QString m_sizeQuestion;
    BYTE m_displayMode = 2;
    BYTE m_vectorZoom = 1;
    BYTE m_state = StateIdle;
    QRect m_previewRect;
    // The frame on show, or null.
    QImage m_previewBitmap;
    CapturedFramePos m_playPos = nullptr;
    int m_current = 0;
    int m_target = 0;
    int m_x = kDefaultX;
    int m_y = kDefaultY;
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    int m_border = 0;
    CapturedFrameList m_frames;

    QGroupBox* m_startGroup = nullptr;     // 1010
    QGroupBox* m_sizeGroup = nullptr;      // 1011
    QGroupBox* m_paramGroup = nullptr;     // 1031
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLabel* m_widthLabel = nullptr;        // 1033
    QLabel* m_heightLabel = nullptr;       // 1034
    QLabel* m_fpsLabel = nullptr;          // 1087
    QLabel* m_countLabel = nullptr;        // 1088
    QLabel* m_deleteLabel = nullptr;       // 1032
    QLabel* m_displayLabel = nullptr;      // 1089
    QLineEdit* m_xEdit = nullptr;          // 1118
    QLineEdit* m_yEdit = nullptr;          // 1065
    QLineEdit* m_widthEdit = nullptr;      // 1004
    QLineEdit* m_heightEdit = nullptr;     // 1005
    QLineEdit* m_fpsEdit = nullptr;        // 1068
    QLineEdit* m_countEdit = nullptr;      // 1100
    QLineEdit* m_deleteCountEdit = nullptr;  // 1070
    QSlider* m_slider = nullptr;           // 1012
    QWidget* m_previewStatic = nullptr;    // 1119
    QPushButton* m_sampleButton = nullptr; // 1113
    QPushButton* m_playButton = nullptr;   // 1114
    QPushButton* m_stopButton = nullptr;   // 1115
    QPushButton* m_openButton = nullptr;   // 1116
    QPushButton* m_saveButton = nullptr;   // 1048
    QPushButton* m_deleteButton = nullptr; // 1122
    QCheckBox* m_vectorZoomCheck = nullptr;  // 1120
    QComboBox* m_displayModeCombo = nullptr; // 1121
    QPushButton* m_okButton = nullptr;     // 1

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void SetTexts();
    void UpdatePreviewRect();
    void ShowFrame(const CapturedFrame* frame);
    void SetSliderRange(int low, int high);
    void SetSliderPosition(int pos);
    void StopTimer(int id);
    // The size edits: the value typed, brought into the limits (written back when it
    // had to change); nothing for text that is not a positive number.
    bool ReadSizeEdit(QLineEdit* edit, int other, int& value);
    void ApplySize(int width, int height);
    // A size edit that reads no size of at least 1 gets the size in use back and the
    // size message; true when it was refused.
    bool RefuseBadSizeEdit(QLineEdit* edit, int current);

    std::unique_ptr<ScreenSource> m_source;
    std::unique_ptr<X11HotKeys> m_hotKeys;
    QPointer<CGatherWindowDlg> m_marker;
    QTimer m_sampleTimer;
    QTimer m_playTimer;
};

// The settings "m_wid" and "m_hei" of section "Gather" in Quorvel.ini, in the limits.
QSize ReadGatherSize();
void WriteGatherSize(int width, int height);
// A width and height brought into the capture limits.
QSize ClampCaptureSize(int width, int height);
