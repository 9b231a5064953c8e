/*
 * Gives each test a clean editor state and takes it back afterwards. The global theApp only
 * borrows the document, its current frame and the prompter, which belong to the fixture, so
 * teardown has to clear those links before the fixture's members go. The free helpers build frames
 * and print a document's frame order for comparison.
 */
#include "support/AppFixture.h"

#include "app/ClassicRand.h"
#include "app/MemoryCheck.h"
#include "app/Seams.h"
#include "document/FrameClipboard.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

void AppFixture::SetUp()
{
    theApp.ResetState();
    TheFrameClipboard().Clear();
    ASSERT_TRUE(m_appDir.isValid());
    theApp.SetAppDirectory(m_appDir.path());
    // Every seam empty, the prompter answering from the test's script.
    ResetSeams();
    // Must follow ResetSeams, which would remove the prompter again.
    CurrentSeams().prompter = &m_prompter;
    SeedClassicRand(1);
    SetMemoryBudgetForTests(-1);
}

void AppFixture::TearDown()
{
    m_doc.reset();
    theApp.ResetState();
    TheFrameClipboard().Clear();
    // The temporary folder is deleted with m_appDir, so theApp must not keep its path.
    theApp.SetAppDirectory(QString());
    ResetSeams();
    SetMemoryBudgetForTests(-1);
}

CQuorvelDoc& AppFixture::MakeDocument()
{
    m_doc = std::make_unique<CQuorvelDoc>();
    // A second call destroys the earlier document, so references to it or its frames end there.
    theApp.m_pDoc = m_doc.get();
    return *m_doc;
}

CQuorvelDoc& AppFixture::MakeDocumentWithOneFrame(int rows, int cols, COLORREF fill)
{
    theApp.m_rows = rows;
    theApp.m_cols = cols;
    CQuorvelDoc& doc = MakeDocument();
    FramePos pos = doc.m_frames.AddTail(FilledFrame(rows, cols, fill));
    // The position and the pointer must name the same frame; the document's list owns it.
    theApp.m_curFramePos = pos;
    theApp.m_pCurFrame = FrameList::At(pos);
    theApp.m_insertMode = InsertAfter;
    return doc;
}

QString AppFixture::AppFile(const QString& name) const
{
    return m_appDir.filePath(name);
}

QString AppFixture::WriteAppFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = AppFile(name);
    QFile f(path);
    // A short write counts as a failure too. The failure is not fatal, so the path is still
    // returned.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QString FrameLayout(const CQuorvelDoc& doc)
{
    QStringList out;
    for (FramePos p = doc.m_frames.GetHeadPosition(); p; p = FrameList::Next(p)) {
        // Reads the first cell unchecked, so frames must not be empty. Values print in decimal:
        // 0x000100 shows as 256.
        const QString v = QString::number(FrameList::At(p)->m_pixels[0]);
        out << (p == theApp.m_curFramePos ? "[" + v + "]" : v);
    }
    return out.join(' ');
}

std::unique_ptr<Frame> FilledFrame(int rows, int cols, COLORREF color)
{
    auto f = std::make_unique<Frame>(rows, cols, uint8_t(0));
    std::fill(f->m_pixels.begin(), f->m_pixels.end(), color);
    return f;
}
