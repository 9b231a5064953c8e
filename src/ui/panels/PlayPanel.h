#pragma once
// The play strip docked at the top of the main window: the play speed (10 to 80
// frames per second) and the current frame (number edit, spin and slider). Moving
// the frame controls makes another frame of the document current; the document's
// framesChanged and currentFrameChanged signals keep the strip up to date.
#include "app/ColorRef.h"
#include "app/PanelLinks.h"
#include "ui/panels/HostedPanel.h"

#include <QString>

class CQuorvelDoc;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class CUpDownControl;

class CPlayPanel : public CHostedPanel, public PlayPanelLink
{
    Q_OBJECT
public:
    // Guard of the edit / slider / document round trip.
    enum SyncState : BYTE {
        SyncIdle = 0,        // nothing under way
        SyncByProgram = 1,   // the program set the number: the document must not move
        SyncEditTyped = 2,   // the edit was typed in (or stepped)
        SyncSliderMoved = 3, // the frame slider was moved
    };

    // Builds the controls and runs OnInitDialog.
    explicit CPlayPanel(QWidget* parent = nullptr);

    void OnInitDialog();
    void OnCancel() override;
    // Texts of the two labels and the speed tip's format in the current language.
    void ReloadTexts();

    // Follows the document's framesChanged and currentFrameChanged (the main window
    // connects them once).
    void ListenTo(CQuorvelDoc& doc);

    // PlayPanelLink
    void SetFrameCount(int n, bool advance) override;
    void ShowCurrentFrame(int index) override;
    int GetCurrentFrameIndex() override;

    // Handlers of the controls.
    void OnSpeedSliderChanged();
    void OnFrameSliderChanged();
    void OnChangeFrameEdit();
    // delta < 0 is the up arrow, > 0 the down arrow.
    void OnDeltaPosSpin(int delta);

    // The speed tip as it is shown now.
    QString SpeedTipText() const;

    // Members in the order of the design.
    QString m_speedTipFormat;
    int m_frameCount = 0;
    QSlider* m_frameSlider = nullptr;
    QSlider* m_speedSlider = nullptr;
    BYTE m_syncState = SyncIdle;

    // The other controls of the strip.
    QPushButton* m_spareButton = nullptr;  // a button without text and without action
    QLabel* m_speedLabel = nullptr;
    QLabel* m_frameLabel = nullptr;
    QLineEdit* m_frameEdit = nullptr;
    CUpDownControl* m_spin = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The edit's number, 0 when it holds none (as an empty or overlong text reads).
    int EditNumber() const;
    // Writes the number into the edit; its change handler runs at once, as the
    // platform's edit sends its change notification on every write.
    void WriteEditNumber(long long v);
    void SetFrameSliderRange(int min, int max);
    void SetFrameSliderValue(int v);
    void UpdateSpeedTip();
};
