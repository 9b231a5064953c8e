#pragma once
// System-wide hot keys Ctrl+Alt+<key>, grabbed on the X11 root window for as long
// as this object holds them. A press is handed on later from the event loop, as a
// posted message would be. Where there is no X11 connection, or another client
// already holds the key, Register says so and nothing else happens.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <vector>

class X11HotKeys : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // X11 key symbols of the keys the editor grabs.
    static constexpr quint32 KeyF5 = 0xFFC2;
    static constexpr quint32 KeyF7 = 0xFFC4;

    explicit X11HotKeys(QObject* parent = nullptr);
    ~X11HotKeys() override;

    // Grabs Ctrl+Alt+keysym (with or without Caps Lock and Num Lock) as id. False
    // when it cannot be grabbed.
    bool Register(int id, quint32 keysym);
    void UnregisterAll();
    bool IsRegistered(int id) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void activated(int id);

private:
    struct Grab
    {
        int id;
        quint8 keycode;
    };
    void Ungrab(quint8 keycode);

    std::vector<Grab> m_grabs;
    bool m_filterInstalled = false;
};
