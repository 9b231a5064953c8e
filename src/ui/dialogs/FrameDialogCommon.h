#pragma once
// What the frame dialogs share: their texts (English.ini in English, the built-in
// text converted in traditional Chinese, the dialog's own text in simplified
// Chinese), the range message, and the start and end frame edits. Their OK and
// Cancel buttons and layout are those of the grid dialogs (GridDialogCommon.h).
#include <QString>
#include <QtGlobal>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A dialog text by the rule above; `chinese` is the dialog's own simplified-Chinese
// text when it differs from the built-in default.
QString FrameDialogText(const char* section, const char* key, const QString& builtin,
                        const QString& chinese = QString());
// "输入错误！开始帧或结束帧超出范围。"; [Message] "SatrtFrameLessEndFrame" in English.
QString FrameRangeErrorText();
// Memory ran out: all or part of the frames could not be made.
QString FramesOutOfMemoryText();

// Shows text with the error icon over the dialog.
void ShowFrameDialogError(QWidget* dialog, const QString& text);

// The start and end edits (1057, 1058) with their labels (1010, 1011) and, when
// asked for, the buttons "第一帧" (1059) and "最后一帧" (1060).
struct FrameRangeControls
{
    void Create(QWidget* parent, bool withButtons);
    // Start in one row, end in the next, from `row` on; the buttons in column 2.
    void AddTo(QGridLayout* grid, int row) const;
    // Both edits show the play strip's current frame number.
    void ShowCurrentFrame() const;
    // The labels and buttons of sections "CopyLabel" and "CopyButton".
    void SetCopyTexts() const;
    void OnFirstFrame() const;
    void OnLastFrame() const;
    qint64 Start() const;
    qint64 End() const;
    // True for a valid range; otherwise errorText is shown and the start edit takes the focus.
    bool Check(QWidget* dialog, const QString& errorText) const;

    QLabel* startLabel = nullptr;
    QLineEdit* startEdit = nullptr;
    QPushButton* firstButton = nullptr;
    QLabel* endLabel = nullptr;
    QLineEdit* endEdit = nullptr;
    QPushButton* lastButton = nullptr;
};

// The document's frame count, 0 without a document.
int DocumentFrameCount();
// The play strip's current frame number (1-based), where the range dialogs start.
int CurrentFrameNumber();
