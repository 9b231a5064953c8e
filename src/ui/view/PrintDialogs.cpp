/*
 * Runs the print dialogs and hands the caller's printer to its print job, once after acceptance or
 * whenever the preview asks for its pages.
 */
#include "ui/view/PrintDialogs.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

void RunPrintDialog(QPrinter* printer, QWidget* parent, const PrintJob& print)
{
    QPrintDialog dialog(printer, parent);
    if (RunModal(&dialog) == QDialog::Accepted)
        print(printer);
}

void RunPrintPreview(QPrinter* printer, QWidget* parent, const PrintJob& print)
{
    QPrintPreviewDialog dialog(printer, parent);
    // Capturing print by reference works because RunModal returns only after the dialog closes,
    // and the dialog ends with this function.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&print](QPrinter* p) { print(p); });
    RunModal(&dialog);
}

void ShowPrintFailed(QWidget* parent)
{
    MessageBox(LookupText(TextRule::ByLanguage, QStringLiteral("Print"), QStringLiteral("PrintFailed"),
                          QStringLiteral("无法开始打印。")),
               QString(), PromptButtons::Ok, PromptIcon::Warning, parent);
}
