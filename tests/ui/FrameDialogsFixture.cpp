#include "FrameDialogsFixture.h"

#include "app/Seams.h"
#include "ui/dialogs/BrightnessDlg.h"
#include "ui/dialogs/ColorReplaceDlg.h"
#include "ui/dialogs/FrameRangeDlg.h"
#include "ui/dialogs/FrameRepeatDlg.h"
#include "ui/dialogs/PasteDlg.h"
#include "ui/widgets/TextCellLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>

void FrameDialogsFixture::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = 2;
    theApp.m_cols = 3;
    MakeDocument();
    MakeFrames(4);
    theApp.m_pPlayPanel = &strip;
    ListenToFrameSignals(*m_doc, strip);
    theApp.m_pMainFrameLink = &main;
    theApp.m_pBlockRegion = &region;
    // Starts as playing so that a test can see whether a dialog stopped playback.
    main.playing = true;
    // The program's own dialogs.
    Seams& seams = CurrentSeams();
    seams.frameRangeDialog = RunFrameRangeDlg;
    seams.pasteDialog = RunPasteDlg;
    seams.colorReplaceDialog = RunColorReplaceDlg;
    seams.frameRepeatDialog = RunFrameRepeatDlg;
    seams.brightnessDialog = RunBrightnessDlg;
}

void FrameDialogsFixture::MakeFrames(int n)
{
    m_doc->DeleteAllFrames();
    for (int k = 0; k < n; ++k)
        m_doc->m_frames.AddTail(FilledFrame(2, 3, COLORREF(k + 1)));
    // Index 2 is also where the strip starts. A shorter list takes its last frame: two frames give
    // index 1.
    theApp.m_curFramePos = m_doc->m_frames.FindIndex(qMin(2, n - 1));
    theApp.m_pCurFrame = FrameList::At(theApp.m_curFramePos);
}

std::vector<COLORREF> FrameDialogsFixture::FirstCells() const
{
    std::vector<COLORREF> out;
    for (const Frame* f : m_doc->m_frames)
        out.push_back(f->m_pixels[0]);
    return out;
}

void FrameDialogsFixture::UseProgramEnglishFile()
{
    QFile program(QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini"));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    WriteAppFile(QStringLiteral("English.ini"), program.readAll());
}

QStringList FrameDialogsFixture::TextsOf(QWidget* dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (!qobject_cast<const CTextCellLabel*>(l))
            texts << l->text();
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        texts << b->text();
    for (const QComboBox* c : dialog->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    // Widgets without a text would add empty entries that say nothing.
    texts.removeAll(QString());
    return texts;
}

bool FrameDialogsFixture::HasChinese(const QString& text)
{
    // The CJK blocks start at U+2E80; full-width signs such as the colon U+FF1A lie above it and
    // count too.
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}
