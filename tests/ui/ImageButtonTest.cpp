/*
 * Checks a picture button mostly by the pixels it paints: the tests give it pictures and input,
 * grab the parent window and compare colours and positions. Each fixture test gets a fresh window
 * with a plain green background, so wherever the button paints nothing the green shows through.
 * The red square in the test picture is the marker: its first pixel in a grab tells where the
 * picture was placed or shifted to. Hover is driven by calling the button directly with a position
 * and the held mouse buttons, while clicks go through Qt's event delivery. The last test looks at
 * the numbered pictures alone and needs no window.
 */
#include "ui/widgets/ButtonPictures.h"
#include "ui/widgets/ImageButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Green and pure red differ from each other and from the black and white of the hover box, so the
// colour of a pixel tells which layer it came from.
const QColor kParentColor(0, 160, 0);
const QColor kRed(255, 0, 0);

// A 16 x 16 picture on the key colour with a red 4 x 4 square at (6, 6).
QImage TestPicture()
{
    QImage img(16, 16, QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels, so the whole picture is filled before the
    // square is drawn into it.
    img.fill(ToQRgb(kButtonKeyColor));
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            img.setPixelColor(x, y, kRed);
    return img;
}

class ImageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, kParentColor);
        window->setPalette(pal);
        // The window owns the button as its Qt child and deletes it, so the raw pointer is valid
        // only as long as the window and must not be deleted by a test.
        button = new CImageButton(window.get());
        button->setGeometry(10, 10, 30, 30);
        window->resize(60, 60);
        window->show();
        window->activateWindow();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The button's pixels as it shows on its parent.
    QImage Look() { return window->grab(QRect(10, 10, 30, 30)).toImage().convertToFormat(QImage::Format_RGB32); }

    // The first row and column of the red square in a look, or (-1, -1).
    static QPoint RedAt(const QImage& look)
    {
        // The scan runs row by row from the top, so the first hit is the square's top left corner.
        // The match is exact: a blended or scaled red would not count.
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                if (look.pixelColor(x, y) == kRed)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    }

    std::unique_ptr<QWidget> window;
    CImageButton* button = nullptr;
};

TEST_F(ImageButtonTest, SetBitmapsReportsPicturesWithoutSize)
{
    // The result counts the given pictures that have no size: 0 for a usable one, 1 for a null
    // image. The normal picture is not passed here, so it stays unset without being counted.
    EXPECT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    EXPECT_TRUE(button->m_imageIn.IsSet());
    EXPECT_EQ(button->m_imageIn.width, 16);
    EXPECT_EQ(button->m_imageIn.transparent, kButtonKeyColor);
    EXPECT_FALSE(button->m_imageOut.IsSet());

    // A picture without size also clears the one set before: m_imageIn was set above and is unset
    // after this call.
    EXPECT_EQ(button->SetBitmaps(QImage(), kButtonKeyColor), 1);
    EXPECT_FALSE(button->m_imageIn.IsSet());
    // Pictures by number; an unknown number has no picture.
    EXPECT_EQ(button->SetBitmaps(213, kButtonKeyColor), 0);
    EXPECT_EQ(button->SetBitmaps(12345, kButtonKeyColor), 1);
}

TEST_F(ImageButtonTest, TheKeyColourShowsTheParentAndThePictureIsCentred)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    // The mask is set on the key pixels only.
    const QImage mask = button->m_imageIn.mask.toImage();
    // White marks a key pixel and black a pixel of the picture: (0, 0) is background, (7, 7) lies
    // in the square, which covers 6 to 9 both ways.
    EXPECT_EQ(mask.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(mask.pixelColor(7, 7), QColor(Qt::black));

    const QImage look = Look();
    // The set keeps each colour once, so a single stray pixel anywhere in the 30 x 30 area adds an
    // entry and fails the comparison.
    std::set<QRgb> colors;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            colors.insert(look.pixel(x, y));
    // Nothing but the parent and the red square: no edge, no key grey.
    EXPECT_EQ(colors, (std::set<QRgb>{kParentColor.rgb(), kRed.rgb()}));
    // Centred in 30 x 30: the picture starts at 7, its square at 13.
    EXPECT_EQ(RedAt(look), QPoint(13, 13));
}

TEST_F(ImageButtonTest, HoverDrawsAFramedWhiteBoxUntilTheMouseLeaves)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    // Positions are in the button's own coordinates, so (5, 5) is inside its 30 x 30 area.
    button->TrackHover(QPoint(5, 5), Qt::NoButton);
    EXPECT_TRUE(button->m_hover);
    QImage look = Look();
    // The box fills the whole button, with its frame on the outermost pixels 0 and 29. The picture
    // stays at 13, so hovering alone does not move it.
    EXPECT_EQ(look.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(look.pixelColor(29, 29), QColor(Qt::black));
    EXPECT_EQ(look.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(RedAt(look), QPoint(13, 13));

    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once, so the flag can be read on the next line without running the
    // event loop.
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->m_hover);
    EXPECT_EQ(Look().pixelColor(0, 0), kParentColor);

    // A move off the button, a lost focus and a disabled button end the hover too.
    button->TrackHover(QPoint(5, 5), Qt::NoButton);
    // Only x leaves the button: 50 is beyond its width of 30, while y stays in range.
    button->TrackHover(QPoint(50, 5), Qt::NoButton);
    EXPECT_FALSE(button->m_hover);
    // Hovers again, because the move above ended the hover and disabling must have one to end.
    button->TrackHover(QPoint(5, 5), Qt::NoButton);
    button->setEnabled(false);
    EXPECT_FALSE(button->m_hover);
}

TEST_F(ImageButtonTest, DraggingInWithTheLeftButtonDoesNotHover)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    // The position is the one that starts a hover in the test above, so the held left button alone
    // makes the difference.
    button->TrackHover(QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(button->m_hover);
    // A button that is not flat never hovers.
    button->m_flat = false;
    // No mouse button is held this time, so only m_flat can keep the hover off.
    button->TrackHover(QPoint(5, 5), Qt::NoButton);
    EXPECT_FALSE(button->m_hover);
}

TEST_F(ImageButtonTest, PressedShiftsThePictureByOnePixel)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    // setDown changes the pressed state without a mouse event, so nothing is clicked. The square
    // moves from 13 to 14 in both directions and must come back.
    button->setDown(true);
    EXPECT_EQ(RedAt(Look()), QPoint(14, 14));
    button->setDown(false);
    EXPECT_EQ(RedAt(Look()), QPoint(13, 13));
}

TEST_F(ImageButtonTest, TextSitsRightOfThePictureAndShiftsWhenPressed)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    button->setText(QStringLiteral("A"));
    // Pins the button to the rectangle that Look grabs, so the positions below are relative to its
    // corner.
    button->setGeometry(10, 10, 30, 30);
    // With text the picture sits 3 pixels from the left, centred vertically.
    EXPECT_EQ(RedAt(Look()), QPoint(9, 13));
    // Collects the columns that hold text. The scan starts at 22, which is 3 of margin, 16 of
    // picture and 3 of gap; a picture shifted by one ends at column 19 and so is not taken for
    // text.
    auto textColumns = [this](const QImage& look) {
        std::set<int> xs;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 22; x < look.width(); ++x)
                if (look.pixelColor(x, y) != kParentColor)
                    xs.insert(x);
        return xs;
    };
    const std::set<int> normal = textColumns(Look());
    // Both sets must have entries before their first columns are compared, as begin() of an empty
    // set may not be dereferenced.
    ASSERT_FALSE(normal.empty());
    button->setDown(true);
    const std::set<int> pressed = textColumns(Look());
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(*pressed.begin(), *normal.begin() + 1);
}

TEST_F(ImageButtonTest, TheTextKeepsItsMarginInsideTheHoverBox)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    const struct { const char* caption; bool pressed; } cases[] = {
        {"A", false}, {"A", true}, {"D", true}, {"W", false}, {"W", true}, {"PEN", true},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.caption) + (c.pressed ? " pressed" : " hovered");
        button->setText(QString::fromLatin1(c.caption));
        // The button takes exactly the size it asks for, so the hint itself must leave room for
        // the margin and for the one-pixel shift of a pressed button.
        const QSize size = button->sizeHint();
        button->setGeometry(10, 10, size.width(), size.height());
        // The hover is started for each caption, before the button is set down, so the white box
        // lies behind the text in both cases.
        button->TrackHover(QPoint(2, 2), Qt::NoButton);
        button->setDown(c.pressed);
        const QImage look = window->grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        // The frame is the last column; the two before it stay white, as the two
        // between the frame and the picture on the left do.
        int inked = 0;
        // At a width of 60 the columns 57 and 58 are checked and 59 is the frame. The first and
        // last rows are left out because the frame runs there too.
        for (int y = 1; y < look.height() - 1; ++y)
            for (int x = look.width() - 3; x < look.width() - 1; ++x)
                inked += look.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(inked, 0) << name;
        // The text is there, right of the picture.
        int text = 0;
        // At a width of 60 this covers columns 22 to 55. Without it a button that draws no text
        // would pass the margin check.
        for (int y = 1; y < look.height() - 1; ++y)
            for (int x = 3 + 16 + 3; x < look.width() - 4; ++x)
                text += look.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(text, 0) << name;
        // Released again so that the next caption starts from the normal state.
        button->setDown(false);
    }
}

TEST_F(ImageButtonTest, ARaisedButtonHasTwoBevelEdges)
{
    button->m_flat = false;
    // Drops the focus the button may hold, so the bevel is compared in its look without focus.
    button->clearFocus();
    const QPalette& pal = button->palette();
    const QImage look = Look();
    // The bevel stops short of the last row and column.
    const int r = look.width() - 2;
    const int b = look.height() - 2;
    // For a button of 30 x 30 both r and b are 28: the outer shadow lies on row and column 28, the
    // inner dark edge on 27. Where a light and a dark edge meet at the top right or bottom left,
    // the darker one has the corner.
    const struct
    {
        const char* name;
        QPoint at;
        QPalette::ColorRole role;
    } edges[] = {
        {"outer top", {5, 0}, QPalette::Light},       {"outer left", {0, 5}, QPalette::Light},
        {"outer bottom", {5, b}, QPalette::Shadow},   {"outer right", {r, 5}, QPalette::Shadow},
        {"top right corner", {r, 0}, QPalette::Shadow}, {"bottom left corner", {0, b}, QPalette::Shadow},
        {"inner top", {5, 1}, QPalette::Midlight},    {"inner left", {1, 5}, QPalette::Midlight},
        {"inner bottom", {5, b - 1}, QPalette::Dark}, {"inner right", {r - 1, 5}, QPalette::Dark},
        {"inner top right", {r - 1, 1}, QPalette::Dark},
    };
    for (const auto& e : edges)
        EXPECT_EQ(look.pixelColor(e.at).rgb(), pal.color(e.role).rgb()) << e.name;
}

TEST_F(ImageButtonTest, DisabledTextIsEmbossed)
{
    button->setText(QStringLiteral("W"));
    // Gathers every colour in the button's current rectangle, so the looks before and after
    // disabling can be compared whatever the shape of the glyph.
    auto textColors = [this] {
        std::set<QRgb> colors;
        const QImage look = window->grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                colors.insert(look.pixel(x, y));
        return colors;
    };
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    button->setGeometry(QRect(QPoint(10, 10), button->sizeHint()));
    const std::set<QRgb> enabled = textColors();
    button->setEnabled(false);
    const std::set<QRgb> disabled = textColors();
    // Read after disabling on purpose: a widget's palette answers for its current state, so this
    // is the Light colour of the disabled group.
    const QRgb light = button->palette().color(QPalette::Light).rgb();
    EXPECT_EQ(disabled.count(light), 1u);
    // Light is absent while the button is enabled, so its presence above comes from the disabled
    // drawing and not from the background or the picture.
    EXPECT_EQ(enabled.count(light), 0u);
}

TEST_F(ImageButtonTest, ADoubleClickMakesTwoClicks)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // A mouse event carries the buttons held after it took place, so a release reports none while
    // a press or double click reports the left one.
    auto send = [this](QEvent::Type type) {
        const QPointF at(5, 5);
        QMouseEvent e(type, at, button->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &e);
    };
    // Down, up, double click, up: the second press comes as the double click.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    // No separate press comes before this event, so the double click itself has to put the button
    // down for the release to count as a click.
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks.count(), 2);
    // The same where the platform also sends the second press before the double click.
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonPress);
    // The button is already down here, so the double click must not add a click of its own: the
    // count goes from 2 to 4, not 5.
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(ImageButtonTest, CheckBoxModeTogglesAndLooksPressedWithoutShifting)
{
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor), 0);
    button->SetCheckBoxMode(true);
    // mouseClick sends one press and one release, which toggles the check state once; the second
    // call further down toggles it back.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(RedAt(Look()), QPoint(13, 13));
    // The pressed look now comes from the check state, as the mouse button is already up. Unlike
    // setDown, it leaves the picture at 13.
    EXPECT_TRUE(button->m_pressed);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button->IsChecked());
}

TEST_F(ImageButtonTest, ANormalPictureShowsUntilHover)
{
    QImage out = TestPicture();
    out.fill(ToQRgb(kButtonKeyColor));
    out.setPixelColor(0, 0, Qt::blue);
    // The first picture and key are for hover, the second pair for the normal state. The blue
    // pixel at (0, 0) of the normal picture lands on (7, 7), since (30 - 16) / 2 = 7.
    ASSERT_EQ(button->SetBitmaps(TestPicture(), kButtonKeyColor, out, kButtonKeyColor), 0);
    EXPECT_EQ(RedAt(Look()), QPoint(-1, -1));
    EXPECT_EQ(Look().pixelColor(7, 7), QColor(Qt::blue));
    button->TrackHover(QPoint(5, 5), Qt::NoButton);
    EXPECT_EQ(RedAt(Look()), QPoint(13, 13));
}

TEST(ButtonPicturesTest, EveryActionPictureIsDrawnOnTheKeyColour)
{
    // The set drops repeated numbers, so reaching 8 x 6 = 48 entries proves that no two actions
    // share a picture.
    std::set<int> ids;
    for (int type = 0; type < 8; ++type) {
        const ActionPictures p = ActionPicturesFor(type);
        for (int id : {p.a, p.d, p.w, p.s, p.b, p.f}) {
            ids.insert(id);
            const QImage img = ButtonPicture(id);
            ASSERT_FALSE(img.isNull()) << id;
            // One key-coloured corner of the two is enough, since a drawing may reach into the
            // bottom left or the top right.
            EXPECT_EQ(FromQRgb(img.pixel(0, img.height() - 1)) == kButtonKeyColor
                          || FromQRgb(img.pixel(img.width() - 1, 0)) == kButtonKeyColor,
                      true)
                << id;
        }
    }
    // Six distinct numbers per type, 48 in all, as the panel's table has them.
    EXPECT_EQ(ids.size(), 48u);
    EXPECT_FALSE(ButtonPicture(kPenPicture).isNull());
    // An unknown number gives a null image, which SetBitmaps then counts as a picture without
    // size.
    EXPECT_TRUE(ButtonPicture(100).isNull());
    // Types outside the list show the pictures of the last type.
    EXPECT_EQ(ActionPicturesFor(9).a, 236);
    EXPECT_EQ(ActionPicturesFor(6).a, 195);
    EXPECT_EQ(ActionPicturesFor(6).f, 198);
}

}  // namespace
