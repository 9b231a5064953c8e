// Printing of the grid view: what the view shows, scaled to fit the page.
#include "app/QuorvelApp.h"
#include "app/Prompt.h"
#include "ui/view/PrintDialogs.h"
#include "ui/view/QuorvelView.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

// Prints the grid view through one QPrinter, made on first use and kept by the view, so what page
// setup stores in it still holds for the next print. The print dialog and the preview receive
// PrintTo as a callback, while direct printing calls it at once.
QPrinter* CQuorvelView::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CQuorvelView::OnFilePrint()
{
    theApp.m_pGridView = this;
    RunPrintDialog(Printer(), this, [this](QPrinter* printer) { return PrintTo(printer); });
}

void CQuorvelView::OnFilePrintDirect()
{
    theApp.m_pGridView = this;
    PrintTo(Printer());
}

void CQuorvelView::OnFilePrintPreview()
{
    theApp.m_pGridView = this;
    RunPrintPreview(Printer(), this, [this](QPrinter* printer) { return PrintTo(printer); });
}

void CQuorvelView::OnFilePrintSetup()
{
    QPageSetupDialog dialog(Printer(), this);
    RunModal(&dialog);
}

bool CQuorvelView::PrintTo(QPrinter* printer)
{
    const QImage picture = RenderImage();
    QPainter p;
    // The order matters: begin() opens the print job, so a missing printer or an empty picture
    // must stop the test first.
    if (!printer || picture.isNull() || !p.begin(printer)) {
        ShowPrintFailed(this);
        return false;
    }
    // The largest copy of the picture that fits the page, centred, pixels kept sharp.
    const QRect page = p.viewport();
    QSize size = picture.size();
    // A 200 x 100 picture on a 1000 x 1000 page grows to 1000 x 500 and starts 250 below the top.
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRect target(page.left() + (page.width() - size.width()) / 2, page.top() + (page.height() - size.height()) / 2,
                       size.width(), size.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, picture);
    return p.end();
}
