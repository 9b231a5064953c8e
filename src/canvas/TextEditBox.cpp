/*
 * Implements the plain edit box as bookkeeping: creating, moving and hiding it only change
 * members. Show and move requests count only between Create and DestroyWindow, while text and font
 * outlast both. New boxes come from one replaceable factory.
 */
#include "canvas/TextEditBox.h"

#include <QStringList>

namespace {

TextEditBoxFactory& Factory()
{
    static TextEditBoxFactory factory;
    return factory;
}

QStringList LinesOf(const QString& text)
{
    // The text "a\r\nb\n" gives three lines: "a", "b" and an empty one.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

}  // namespace

CTextEditBox::CTextEditBox() : m_font(PointFont(100, "Arial")) {}

bool CTextEditBox::Create(const CRect& deviceRect, bool visible)
{
    m_hasWindow = true;
    m_visible = visible;
    m_rect = deviceRect;
    return true;
}

void CTextEditBox::DestroyWindow()
{
    m_hasWindow = false;
    m_visible = false;
}

void CTextEditBox::ShowWindow(bool show)
{
    if (m_hasWindow)
        m_visible = show;
}

void CTextEditBox::MoveWindow(const CRect& deviceRect)
{
    if (m_hasWindow)
        m_rect = deviceRect;
}

int CTextEditBox::GetLineCount() const { return int(LinesOf(m_text).size()); }

QString CTextEditBox::GetLine(int index) const
{
    const QStringList lines = LinesOf(m_text);
    return index >= 0 && index < lines.size() ? lines[index] : QString();
}

void SetTextEditBoxFactory(TextEditBoxFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<CTextEditBox> MakeTextEditBox()
{
    // An empty factory, or one that returns null, falls through to the plain box, so the result is
    // never null.
    if (Factory())
        if (auto box = Factory()())
            return box;
    return std::make_unique<CTextEditBox>();
}
