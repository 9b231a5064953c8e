/*
 * Prints the grid view into PDF files in the test's own folder and checks the result through the
 * file and the recorded prompts. PrintTo is tried with a printer made by the test, the print
 * commands with the view's own printer. That printer must be pointed at a PDF file before a
 * command runs, since the commands take no path.
 */
#include "ViewFixture.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class ViewPrintTest : public ViewFixture
{
protected:
    static bool IsPdf(const QString& path)
    {
        QFile f(path);
        // The size limit rejects a file that has little more than the PDF signature.
        return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 500;
    }
    void ToPdf(QPrinter* printer, const QString& path)
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    }
};

TEST_F(ViewPrintTest, PrintsWhatTheViewShowsToAPdfFile)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    const QString path = AppFile(QStringLiteral("grid.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(&printer, path);
    ASSERT_TRUE(view.PrintTo(&printer));
    EXPECT_TRUE(IsPdf(path));
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Message), 0);
}

TEST_F(ViewPrintTest, PrintCommandRunsThePrintDialogThroughThePrompter)
{
    AddFrame();
    CQuorvelView& view = MakeView();
    const QString path = AppFile(QStringLiteral("printed.pdf"));

    // Cancelled: nothing is printed.
    ToPdf(view.Printer(), path);
    view.OnFilePrint();
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_FALSE(QFile::exists(path));

    // Answers the next dialog only. The first print had no handler queued and counted as
    // cancelled.
    m_prompter.dialogHandlers.push_back([](QDialog* dialog) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
        return int(QDialog::Accepted);
    });
    view.OnFilePrint();
    EXPECT_TRUE(IsPdf(path));
    EXPECT_EQ(theApp.m_pGridView, &view);

    // Preview and page setup are modal dialogs of the prompter too.
    view.OnFilePrintPreview();
    view.OnFilePrintSetup();
    // The count covers the whole test: the cancelled print, the accepted print, the preview and
    // the page setup.
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 4);
}

TEST_F(ViewPrintTest, AFailedPrintSaysSo)
{
    CQuorvelView& view = MakeView();
    ToPdf(view.Printer(), AppFile(QStringLiteral("no/such/folder/x.pdf")));
    view.OnFilePrintDirect();
    // The target folder does not exist, so printing cannot start, and the user must be told
    // exactly once.
    ASSERT_EQ(m_prompter.Count(RecordedPrompt::Message), 1);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Message)->text, QStringLiteral("无法开始打印。"));
}

}  // namespace
