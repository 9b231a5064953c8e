/*
 * Exercises the colour button and its palette popup, from the cell table and the hex text up to
 * whole mouse gestures. Events are sent straight to the widgets with global positions: a press on
 * the button opens the popup, and later moves and releases go to the popup, whether the mouse was
 * dragged or clicked. The fixture counts two notices. The colour notice is posted, so it is
 * counted only once events have been processed, while the close notice arrives at once. Tests
 * therefore process events before they check the first count, even when they expect zero.
 */
#include "support/AppFixture.h"
#include "ui/widgets/ColorButton.h"
#include "ui/widgets/ColorPaletteTable.h"
#include "ui/widgets/ColorPaletteWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <memory>

namespace {

using namespace ColorPalette;

// Delivers one mouse event synchronously to the given widget, whatever really lies under the
// point. `buttons` is the state after the event, as Qt defines it: the left button for a press or
// a drag, none for a release or a plain hover.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    // Qt reports no causing button for a move, and held buttons show only in `buttons`.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A top-level window painted in one colour, for the eyedropper.
class SolidWindow : public QWidget
{
public:
    explicit SolidWindow(QColor c) : m_color(c) {}

protected:
    // Fills the whole widget, so whichever inner point is sampled gives the same colour.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// Places a button and its buddy label in a small top-level host. The host owns both as Qt
// children, so the raw pointers are valid only until TearDown resets it.
class ColorButtonTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        m_host = std::make_unique<QWidget>();
        m_host->setGeometry(20, 20, 300, 80);
        m_button = new CColorButton(m_host.get());
        m_button->setGeometry(10, 10, 40, 22);
        m_buddy = new QLabel(m_host.get());
        m_buddy->setGeometry(60, 10, 100, 22);
        m_button->SetBuddy(m_buddy);
        // The lambdas capture the fixture without a context object. That holds because the
        // connections end with the button, which is destroyed in TearDown while the fixture is
        // still alive.
        QObject::connect(m_button, &CColorButton::colorSet, [this](COLORREF c) {
            ++m_setCount;
            m_lastSet = c;
        });
        // Reads the colour inside the handler, so a test can tell whether it was already stored
        // when the close notice went out.
        QObject::connect(m_button, &CColorButton::xcomboListLButtonUp, [this] {
            ++m_closeCount;
            m_colorAtClose = m_button->GetColor();
        });
        m_host->show();
    }
    void TearDown() override
    {
        m_host.reset();
        // Closed popups are deleted later, so their pending deletions are carried out here, before
        // the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    // Gives the button a known colour and swallows the notice this causes, so m_setCount then
    // counts only what the test does. m_closeCount is left as it is.
    void StartWith(COLORREF c)
    {
        m_button->SetColor(c);
        QCoreApplication::processEvents();
        m_setCount = 0;
    }
    QPoint ButtonPoint() const { return m_button->mapToGlobal(m_button->rect().center()); }
    CColorPaletteWnd* Popup() const { return m_button->Palette(); }
    // Gives the global point four pixels past a cell's left and top grid lines, so it never falls
    // on a line. With a pitch of 10, column 3 and row 2 give popup point (34, 24). It needs an
    // open popup, so take the point before any step that closes it.
    QPoint CellPoint(int column, int row) const
    {
        return Popup()->mapToGlobal(QPoint(kCellPitch * column + 4, kCellPitch * row + 4));
    }
    // Presses the colour button and lets go without moving: the popup stays open.
    void ClickButton()
    {
        // The press alone creates the popup. The release then goes to the popup, although the
        // point is still over the button.
        SendMouse(m_button, QEvent::MouseButtonPress, ButtonPoint(), Qt::LeftButton);
        ASSERT_NE(Popup(), nullptr);
        SendMouse(Popup(), QEvent::MouseButtonRelease, ButtonPoint(), Qt::NoButton);
    }

    std::unique_ptr<QWidget> m_host;
    CColorButton* m_button = nullptr;
    QLabel* m_buddy = nullptr;
    int m_setCount = 0;
    int m_closeCount = 0;
    // RGB() leaves the top byte zero, so this start value can't be mistaken for a colour that was
    // delivered.
    COLORREF m_lastSet = 0xFFFFFFFF;
    COLORREF m_colorAtClose = 0xFFFFFFFF;
};

// Cells are numbered row by row, 19 to a row. Column 0 holds greys from white down to black, and
// the other 18 columns by 12 rows hold the 216 colours whose channels are multiples of 51.
TEST(ColorPaletteTable, CellsHoldGreysAndTheColourCube)
{
    // In the cube green steps with the column, red with each block of six columns, and blue with
    // the row. Rows 6 to 11 start again at red 153. The last greys are listed singly because their
    // steps differ: 48 to 23 is 25, but 23 to 0 is 23.
    struct Case { int column, row; COLORREF color; } cases[] = {
        {1, 0, RGB(0, 0, 0)},          {0, 0, RGB(255, 255, 255)}, {18, 11, RGB(255, 255, 255)},
        {0, 9, RGB(48, 48, 48)},       {0, 10, RGB(23, 23, 23)},   {0, 11, RGB(0, 0, 0)},
        {2, 0, RGB(0, 51, 0)},         {7, 0, RGB(51, 0, 0)},      {1, 5, RGB(0, 0, 255)},
        {1, 6, RGB(153, 0, 0)},        {18, 5, RGB(102, 255, 255)}, {6, 3, RGB(0, 255, 153)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellColor(c.column + c.row * kColumns), c.color) << c.column << "," << c.row;
}

// Coordinates that are multiples of 10 are grid lines and belong to no cell. Point (19, 25) is
// column 1, row 2, so cell 1 + 2 * 19 = 39, and (185, 115) is the last cell, 18 + 11 * 19 = 227.
TEST(ColorPaletteTable, PointsOnGridLinesOrOutsideHitNoCell)
{
    struct Case { QPoint p; int cell; } cases[] = {
        {{5, 5}, 0},      {{15, 5}, 1},    {{185, 115}, 227}, {{19, 25}, 1 + 2 * 19},
        {{10, 5}, -1},    {{5, 20}, -1},   {{0, 0}, -1},      {{5, 125}, -1},
        {{190, 5}, -1},   {{-3, 5}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellAt(c.p), c.cell) << c.p.x() << "," << c.p.y();
}

// A COLORREF keeps red in its lowest byte, so the text reverses the byte order: 0x00336699 has red
// 0x99 and becomes #996633. The top byte is dropped, as the last case shows.
TEST(ColorButtonText, FormatsRedGreenBlueInHex)
{
    EXPECT_EQ(CColorButton::FormatColorText(0x00336699), "#996633");
    EXPECT_EQ(CColorButton::FormatColorText(0x00000000), "#000000");
    EXPECT_EQ(CColorButton::FormatColorText(0x00FFFFFF), "#FFFFFF");
    EXPECT_EQ(CColorButton::FormatColorText(0x0A0B0C0D), "#0D0C0B");
}

TEST_F(ColorButtonTest, SetColorTellsTheParentLaterAndWritesTheBuddy)
{
    m_button->SetColor(RGB(1, 2, 3));
    EXPECT_EQ(m_setCount, 0) << "posted, not sent";
    EXPECT_EQ(m_buddy->text(), "#010203");
    QCoreApplication::processEvents();
    EXPECT_EQ(m_setCount, 1);
    EXPECT_EQ(m_lastSet, RGB(1, 2, 3));
    EXPECT_EQ(m_button->GetColor(), RGB(1, 2, 3));
}

// A press and release on the button without a move must not count as a pick. The choice is made by
// a second click, with hovering changing only the preview until then.
TEST_F(ColorButtonTest, PlainClickLeavesThePopupOpenAndAClickOnACellPicks)
{
    StartWith(RGB(10, 20, 30));
    ClickButton();
    ASSERT_TRUE(m_button->IsPaletteOpen());
    EXPECT_EQ(Popup()->PreviewColor(), RGB(10, 20, 30));
    EXPECT_EQ(Popup()->OpeningColor(), RGB(10, 20, 30));
    EXPECT_EQ(m_closeCount, 0);

    // Kept in a variable because the same point serves three events, and CellPoint can't be asked
    // again once the release has closed the popup.
    const QPoint cell = CellPoint(3, 2);
    SendMouse(Popup(), QEvent::MouseMove, cell, Qt::NoButton);
    EXPECT_EQ(Popup()->HighlightedCell(), 3 + 2 * kColumns);
    EXPECT_EQ(Popup()->PreviewColor(), CellColor(3 + 2 * kColumns));
    SendMouse(Popup(), QEvent::MouseButtonPress, cell, Qt::LeftButton);
    SendMouse(Popup(), QEvent::MouseButtonRelease, cell, Qt::NoButton);

    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_button->GetColor(), CellColor(3 + 2 * kColumns));
    EXPECT_EQ(m_closeCount, 1);
    EXPECT_EQ(m_colorAtClose, CellColor(3 + 2 * kColumns)) << "the colour is stored before the close notice";
    EXPECT_EQ(m_buddy->text(), CColorButton::FormatColorText(CellColor(3 + 2 * kColumns)));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_setCount, 1);
    EXPECT_EQ(m_lastSet, CellColor(3 + 2 * kColumns));
}

// One gesture from press to release, without a click in between. RGB(1, 1, 1) is not among the
// expected colours, so each round proves a real change. Cell (9, 7) has red 153 + 51, green 2 * 51
// and blue 51, which gives (204, 102, 51).
TEST_F(ColorButtonTest, DragFromTheButtonAndReleaseOverACellPicks)
{
    struct Case { int column, row; COLORREF expected; } cases[] = {
        {1, 0, RGB(0, 0, 0)}, {0, 0, RGB(255, 255, 255)}, {18, 11, RGB(255, 255, 255)}, {9, 7, RGB(204, 102, 51)},
    };
    for (const Case& c : cases) {
        StartWith(RGB(1, 1, 1));
        // StartWith does not clear this count, so each round has to.
        m_closeCount = 0;
        SendMouse(m_button, QEvent::MouseButtonPress, ButtonPoint(), Qt::LeftButton);
        ASSERT_NE(Popup(), nullptr);
        const QPoint cell = CellPoint(c.column, c.row);
        SendMouse(Popup(), QEvent::MouseMove, cell, Qt::LeftButton);
        SendMouse(Popup(), QEvent::MouseButtonRelease, cell, Qt::NoButton);
        EXPECT_FALSE(m_button->IsPaletteOpen());
        EXPECT_EQ(m_button->GetColor(), c.expected) << c.column << "," << c.row;
        EXPECT_EQ(m_closeCount, 1);
    }
}

// An unchanged colour sends no colour notice, yet the popup still reports that it closed. Code
// waiting for the end of a choice must use the close notice.
TEST_F(ColorButtonTest, PickingTheSameColourStillSendsTheCloseNoticeOnly)
{
    StartWith(CellColor(5));
    SendMouse(m_button, QEvent::MouseButtonPress, ButtonPoint(), Qt::LeftButton);
    SendMouse(Popup(), QEvent::MouseMove, CellPoint(5, 0), Qt::LeftButton);
    SendMouse(Popup(), QEvent::MouseButtonRelease, CellPoint(5, 0), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_closeCount, 1);
    EXPECT_EQ(m_setCount, 0);
}

// First moves over a cell so that the preview really differs, then shows that the band restores
// the opening colour and clears the highlight.
TEST_F(ColorButtonTest, TheBottomBandGoesBackToTheColourAtOpening)
{
    StartWith(RGB(7, 8, 9));
    ClickButton();
    SendMouse(Popup(), QEvent::MouseMove, CellPoint(4, 4), Qt::NoButton);
    ASSERT_NE(Popup()->PreviewColor(), RGB(7, 8, 9));
    // The twelve rows of cells end at y = 120, so y = 140 lies below the grid.
    const QPoint band = Popup()->mapToGlobal(QPoint(120, 140));
    SendMouse(Popup(), QEvent::MouseMove, band, Qt::NoButton);
    EXPECT_EQ(Popup()->PreviewColor(), RGB(7, 8, 9));
    EXPECT_EQ(Popup()->HighlightedCell(), -1);
    SendMouse(Popup(), QEvent::MouseButtonPress, band, Qt::LeftButton);
    SendMouse(Popup(), QEvent::MouseButtonRelease, band, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_button->GetColor(), RGB(7, 8, 9));
    EXPECT_EQ(m_setCount, 0);
    EXPECT_EQ(m_closeCount, 1);
}

// With the button held, a move outside the popup samples the screen, here the centre of a plain
// window placed clear of the host.
TEST_F(ColorButtonTest, TheEyedropperReadsTheWindowUnderTheMouse)
{
    SolidWindow target(QColor(12, 200, 77));
    target.setGeometry(420, 300, 120, 80);
    target.show();
    StartWith(RGB(0, 0, 0));

    SendMouse(m_button, QEvent::MouseButtonPress, ButtonPoint(), Qt::LeftButton);
    ASSERT_NE(Popup(), nullptr);
    const QPoint inside = target.mapToGlobal(QPoint(60, 40));
    SendMouse(Popup(), QEvent::MouseMove, inside, Qt::LeftButton);
    EXPECT_EQ(Popup()->PreviewColor(), RGB(12, 200, 77));
    // Over no window at all the preview stays.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    SendMouse(Popup(), QEvent::MouseMove, screen.bottomRight() - QPoint(2, 2), Qt::LeftButton);
    EXPECT_EQ(Popup()->PreviewColor(), RGB(12, 200, 77));
    // Released over no window, so the button takes the last colour sampled and not one from the
    // release point.
    SendMouse(Popup(), QEvent::MouseButtonRelease, screen.bottomRight() - QPoint(2, 2), Qt::NoButton);
    EXPECT_EQ(m_button->GetColor(), RGB(12, 200, 77));
    EXPECT_EQ(m_closeCount, 1);
}

// The popup hangs below the button unless the room there is too small, and it moves sideways to
// stay on the screen. At screen.bottom() - 60 the button's last row is 29 pixels above the edge,
// while the cells alone need 120.
TEST_F(ColorButtonTest, ThePopupStaysOnTheScreenNearItsEdges)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case { QPoint hostPos; bool above; } cases[] = {
        {{20, 20}, false},
        {{screen.right() - 40, 20}, false},
        {{20, screen.bottom() - 60}, true},
        {{screen.right() - 40, screen.bottom() - 60}, true},
    };
    for (const Case& c : cases) {
        m_host->move(c.hostPos);
        ASSERT_TRUE(m_button->ShowPalette());
        const QRect popup = Popup()->geometry();
        // Measured from the shown button instead of worked out from hostPos. QRect::bottom() is
        // the last row inside, so the equalities below mean that popup and button share one row of
        // pixels.
        const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
        EXPECT_TRUE(screen.contains(popup)) << c.hostPos.x() << "," << c.hostPos.y();
        EXPECT_EQ(popup.size(), QSize(kWidth, kHeight));
        if (c.above)
            EXPECT_EQ(popup.bottom(), button.top());
        else
            EXPECT_EQ(popup.top(), button.bottom());
        m_button->ClosePalette();
        // Deletes the closed popup now, so the next round starts without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ColorButtonTest, MoreColoursOpensTheColourDialogAndKeepsTheColourOnCancel)
{
    StartWith(RGB(40, 50, 60));
    ClickButton();
    // The answer is queued before the click, because the click runs the whole dialog exchange
    // before it returns. An empty answer stands for cancel.
    m_prompter.colorAnswers.push_back(std::nullopt);
    Popup()->MoreColorsButton()->click();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Color), 1);
    EXPECT_EQ(m_prompter.Last(RecordedPrompt::Color)->caption, QStringLiteral("颜色"));
    EXPECT_EQ(m_button->GetColor(), RGB(40, 50, 60));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_setCount, 0);
    EXPECT_EQ(m_closeCount, 1);

    ClickButton();
    m_prompter.colorAnswers.push_back(QColor(200, 100, 50));
    Popup()->MoreColorsButton()->click();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_button->GetColor(), RGB(200, 100, 50));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_setCount, 1);
    EXPECT_EQ(m_lastSet, RGB(200, 100, 50));
}

// Moves over a cell first, so Escape has a preview to discard. The close notice is still sent
// once.
TEST_F(ColorButtonTest, EscapeClosesAndKeepsTheColour)
{
    StartWith(RGB(3, 4, 5));
    ClickButton();
    SendMouse(Popup(), QEvent::MouseMove, CellPoint(8, 8), Qt::NoButton);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(Popup(), &esc);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_button->GetColor(), RGB(3, 4, 5));
    EXPECT_EQ(m_setCount, 0);
    EXPECT_EQ(m_closeCount, 1);
}

// Losing activation counts as a pick only if the mouse has moved in the popup. ClickButton sends
// no move, so the first call leaves the popup open, and after the move the second one takes cell 2
// + 19 = 21.
TEST_F(ColorButtonTest, LosingActivationTakesThePreviewOnlyAfterAMove)
{
    StartWith(RGB(3, 4, 5));
    ClickButton();
    Popup()->OnDeactivated();
    EXPECT_TRUE(m_button->IsPaletteOpen()) << "nothing moved since the press";
    SendMouse(Popup(), QEvent::MouseMove, CellPoint(2, 1), Qt::NoButton);
    Popup()->OnDeactivated();
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_EQ(m_button->GetColor(), CellColor(2 + kColumns));
}

TEST_F(ColorButtonTest, AClosedPopupReportsNothingMore)
{
    StartWith(RGB(3, 4, 5));
    ClickButton();
    SendMouse(Popup(), QEvent::MouseMove, CellPoint(2, 1), Qt::NoButton);
    // The button gives up the popup on closing, so a guarded pointer keeps hold of it and would
    // turn null if it were deleted at once.
    QPointer<CColorPaletteWnd> popup = Popup();
    // The cell's point, taken while the popup is still the button's.
    const QPoint cell = CellPoint(2, 1);
    m_prompter.colorAnswers.push_back(std::nullopt);
    popup->MoreColorsButton()->click();
    ASSERT_FALSE(popup.isNull()) << "deleted later";
    // After the move above, an open popup would take the preview here. Once closed it must ignore
    // both calls, or the button's colour and the close count would change.
    popup->OnDeactivated();
    popup->OnLButtonUp(cell);
    EXPECT_EQ(m_closeCount, 1);
    EXPECT_EQ(m_button->GetColor(), RGB(3, 4, 5));
}

TEST_F(ColorButtonTest, OnlyOnePopupIsOpenAtATime)
{
    // Lives on the stack though it has a parent. It is destroyed at the end of the test, before
    // the host, and so removes itself from the host's children in time.
    CColorButton second(m_host.get());
    second.setGeometry(200, 10, 40, 22);
    second.show();
    ASSERT_TRUE(m_button->ShowPalette());
    ASSERT_TRUE(second.ShowPalette());
    EXPECT_FALSE(m_button->IsPaletteOpen());
    EXPECT_TRUE(second.IsPaletteOpen());
    EXPECT_EQ(CColorPaletteWnd::Current(), second.Palette());
    second.ClosePalette();
}

}  // namespace
