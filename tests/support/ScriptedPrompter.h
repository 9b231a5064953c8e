#pragma once
// A prompter for tests: records every prompt and answers from a script, so no test
// ever waits on a modal window.
#include "app/Prompt.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

struct RecordedPrompt
{
    enum Kind { Message, OpenFile, SaveFile, Color, Font, Dialog } kind;
    QString text;      // message text, or the dialog's class name
    QString caption;
    PromptButtons buttons = PromptButtons::Ok;
    PromptIcon icon = PromptIcon::None;
    QString filter;
    QWidget* parent = nullptr;  // the window the prompt was given
};

class ScriptedPrompter : public Prompter
{
public:
    // Answers in order; when a queue is empty the answer is the default below.
    std::deque<PromptAnswer> messageAnswers;
    std::deque<QString> fileAnswers;
    // The filter a save dialog reports as chosen; empty: the first of its list.
    QString selectedFilterAnswer;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    // Called with each modal dialog; its result is the dialog's result. By default
    // dialogs are rejected.
    std::deque<std::function<int(QDialog*)>> dialogHandlers;

    PromptAnswer defaultMessageAnswer = PromptAnswer::Cancel;

    QList<RecordedPrompt> prompts;

    QStringList MessageTexts() const;
    int Count(RecordedPrompt::Kind kind) const;
    const RecordedPrompt* Last(RecordedPrompt::Kind kind) const;

    PromptAnswer Message(QWidget* parent, const QString& text, const QString& caption,
                         PromptButtons buttons, PromptIcon icon) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, QString* selectedFilter = nullptr) override;
    std::optional<QColor> Color(QWidget* parent, const QColor& initial, const QString& caption) override;
    std::optional<QFont> Font(QWidget* parent, const QFont& initial, const QString& caption) override;
    int RunModal(QDialog* dialog) override;
};
