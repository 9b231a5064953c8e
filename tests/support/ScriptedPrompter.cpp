/*
 * Each prompt is first appended to prompts and then answered from the front of its queue, or with
 * a default once that queue is empty, so a test fills the queues before the code runs and looks at
 * prompts afterwards. Opening and saving share fileAnswers, so those answers must be queued in the
 * order the code asks. The starting folder, colour and font are neither used nor recorded.
 */
#include "support/ScriptedPrompter.h"

#include <QDialog>

QStringList ScriptedPrompter::MessageTexts() const
{
    QStringList out;
    for (const RecordedPrompt& p : prompts)
        if (p.kind == RecordedPrompt::Message)
            out << p.text;
    return out;
}

int ScriptedPrompter::Count(RecordedPrompt::Kind kind) const
{
    int n = 0;
    for (const RecordedPrompt& p : prompts)
        n += p.kind == kind;
    return n;
}

// The pointer leads into prompts, so it must not be kept across the next prompt, which may move
// the list. Null when no prompt of that kind was made.
const RecordedPrompt* ScriptedPrompter::Last(RecordedPrompt::Kind kind) const
{
    for (auto it = prompts.crbegin(); it != prompts.crend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

PromptAnswer ScriptedPrompter::Message(QWidget* parent, const QString& text, const QString& caption,
                                       PromptButtons buttons, PromptIcon icon)
{
    prompts.append({RecordedPrompt::Message, text, caption, buttons, icon, {}, parent});
    // Without a scripted answer, a box with just an OK button gets Ok and other boxes get
    // defaultMessageAnswer.
    if (messageAnswers.empty())
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : defaultMessageAnswer;
    const PromptAnswer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

QString ScriptedPrompter::OpenFileName(QWidget* parent, const QString& caption, const QString&, const QString& filter)
{
    prompts.append({RecordedPrompt::OpenFile, {}, caption, PromptButtons::Ok, PromptIcon::None, filter, parent});
    if (fileAnswers.empty())
        return {};
    const QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

// The filter is reported even when the returned name is empty. From "A (*.a);;B (*.b)" the default
// is "A (*.a)".
QString ScriptedPrompter::SaveFileName(QWidget* parent, const QString& caption, const QString&, const QString& filter,
                                       QString* selectedFilter)
{
    prompts.append({RecordedPrompt::SaveFile, {}, caption, PromptButtons::Ok, PromptIcon::None, filter, parent});
    if (selectedFilter)
        *selectedFilter = selectedFilterAnswer.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                         : selectedFilterAnswer;
    if (fileAnswers.empty())
        return {};
    const QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

std::optional<QColor> ScriptedPrompter::Color(QWidget* parent, const QColor&, const QString& caption)
{
    prompts.append({RecordedPrompt::Color, {}, caption, PromptButtons::Ok, PromptIcon::None, {}, parent});
    if (colorAnswers.empty())
        return std::nullopt;
    // A queued nullopt gives the same result as an empty queue, so a test can script a cancel
    // between two colours.
    const auto c = colorAnswers.front();
    colorAnswers.pop_front();
    return c;
}

std::optional<QFont> ScriptedPrompter::Font(QWidget* parent, const QFont&, const QString& caption)
{
    prompts.append({RecordedPrompt::Font, {}, caption, PromptButtons::Ok, PromptIcon::None, {}, parent});
    if (fontAnswers.empty())
        return std::nullopt;
    const auto f = fontAnswers.front();
    fontAnswers.pop_front();
    return f;
}

int ScriptedPrompter::RunModal(QDialog* dialog)
{
    prompts.append({RecordedPrompt::Dialog, QString::fromLatin1(dialog->metaObject()->className()),
                    dialog->windowTitle(), PromptButtons::Ok, PromptIcon::None, {}, dialog->parentWidget()});
    if (dialogHandlers.empty())
        return QDialog::Rejected;
    // The handler leaves the queue before it runs, so a dialog opened from inside it takes the
    // next handler.
    auto handler = std::move(dialogHandlers.front());
    dialogHandlers.pop_front();
    return handler(dialog);
}
