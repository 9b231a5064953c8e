#pragma once
// How many connections a signal of an object has, for tests that check that a
// window listens to the document exactly once, or no longer after it went away.
#include <QObject>

namespace signal_receivers_detail {
// QObject::receivers is protected: a derived class may name it, and the member
// pointer it yields applies to any QObject.
struct Peek : QObject
{
    static int Count(const QObject& object, const char* signal) { return (object.*(&Peek::receivers))(signal); }
};
}  // namespace signal_receivers_detail

// signal as SIGNAL(name(args)).
inline int ReceiverCount(const QObject& object, const char* signal)
{
    return signal_receivers_detail::Peek::Count(object, signal);
}
