/*
 * Puts the abstract Prompter interface on top of Qt's modal dialogs. Callers use its own button,
 * icon and answer types; the helpers translate these to Qt's on the way in, and the pressed button
 * back on the way out. Cancelled colour and font choices come back as an empty optional. A message
 * or choice asked for without a parent is attached to the active window, and one shared object
 * serves every caller.
 */
#include "ui/main/QtPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons ToQtButtons(PromptButtons b)
{
    switch (b) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case PromptButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQtIcon(PromptIcon i)
{
    switch (i) {
    case PromptIcon::None: return QMessageBox::NoIcon;
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

PromptAnswer FromQt(int button)
{
    switch (button) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Retry: return PromptAnswer::Retry;
    case QMessageBox::Abort: return PromptAnswer::Abort;
    case QMessageBox::Ignore: return PromptAnswer::Ignore;
    // Cancel itself and any result not listed above end here, so an unexpected value never reads
    // as consent.
    default: return PromptAnswer::Cancel;
    }
}

// With no active window either the result is null, and the dialog opens without a parent.
QWidget* DefaultParent(QWidget* parent)
{
    if (parent)
        return parent;
    return QApplication::activeWindow();
}

class QtPrompter : public Prompter
{
public:
    PromptAnswer Message(QWidget* parent, const QString& text, const QString& caption,
                         PromptButtons buttons, PromptIcon icon) override
    {
        QMessageBox box(ToQtIcon(icon), caption.isEmpty() ? AppCaption() : caption, text,
                        ToQtButtons(buttons), DefaultParent(parent));
        return FromQt(box.exec());
    }
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(DefaultParent(parent), caption, dir, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, QString* selectedFilter) override
    {
        // Qt reads selectedFilter to preselect a filter and writes the user's choice back to it;
        // null leaves both out.
        return QFileDialog::getSaveFileName(DefaultParent(parent), caption, dir, filter, selectedFilter);
    }
    std::optional<QColor> Color(QWidget* parent, const QColor& initial, const QString& caption) override
    {
        const QColor c = QColorDialog::getColor(initial, DefaultParent(parent), caption);
        // Qt reports a cancelled colour dialog by an invalid colour.
        if (!c.isValid())
            return std::nullopt;
        return c;
    }
    std::optional<QFont> Font(QWidget* parent, const QFont& initial, const QString& caption) override
    {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, DefaultParent(parent), caption);
        // On cancel getFont returns the initial font, so only the flag tells a refusal from
        // choosing the same font again.
        if (!ok)
            return std::nullopt;
        return f;
    }
    int RunModal(QDialog* dialog) override { return dialog->exec(); }
};

}  // namespace

Prompter& QtPrompterInstance()
{
    // Built on the first call and kept until the program ends, so the reference may be stored.
    static QtPrompter prompter;
    return prompter;
}
