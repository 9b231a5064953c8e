#pragma once
// The picture page: a BMP or JPEG picture, or the current frame, enters the target
// rectangle by a stunt effect, stands for a number of frames and leaves by the same
// effect. Every frame is inserted after the current frame; PictureGenerator
// computes them.
#include "effects/pages/PagePicture.h"
#include "effects/stunt/StuntEffect.h"
#include "ui/dialogs/AutoPage.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct PictureRunParams;

class CPicturePage : public CAutoPage
{
    Q_OBJECT
public:
    explicit CPicturePage(QWidget* parent);

    void OnInitDialog() override;
    // Without a picture nothing happens; otherwise the three runs are stored.
    void OnOK() override;
    // Asks for a picture file and draws it into the picture; a file that cannot be
    // read, or is too large for the memory, gets a message and changes nothing.
    void OnLoadPicture();
    // The current frame becomes the picture.
    void OnTakeCurrentFrame();

    // The run the controls describe, on the current grid and block region.
    PictureRunParams Params() const;

    const PagePicture& Picture() const { return m_picture; }
    // The effect of the last generation.
    StuntEffect m_effect = StuntEffect::MoveLeft;

    QFrame* m_preview = nullptr;              // 1107
    QPushButton* m_loadButton = nullptr;      // 1101
    QPushButton* m_currentFrameButton = nullptr;  // 1014
    QLabel* m_entranceLabel = nullptr;        // 1010
    QLineEdit* m_entranceEdit = nullptr;      // 1064
    QLabel* m_waitLabel = nullptr;            // 1011
    QLineEdit* m_waitEdit = nullptr;          // 1086
    QLabel* m_exitLabel = nullptr;            // 1032
    QLineEdit* m_exitEdit = nullptr;          // 1108
    QLabel* m_frameLabels[3] = {};            // 1087, 1034, 1033
    QLabel* m_actionLabel = nullptr;          // 1031
    QComboBox* m_effectCombo = nullptr;       // 1071
    QPushButton* m_okButton = nullptr;        // 1

private:
    PagePicture m_picture;
};

// The file filter of the picture dialog.
QString PictureFileFilter();
