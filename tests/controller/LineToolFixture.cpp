/*
 * Prepares a document with an empty overlay and an engine in LED wiring mode, and gives the tests
 * short ways to drive the mouse and read the result. The grid size is set before the document and
 * overlay are made, and the engine gets its host before it enters wiring mode.
 */
#include "LineToolFixture.h"

#include "document/WiringModel.h"
#include "support/WiringText.h"

#include <QCoreApplication>
#include <QFile>

void LineToolTest::SetUp()
{
    AppFixture::SetUp();
    theApp.m_rows = kRows;
    theApp.m_cols = kCols;
    doc = &MakeDocument();
    doc->m_pWiringOverlay = NewWiringOverlay(kRows, kCols);
    engine.SetHost(&host);
    engine.SetWiringMode(doc, WiringLed);
}

void LineToolTest::Drag(int c0, int r0, int c1, int r1, Qt::KeyboardModifiers keys)
{
    engine.OnLeftButtonDown(c0, r0, keys);
    engine.OnMouseMove(c1, r1);
    engine.OnLeftButtonUp(c1, r1, keys);
}

void LineToolTest::ResetWiring()
{
    // An empty wiring is reset without a question, so an answer queued for it would be taken by a
    // later prompt. Putting it in front keeps it ahead of answers the test has queued.
    if (!doc->m_wiringList.IsEmpty())
        m_prompter.messageAnswers.push_front(PromptAnswer::Yes);
    engine.OnReset();
}

// Bypasses the engine, so no undo entry is made. The lamp is painted before its ownership passes
// to the list.
LinePoint& LineToolTest::AddLamp(int port, int index, int col, int row)
{
    auto p = std::make_unique<LinePoint>();
    p->m_port = port;
    p->m_index = index;
    p->m_col = col;
    p->m_row = row;
    PaintLamp(doc->m_pWiringOverlay.get(), *p, WiringLed);
    return *LinePointList::At(doc->m_wiringList.AddTail(std::move(p)));
}

std::string LineToolTest::Lamps() const
{
    return LampsText(doc->m_wiringList);
}

int LineToolTest::PaintedCells() const
{
    int n = 0;
    for (COLORREF c : Overlay().m_pixels)
        n += c != 0;
    return n;
}

bool LineToolTest::OverlayInStep() const
{
    // Paints the list afresh and compares whole frames, so a stale cell fails as well as a missing
    // one.
    Frame expected(kRows, kCols, uint8_t(0));
    PaintWiring(&expected, doc->m_wiringList, WiringLed);
    return expected.m_pixels == Overlay().m_pixels;
}

void LineToolTest::UseEnglish()
{
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << source.toStdString();
    WriteAppFile(QStringLiteral("English.ini"), f.readAll());
    theApp.m_language = LangEnglish;
}
