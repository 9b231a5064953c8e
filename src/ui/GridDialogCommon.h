#pragma once
// What the new-grid and grid options dialogs share: their texts by language, the
// parameter error message, and the digits-only number edits.
#include <QString>

class QLineEdit;
class QWidget;

// A text of the two grid dialogs: in simplified Chinese the dialog's own text, in
// English the English.ini entry (default when missing), in traditional Chinese the
// default converted.
QString GridDialogText(const QString& section, const QString& key, const QString& ownText,
                       const QString& lookupDefault);

// "参数设置错误！", built-in "Parameter set error!" in English, converted in
// traditional Chinese.
QString GridParameterErrorText();

// A centred edit that takes digits only.
QLineEdit* MakeNumberEdit(QWidget* parent);
// The edit's value as a signed number; 0 when it is empty or too long to be a number.
long long ReadNumberEdit(const QLineEdit* edit);
