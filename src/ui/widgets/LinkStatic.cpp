/*
 * Turns a label into a clickable link whose look follows from the target, the hover flag and the
 * visited flag. ApplyFont and ApplyColor write the outcome into the label's own font and palette,
 * so QLabel still does the drawing. A left click runs OpenLink, which gets a result code from
 * OpenTarget and then either marks the link visited or shows why it failed.
 */
#include "ui/widgets/LinkStatic.h"

#include "app/Prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>

bool CLinkStatic::Open(const QUrl& url)
{
    const LinkOpener& open = CurrentSeams().openLink;
    return open && open(url);
}

LinkOpener CLinkStatic::ProgramOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

CLinkStatic::CLinkStatic(QWidget* parent) : CLinkStatic(QString(), parent) {}

CLinkStatic::CLinkStatic(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // Both colours are read before ApplyTargetLook runs, because ApplyColor overwrites the
    // palette's WindowText; read later, the plain colour would be the one last applied to the
    // link.
    m_colorHover = FromQColor(palette().color(QPalette::Highlight));
    m_colorPlain = FromQColor(palette().color(QPalette::WindowText));
    setTextFormat(Qt::PlainText);
    // A plain static: text at the top left unless the owner aligns it otherwise.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ApplyTargetLook();
}

void CLinkStatic::ApplyTargetLook()
{
    if (HasTarget()) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(m_url);
    } else {
        unsetCursor();
        setToolTip(QString());
    }
    ApplyFont();
    ApplyColor();
}

void CLinkStatic::PreSubclassWindow()
{
    if (m_url.isEmpty())
        m_url = text();
    if (text().isEmpty())
        setText(m_url);
    ApplyTargetLook();
    // Comes after ApplyTargetLook, since the size is measured with m_font, which ApplyFont sets
    // there.
    FitToText();
}

void CLinkStatic::SetURL(const QString& url)
{
    m_url = url;
    ApplyTargetLook();
    FitToText();
}

void CLinkStatic::SetUnderline(bool underline)
{
    m_underline = underline;
    ApplyFont();
    update();
}

void CLinkStatic::SetVisited(bool visited)
{
    m_visited = visited;
    ApplyColor();
}

void CLinkStatic::ApplyFont()
{
    m_font = font();
    // An underline asked for without a target is only remembered in m_underline and appears once a
    // target is set.
    m_font.setUnderline(m_underline && HasTarget());
    setFont(m_font);
}

COLORREF CLinkStatic::TextColor() const
{
    // The order sets the priority: a missing target beats hover, and hover beats visited, so a
    // visited link under the mouse shows the hover colour.
    if (!HasTarget())
        return m_colorPlain;
    if (m_hover)
        return m_colorHover;
    return m_visited ? m_colorVisited : m_colorLink;
}

void CLinkStatic::ApplyColor()
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(TextColor()));
    setPalette(pal);
    update();
}

void CLinkStatic::FitToText()
{
    if (!m_adjustToFit)
        return;
    const QFontMetrics fm(m_font);
    const QSize textSize = fm.size(Qt::TextSingleLine, text()) + QSize(2 * margin(), 2 * margin());
    const QRect old = geometry();
    QRect fitted(old.topLeft(), textSize);
    const Qt::Alignment align = alignment();
    // Keeps the edge or centre the text is aligned to. A centred label at x 10, 200 wide, has its
    // centre at 109; a text of 100 with a margin of 2 is 104 wide, so the new left edge is 109 -
    // 52 = 57.
    if (align & Qt::AlignHCenter)
        fitted.moveLeft(old.center().x() - textSize.width() / 2);
    else if (align & Qt::AlignRight)
        fitted.moveRight(old.right());
    if (align & Qt::AlignVCenter)
        fitted.moveTop(old.center().y() - textSize.height() / 2);
    setGeometry(fitted);
    updateGeometry();
}

void CLinkStatic::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (!m_hover) {
        m_hover = true;
        ApplyColor();
    }
}

void CLinkStatic::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (m_hover) {
        m_hover = false;
        ApplyColor();
    }
}

void CLinkStatic::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after the mouse was dragged off the label opens nothing and goes to QLabel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        OpenLink();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

int CLinkStatic::OpenTarget()
{
    const QString target = m_url.trimmed();
    if (target.isEmpty())
        return kNotFound;
    // fromUserInput completes loosely typed targets, such as a host name without a scheme.
    const QUrl url = QUrl::fromUserInput(target);
    if (!url.isValid())
        return kNotFound;
    // kNoAssociation covers a refusal by the opener as well as no opener being set.
    return Open(url) ? kOpened : kNoAssociation;
}

bool CLinkStatic::OpenLink()
{
    if (!HasTarget())
        return false;
    const int result = OpenTarget();
    // 33 marks the link visited; 2 and 31 go on to the message and leave the visited flag as it
    // was.
    if (result > 32) {
        SetVisited(true);
        return true;
    }
    QApplication::beep();
    MessageBox(FailureMessage(result), QString(), PromptButtons::Ok, PromptIcon::Warning, this);
    return false;
}

QString CLinkStatic::FailureMessage(int code)
{
    return QStringLiteral("Unable to open hyperlink:\n\n") + ErrorText(code);
}

QString CLinkStatic::ErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred. ");
    case 27: return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31: return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    // A code without a text of its own is reported by number: 7 gives "Unknown Error (7)
    // occurred."
    default: return QStringLiteral("Unknown Error (%1) occurred.").arg(code);
    }
}
