// Against a real X server (run under Xvfb by CTest): a window of known colours is
// read through QScreen, by the screen source and by the sampling dialog through the
// hole of its marker window; the hot keys are grabbed on the root window and a
// Ctrl+Alt+F5 typed on the server starts sampling. Skipped without a display.
#include "ui/dialogs/GatherDlg.h"
#include "ui/dialogs/GatherWindowDlg.h"
#include "media/ScreenSource.h"
#include "support/AppFixture.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// A frameless window in four colours: red, green / blue, white.
class ColourWindow : public QWidget
{
public:
    explicit ColourWindow(const QRect& geometry)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int w = width() / 2;
        const int h = height() / 2;
        p.fillRect(0, 0, w, h, QColor(255, 0, 0));
        p.fillRect(w, 0, width() - w, h, QColor(0, 255, 0));
        p.fillRect(0, h, w, height() - h, QColor(0, 0, 255));
        p.fillRect(w, h, width() - w, height() - h, QColor(255, 255, 255));
    }
};

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The test's own X server (no window manager, 1280 x 1024), not a desktop's.
bool OnPrivateServer()
{
    return !qEnvironmentVariableIsEmpty("QUORVEL_TEST_PRIVATE_X");
}

// Waits until the X server has drawn what was asked.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QTest::qWait(60);
}

class X11Test : public AppFixture
{
protected:
    void SetUp() override
    {
        if (!OnX11())
            GTEST_SKIP() << "no X display";
        AppFixture::SetUp();
    }
};

// Pixel (x, y) of a capture as 0xRRGGBB.
quint32 Pixel(const CapturedFrame& f, int x, int y)
{
    return f.At(x, y);
}

TEST_F(X11Test, TheScreenSourceReadsAWindowOfKnownColours)
{
    ColourWindow window(QRect(100, 100, 80, 60));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();

    QtScreenSource source;
    ASSERT_TRUE(source.CanRead());
    if (OnPrivateServer()) {
        EXPECT_EQ(source.ScreenSize(), QSize(1280, 1024));
    }
    const QImage grabbed = source.Grab(QRect(100, 100, 80, 60));
    ASSERT_EQ(grabbed.size(), QSize(80, 60));
    auto capture = CaptureFromImage(grabbed);
    EXPECT_EQ(Pixel(*capture, 0, 0), 0xFF0000u);
    EXPECT_EQ(Pixel(*capture, 39, 29), 0xFF0000u);
    EXPECT_EQ(Pixel(*capture, 40, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(*capture, 79, 29), 0x00FF00u);
    EXPECT_EQ(Pixel(*capture, 0, 30), 0x0000FFu);
    EXPECT_EQ(Pixel(*capture, 79, 59), 0xFFFFFFu);
    // A rectangle reaching past the screen's edge is black there.
    const QSize screen = source.ScreenSize();
    const QImage edge = source.Grab(QRect(screen.width() - 10, screen.height() - 24, 20, 30));
    ASSERT_EQ(edge.size(), QSize(20, 30));
    EXPECT_EQ(edge.pixel(15, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(edge.pixel(5, 27) & 0xFFFFFF, 0u);
}

TEST_F(X11Test, TheDialogSamplesTheWindowThroughTheMarkersHole)
{
    // A window manager may place the marker where it likes.
    if (!OnPrivateServer())
        GTEST_SKIP() << "needs the test's own X server";
    const QRect area(250, 120, 150, 100);  // the dialog's default rectangle
    ColourWindow window(area);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    CGatherDlg dialog;
    dialog.OnInitDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Marker()));
    Settle();
    ASSERT_EQ(dialog.Marker()->ClientRectOnScreen(), area);
    // Idle, the red marker lies over the window.
    auto covered = CaptureFromImage(dialog.Source().Grab(area));
    EXPECT_EQ(Pixel(*covered, 120, 80), 0xFF0000u);

    dialog.m_countEdit->setText("2");
    dialog.OnSample();
    Settle();
    dialog.OnTimer(CGatherDlg::SampleTimer);
    dialog.OnTimer(CGatherDlg::SampleTimer);
    dialog.OnTimer(CGatherDlg::SampleTimer);
    EXPECT_EQ(dialog.m_state, CGatherDlg::StateIdle);
    ASSERT_EQ(dialog.m_frames.GetCount(), 2);
    for (const CapturedFrame* f : dialog.m_frames) {
        ASSERT_EQ(f->m_width, 150);
        EXPECT_EQ(Pixel(*f, 10, 10), 0xFF0000u);
        EXPECT_EQ(Pixel(*f, 140, 10), 0x00FF00u);
        EXPECT_EQ(Pixel(*f, 10, 90), 0x0000FFu);
        EXPECT_EQ(Pixel(*f, 140, 90), 0xFFFFFFu);
        // The unused byte is 0.
        EXPECT_EQ(f->m_pixels[0] >> 24, 0u);
    }
}

// The key code that carries the key symbol.
xcb_keycode_t Keycode(xcb_connection_t* c, xcb_keysym_t sym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, quint8(count)), nullptr);
    xcb_keycode_t found = 0;
    if (reply) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int total = xcb_get_keyboard_mapping_keysyms_length(reply);
        for (int i = 0; i < total && reply->keysyms_per_keycode; ++i)
            if (syms[i] == sym) {
                found = xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
                break;
            }
        std::free(reply);
    }
    return found;
}

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// X servers switch consoles on Ctrl+Alt+F1..F12 and never pass those keys on; on
// the test's own server the key is made a plain key.
void MakePlainKey(xcb_keysym_t key)
{
    xcb_connection_t* c = Connection();
    const xcb_keysym_t syms[2] = {key, key};
    xcb_change_keyboard_mapping(c, 1, Keycode(c, key), 2, syms);
    xcb_flush(c);
    QTest::qWait(50);
}

// Types Ctrl+Alt+key on the server, as the keyboard would.
void TypeCtrlAlt(xcb_keysym_t key)
{
    xcb_connection_t* c = Connection();
    const xcb_keycode_t ctrl = Keycode(c, 0xFFE3);  // Control_L
    const xcb_keycode_t alt = Keycode(c, 0xFFE9);   // Alt_L
    const xcb_keycode_t k = Keycode(c, key);
    for (xcb_keycode_t code : {ctrl, alt, k})
        xcb_test_fake_input(c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    for (xcb_keycode_t code : {k, alt, ctrl})
        xcb_test_fake_input(c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c);
}

TEST_F(X11Test, HotKeysOnTheRootWindowStartAndStopSampling)
{
    // A desktop may hold these keys itself; the test's own server does not.
    if (!OnPrivateServer())
        GTEST_SKIP() << "grabbing and typing the keys needs the test's own X server";
    CGatherDlg dialog;
    dialog.OnInitDialog();
    ASSERT_TRUE(dialog.HotKeysRegistered());
    dialog.m_countEdit->setText("1000");
    MakePlainKey(X11HotKeys::KeyF5);
    MakePlainKey(X11HotKeys::KeyF7);

    TypeCtrlAlt(X11HotKeys::KeyF5);
    for (int i = 0; i < 50 && dialog.m_state != CGatherDlg::StateSampling; ++i)
        QTest::qWait(20);
    EXPECT_EQ(dialog.m_state, CGatherDlg::StateSampling);
    EXPECT_TRUE(dialog.IsTimerRunning(CGatherDlg::SampleTimer));

    TypeCtrlAlt(X11HotKeys::KeyF7);
    for (int i = 0; i < 50 && dialog.m_state != CGatherDlg::StateIdle; ++i)
        QTest::qWait(20);
    EXPECT_EQ(dialog.m_state, CGatherDlg::StateIdle);
    EXPECT_FALSE(dialog.IsTimerRunning(CGatherDlg::SampleTimer));
}

}  // namespace
