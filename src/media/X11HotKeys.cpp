/*
 * Puts passive key grabs on the X11 root window and turns matching key presses into the activated
 * signal. Register finds the key code, grabs it for each lock state and records it in m_grabs;
 * nativeEventFilter then compares incoming presses with that list. The event filter is installed
 * with the first successful grab and removed by UnregisterAll, which the destructor also runs.
 */
#include "media/X11HotKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

constexpr quint16 kHotKeyModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;  // Ctrl+Alt
// Caps Lock and Num Lock (Mod2 on nearly every keyboard map) must not stop the keys.
constexpr quint16 kLockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

xcb_connection_t* Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The first key code that carries the key symbol, or 0.
quint8 KeycodeOf(xcb_connection_t* c, quint32 keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, quint8(first), quint8(count)), nullptr);
    if (!reply)
        return 0;
    quint8 found = 0;
    const int perCode = reply->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int total = xcb_get_keyboard_mapping_keysyms_length(reply);
    // The reply is a flat table with perCode symbols for each key code, so dividing the index
    // gives the code: with first 8 and perCode 7, index 100 is code 8 + 14 = 22.
    for (int i = 0; perCode > 0 && i < total; ++i) {
        if (syms[i] == keysym) {
            found = quint8(first + i / perCode);
            break;
        }
    }
    std::free(reply);
    return found;
}

}  // namespace

X11HotKeys::X11HotKeys(QObject* parent) : QObject(parent) {}

X11HotKeys::~X11HotKeys()
{
    UnregisterAll();
}

bool X11HotKeys::Register(int id, quint32 keysym)
{
    xcb_connection_t* c = Connection();
    if (!c || IsRegistered(id))
        return false;
    const xcb_window_t root = RootWindow(c);
    const quint8 keycode = KeycodeOf(c, keysym);
    if (root == XCB_WINDOW_NONE || keycode == 0)
        return false;
    // A grab matches the modifier state exactly, so one hot key takes four grabs, one for each
    // state of the two locks.
    for (quint16 locks : kLockCombinations) {
        // Reported on the root window whichever window has the focus.
        xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 0, root, kHotKeyModifiers | locks, keycode,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer. If one combination is refused, the ones already taken are
        // given back, so a key is held in all four states or not at all.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            std::free(error);
            Ungrab(keycode);
            return false;
        }
    }
    m_grabs.push_back({id, keycode});
    if (!m_filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    return true;
}

void X11HotKeys::Ungrab(quint8 keycode)
{
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    const xcb_window_t root = RootWindow(c);
    for (quint16 locks : kLockCombinations)
        xcb_ungrab_key(c, keycode, root, kHotKeyModifiers | locks);
    // Ungrab requests are only buffered until the flush sends them.
    xcb_flush(c);
}

void X11HotKeys::UnregisterAll()
{
    for (const Grab& g : m_grabs)
        Ungrab(g.keycode);
    m_grabs.clear();
    // The application object may already be gone when the destructor gets here.
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_filterInstalled = false;
}

bool X11HotKeys::IsRegistered(int id) const
{
    return std::any_of(m_grabs.begin(), m_grabs.end(), [id](const Grab& g) { return g.id == id; });
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Other modifier bits may be set: with Caps Lock on, the state 2 + 4 + 8 = 14 still contains
    // Ctrl+Alt, 12.
    if ((key->state & kHotKeyModifiers) != kHotKeyModifiers || m_grabs.empty())
        return false;
    xcb_connection_t* c = Connection();
    if (!c || key->event != RootWindow(c))
        return false;
    for (const Grab& g : m_grabs) {
        if (g.keycode == key->detail) {
            // The id is copied because the queued call runs later, when m_grabs may have changed.
            // A call already queued still emits after UnregisterAll, but is dropped if this object
            // is destroyed.
            const int id = g.id;
            QMetaObject::invokeMethod(this, [this, id] { emit activated(id); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}
