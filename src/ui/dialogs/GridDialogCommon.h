#pragma once
// What the new-grid and grid options dialogs share: the parameter error message
// and the digits-only number edits.
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

// A text of the grid dialogs: English.ini only in English, the built-in text
// otherwise (converted in traditional Chinese).
QString GridDialogText(const QString& section, const QString& key, const QString& builtin);
// OK and Cancel from section "AutoButton".
void SetOkCancelTexts(QPushButton* ok, QPushButton* cancel);

// "参数设置错误！", built-in "Parameter set error!" in English, converted in
// traditional Chinese.
QString GridParameterErrorText();

// A centred edit that takes digits only.
QLineEdit* MakeNumberEdit(QWidget* parent);
// The edit's value as a signed number; 0 when it is empty or too long to be a number.
long long ReadNumberEdit(const QLineEdit* edit);
