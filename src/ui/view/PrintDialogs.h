#pragma once
// The print and print-preview dialogs of the views, run through the prompter, and
// the message of a print that cannot start.
#include <functional>

class QPrinter;
class QWidget;

using PrintJob = std::function<bool(QPrinter* printer)>;

// The print dialog; on OK the job prints.
void RunPrintDialog(QPrinter* printer, QWidget* parent, const PrintJob& print);
// The preview dialog, which runs the job for its pages.
void RunPrintPreview(QPrinter* printer, QWidget* parent, const PrintJob& print);
void ShowPrintFailed(QWidget* parent);
