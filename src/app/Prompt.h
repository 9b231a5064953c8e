#pragma once
// Every message box, question, file, colour and font dialog and every modal dialog
// run goes through this one seam. The program uses Qt's dialogs; a test installs a
// scripted prompter that records what was asked and answers it.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual PromptAnswer Message(QWidget* parent, const QString& text, const QString& caption,
                                 PromptButtons buttons, PromptIcon icon) = 0;
    // An empty string means cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // selectedFilter, when given, receives the filter the user chose.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter, QString* selectedFilter = nullptr) = 0;
    virtual std::optional<QColor> Color(QWidget* parent, const QColor& initial, const QString& caption) = 0;
    virtual std::optional<QFont> Font(QWidget* parent, const QFont& initial, const QString& caption) = 0;
    // Runs a modal dialog; returns QDialog::Accepted or QDialog::Rejected.
    virtual int RunModal(QDialog* dialog) = 0;
};

// The prompter in use: CurrentSeams().prompter (app/Seams.h), set at start-up to Qt's
// dialogs or by a test. With none set, every question is answered as if cancelled.
Prompter& CurrentPrompter();

// The program's caption for message boxes without one of their own.
QString AppCaption();

// Shorthands over CurrentPrompter(); a null parent means the active window.
PromptAnswer MessageBox(const QString& text, const QString& caption = QString(),
                        PromptButtons buttons = PromptButtons::Ok, PromptIcon icon = PromptIcon::None,
                        QWidget* parent = nullptr);
int RunModal(QDialog* dialog);
