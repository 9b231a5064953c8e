#pragma once
// What the new-grid and grid options dialogs share, and the frame dialogs with
// them: the parameter error message, the digits-only number edits, the labelled
// rows of controls, and the OK and Cancel buttons and layout.
#include <QList>
#include <QPair>
#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QLayout;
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

// One row per pair from row 0 on: the label at the right of column 0, its control
// (the label's buddy) in column 1.
void AddLabelledRows(QGridLayout* grid, const QList<QPair<QLabel*, QWidget*>>& rows);

// OK (the default button) and Cancel (rejects); the caller connects OK.
void MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);
// The controls above, OK and Cancel at the right below; the dialog takes the size
// its texts need in every language.
void LayOutWithOkCancel(QDialog* dialog, QLayout* body, QPushButton* ok, QPushButton* cancel);
