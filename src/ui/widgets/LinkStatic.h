#pragma once
// A text that acts as a hyperlink: link colours, underline, the hand cursor, the
// target as tooltip. A click opens the target with the desktop's handler; a
// target that cannot be opened beeps and says why. Without a target (empty or
// blank) it is plain text that a click leaves alone.
#include "app/ColorRef.h"
#include "app/Seams.h"

#include <QFont>
#include <QLabel>
#include <QUrl>

class CLinkStatic : public QLabel
{
    Q_OBJECT
public:
    // Opens a URL through the seam registry's openLink (app/Seams.h) and says whether
    // it worked; with none set nothing opens.
    static bool Open(const QUrl& url);
    // The program's opener: QDesktopServices::openUrl.
    static LinkOpener ProgramOpener();

    explicit CLinkStatic(QWidget* parent = nullptr);
    explicit CLinkStatic(const QString& text, QWidget* parent = nullptr);

    // The target; the control is fitted to its text and the tooltip follows.
    void SetURL(const QString& url);
    QString URL() const { return m_url; }
    // False for an empty or blank target.
    bool HasTarget() const { return !m_url.trimmed().isEmpty(); }
    void SetUnderline(bool underline);
    bool Underline() const { return m_underline; }
    void SetVisited(bool visited);
    bool Visited() const { return m_visited; }
    bool Hovered() const { return m_hover; }

    // Makes the control a link: an empty target takes the text and an empty text
    // the target; the font gets the underline; the control fits its text.
    void PreSubclassWindow();

    // The colour the text is drawn in now.
    COLORREF TextColor() const;

    // Opens the target as a click does: true when it opened. Without a target
    // nothing happens.
    bool OpenLink();

    // "Unable to open hyperlink:" texts by result code.
    static QString ErrorText(int code);
    static QString FailureMessage(int code);
    // The result codes used here: above 32 is success.
    static constexpr int kNotFound = 2;
    static constexpr int kNoAssociation = 31;
    static constexpr int kOpened = 33;

    COLORREF m_colorLink = 0xEE0000;
    COLORREF m_colorVisited = 0x8B1A55;
    COLORREF m_colorHover = 0;
    COLORREF m_colorPlain = 0;  // the text colour without a target

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();
    void ApplyFont();
    void ApplyColor();
    // Link or plain text by the target: cursor, tooltip, font and colour.
    void ApplyTargetLook();
    int OpenTarget();

    bool m_hover = false;
    bool m_visited = false;
    bool m_underline = true;
    bool m_adjustToFit = true;
    QString m_url;
    QFont m_font;
};
