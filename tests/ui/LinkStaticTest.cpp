/*
 * Tests a link label: what a click does, how the label looks with and without a target, and how it
 * fits itself to its text. The fixture puts its own function in place of the application's URL
 * opener; it records each URL and returns the result the test has chosen, so no browser starts and
 * a failure can be played at will. Messages to the user land in a recorder, where a test reads
 * their text, icon and buttons. Looks are checked through the widget's palette, font, cursor and
 * tool tip, so the labels need not be shown.
 */
#include "support/AppFixture.h"
#include "ui/widgets/LinkStatic.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>

namespace {

class LinkStaticTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Installed after the base set-up. The function reads m_openWorks at each call, so a test
        // can change the result later, and it holds the fixture pointer, so it may not be called
        // once the fixture is gone.
        CurrentSeams().openLink = [this](const QUrl& url) {
            m_opened << url;
            return m_openWorks;
        };
    }
    void Click(CLinkStatic& link)
    {
        // Sends both halves of a click straight to the label, which therefore works on one that
        // was never shown.
        const QPointF p(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, link.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, link.mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&link, &press);
        QCoreApplication::sendEvent(&link, &release);
    }

    QList<QUrl> m_opened;
    bool m_openWorks = true;
};

TEST_F(LinkStaticTest, AClickOpensTheTargetAndMarksTheLinkVisited)
{
    CLinkStatic link(QStringLiteral("Home"));
    link.SetURL(QStringLiteral("https://example.org/page"));
    // Binding keeps a target that is already set: the URL opened below is the page, although the
    // label's text is another one.
    link.PreSubclassWindow();
    Click(link);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl(QStringLiteral("https://example.org/page")));
    EXPECT_TRUE(link.Visited());
    EXPECT_EQ(link.TextColor(), link.m_colorVisited);
    EXPECT_EQ(m_prompter.prompts.size(), 0);
}

TEST_F(LinkStaticTest, ATargetThatCannotBeOpenedBeepsAndSaysWhy)
{
    // The flag tried tells whether the opener should be reached. A mail target without an address
    // is still handed to it, and both cases end in the same message.
    struct Case { QString url; bool tried; QString reason; } cases[] = {
        {QStringLiteral("https://example.org"), true,
         QStringLiteral("There is no application associated\nwith the given filename extension.")},
        {QStringLiteral("mailto:"), true,
         QStringLiteral("There is no application associated\nwith the given filename extension.")},
    };
    m_openWorks = false;
    for (const Case& c : cases) {
        // Both records are emptied for each case, so the counts of 1 below belong to this case
        // alone.
        m_opened.clear();
        m_prompter.prompts.clear();
        CLinkStatic link(QStringLiteral("Link"));
        link.SetURL(c.url);
        EXPECT_FALSE(link.OpenLink());
        EXPECT_EQ(m_opened.size(), c.tried ? 1 : 0) << c.url.toStdString();
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(m_prompter.prompts.size(), 1);
        const RecordedPrompt& p = m_prompter.prompts[0];
        EXPECT_EQ(p.kind, RecordedPrompt::Message);
        EXPECT_EQ(p.text, QStringLiteral("Unable to open hyperlink:\n\n") + c.reason);
        EXPECT_EQ(p.icon, PromptIcon::Warning);
        EXPECT_EQ(p.buttons, PromptButtons::Ok);
        // A failed attempt leaves the link unvisited; only the successful click in the test above
        // marks it.
        EXPECT_FALSE(link.Visited());
    }
}

TEST_F(LinkStaticTest, ALinkWithoutTargetIsPlainTextAndDoesNothing)
{
    const struct { const char* name; QString url; } cases[] = {
        {"empty", QString()},
        {"blanks", QString(17, QLatin1Char(' '))},
        {"white space", QStringLiteral(" \t\n ")},
    };
    // Declared before the links, so it outlives them: each link is destroyed at the end of its
    // round and leaves its parent by itself.
    QWidget parent;
    const QColor plain = parent.palette().color(QPalette::WindowText);
    for (const auto& c : cases) {
        m_opened.clear();
        m_prompter.prompts.clear();
        CLinkStatic link(QStringLiteral("Home page"), &parent);
        // A real target goes in first, so clearing it has to take back the colour, underline,
        // cursor and tool tip and not merely leave them unset.
        link.SetURL(QStringLiteral("https://example.org"));
        link.SetURL(c.url);
        EXPECT_FALSE(link.HasTarget()) << c.name;
        EXPECT_EQ(link.palette().color(QPalette::WindowText), plain) << c.name;
        EXPECT_FALSE(link.font().underline()) << c.name;
        EXPECT_NE(link.cursor().shape(), Qt::PointingHandCursor) << c.name;
        EXPECT_TRUE(link.toolTip().isEmpty()) << c.name;
        // Neither the click nor the direct call may reach the opener or raise a message: having no
        // target is not reported as an error.
        Click(link);
        EXPECT_FALSE(link.OpenLink()) << c.name;
        EXPECT_TRUE(m_opened.isEmpty()) << c.name;
        EXPECT_TRUE(m_prompter.prompts.isEmpty()) << c.name;
        EXPECT_FALSE(link.Visited()) << c.name;
        // Hovering leaves it plain.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&link, &enter);
        EXPECT_EQ(link.palette().color(QPalette::WindowText), plain) << c.name;
        // A target makes it a link again.
        link.SetURL(QStringLiteral("https://example.org"));
        EXPECT_TRUE(link.font().underline()) << c.name;
        EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor) << c.name;
    }
}

TEST_F(LinkStaticTest, ErrorTextsByResultCode)
{
    // The texts are compared exactly, including the line break for code 0 and the trailing blank
    // for 26.
    EXPECT_EQ(CLinkStatic::ErrorText(0), "The operating system is out\nof memory or resources.");
    EXPECT_EQ(CLinkStatic::ErrorText(26), "A sharing violation occurred. ");
    EXPECT_EQ(CLinkStatic::ErrorText(32), "The specified dynamic-link library was not found.");
    // A code without a text of its own, such as 1 or 99, is written into the general message.
    EXPECT_EQ(CLinkStatic::ErrorText(1), "Unknown Error (1) occurred.");
    EXPECT_EQ(CLinkStatic::ErrorText(99), "Unknown Error (99) occurred.");
}

TEST_F(LinkStaticTest, HoverShowsTheHighlightColourAndLeavingRestoresIt)
{
    CLinkStatic link(QStringLiteral("Link"));
    link.SetURL(QStringLiteral("https://example.org"));
    // A COLORREF has its blue part in the high byte, 0x00BBGGRR, so 0xEE0000 is a blue and not a
    // red. The palette needs it converted.
    EXPECT_EQ(link.TextColor(), COLORREF(0xEE0000));
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(0xEE0000));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&link, &enter);
    EXPECT_TRUE(link.Hovered());
    EXPECT_EQ(link.TextColor(), link.m_colorHover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.TextColor(), COLORREF(0xEE0000));
    // Done after the mouse has left, so the colour read is the visited one and not the hover one.
    // The palette changes at once, without a repaint.
    link.SetVisited(true);
    EXPECT_EQ(link.palette().color(QPalette::WindowText), ToQColor(0x8B1A55));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkStaticTest, BindingFillsTextOrTargetAndFitsTheText)
{
    // With no text of its own, a label takes its target as text when it is bound.
    CLinkStatic empty;
    empty.SetURL(QStringLiteral("https://example.org"));
    empty.PreSubclassWindow();
    EXPECT_EQ(empty.text(), "https://example.org");
    EXPECT_EQ(empty.toolTip(), "https://example.org");

    QWidget parent;
    // The other way round: with a text but no target, binding uses the text as the target.
    CLinkStatic named(QStringLiteral("https://example.net"), &parent);
    named.setGeometry(30, 40, 400, 60);
    named.PreSubclassWindow();
    EXPECT_EQ(named.URL(), "https://example.net");
    EXPECT_TRUE(named.font().underline());
    // Measured with the label's font after binding, because that is the font the label sized
    // itself with.
    const QSize text = QFontMetrics(named.font()).size(Qt::TextSingleLine, named.text());
    EXPECT_EQ(named.geometry(), QRect(QPoint(30, 40), text)) << "keeps its top left, takes the text's size";
    named.SetUnderline(false);
    EXPECT_FALSE(named.font().underline());

    // Centred statics keep their middle.
    CLinkStatic centred(QStringLiteral("centred text"), &parent);
    centred.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    centred.setGeometry(100, 100, 300, 50);
    centred.PreSubclassWindow();
    // One pixel of slack allows for halving an odd difference in size. The old rectangle runs from
    // 100 to 399 across, so its centre is 249.
    EXPECT_LE(std::abs(centred.geometry().center().x() - QRect(100, 100, 300, 50).center().x()), 1);
    EXPECT_LE(std::abs(centred.geometry().center().y() - QRect(100, 100, 300, 50).center().y()), 1);
}

}  // namespace
