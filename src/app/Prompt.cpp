/*
 * Sends message boxes and modal dialogs to whichever prompter is installed at that moment. The
 * free functions look it up on each call, so a changed seam pointer takes effect at once. With a
 * null pointer they use a shared, stateless fallback that logs message texts and declines without
 * opening a window.
 */
#include "app/Prompt.h"

#include "app/Seams.h"

#include <QtGlobal>

namespace {

// Answers every question as a user who cancels, so that model code run without
// windows never waits for one.
class CancellingPrompter : public Prompter
{
public:
    PromptAnswer Message(QWidget*, const QString& text, const QString&, PromptButtons buttons,
                         PromptIcon) override
    {
        qWarning("%s", qUtf8Printable(text));
        switch (buttons) {
        case PromptButtons::Ok: return PromptAnswer::Ok;
        // This box has no Cancel button, so No stands in for it, as Abort does below.
        case PromptButtons::YesNo: return PromptAnswer::No;
        case PromptButtons::AbortRetryIgnore: return PromptAnswer::Abort;
        default: return PromptAnswer::Cancel;
        }
    }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override
    {
        return {};
    }
    std::optional<QColor> Color(QWidget*, const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> Font(QWidget*, const QFont&, const QString&) override { return std::nullopt; }
    // 0 equals QDialog::Rejected, so the caller sees a dismissed dialog.
    int RunModal(QDialog*) override { return 0; }
};

CancellingPrompter g_cancellingPrompter;

}  // namespace

Prompter& CurrentPrompter()
{
    Prompter* p = CurrentSeams().prompter;
    return p ? *p : g_cancellingPrompter;
}

QString AppCaption()
{
    return QStringLiteral("Quorvel");
}

PromptAnswer MessageBox(const QString& text, const QString& caption, PromptButtons buttons, PromptIcon icon,
                        QWidget* parent)
{
    return CurrentPrompter().Message(parent, text, caption, buttons, icon);
}

int RunModal(QDialog* dialog)
{
    return CurrentPrompter().RunModal(dialog);
}
