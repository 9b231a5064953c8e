/*
 * Assembles, as ActionScript bytecode, a small movie that loads another one into a level and
 * steers it from there. The helpers each return a piece of stack code, and ControlActions joins
 * them: stop, the tick clip, the callbacks, then the load. BuildSwfControlMovie wraps the result
 * in tags and a file header. Since the code is for a stack machine, the order of the pushes is the
 * order of the operands reversed.
 */
#include "media/SwfControlMovie.h"

#include "media/SwfWriter.h"

#include <QStringList>
#include <algorithm>

namespace {

using namespace Avm1;

const QString kMovie = QStringLiteral("_level1");

// Leaves the member's value on the stack for the code that follows to use.
QByteArray MovieMember(const QString& name)
{
    return PushValues({kMovie}) + Action(GetVariable) + PushValues({name}) + Action(GetMember);
}

// _level1.method(args...), the arguments being variable names.
QByteArray MovieCall(const QString& method, const QStringList& args = {})
{
    QByteArray code;
    // CallMethod takes the name, the object, the argument count and then the arguments, first one
    // on top. They are therefore pushed last to first, and the method name at the very end.
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        code += PushValues({*it}) + Action(GetVariable);
    return code + PushValues({int(args.size()), kMovie}) + Action(GetVariable) + PushValues({method}) +
           Action(CallMethod);
}

QByteArray ExternalInterface()
{
    return PushValues({QStringLiteral("flash")}) + Action(GetVariable) + PushValues({QStringLiteral("external")}) +
           Action(GetMember) + PushValues({QStringLiteral("ExternalInterface")}) + Action(GetMember);
}

// ExternalInterface.addCallback(name, null, fn)
QByteArray AddCallback(const QString& name, const QByteArray& function)
{
    // The function goes in first because it is the last argument; 3 is the argument count. The
    // closing Pop removes the call's result, which would otherwise stay on the stack.
    return function + PushValues({QVariant(), name, 3}) + ExternalInterface() +
           PushValues({QStringLiteral("addCallback")}) + Action(CallMethod) + Action(Pop);
}

// _root.createEmptyMovieClip("__qv", 1048000).onEnterFrame =
//     function () { ExternalInterface.call("__qvTick", _level1._currentframe); }
QByteArray TickClip()
{
    // The frame number is pushed before the callback's name, being the second argument of call.
    // ActionScript counts _currentframe from 1, while MoviePlayer counts from 0.
    const QByteArray body = MovieMember(QStringLiteral("_currentframe")) +
                            PushValues({QStringLiteral("__qvTick"), 2}) + ExternalInterface() +
                            PushValues({QStringLiteral("call")}) + Action(CallMethod) + Action(Pop);
    // The new clip that createEmptyMovieClip returns stays on the stack and serves as the object
    // for SetMember, so no Pop may come between them.
    return PushValues({1048000, QStringLiteral("__qv"), 2, QStringLiteral("_root")}) + Action(GetVariable) +
           PushValues({QStringLiteral("createEmptyMovieClip")}) + Action(CallMethod) +
           PushValues({QStringLiteral("onEnterFrame")}) + Function({}, body) + Action(SetMember);
}

QByteArray ControlActions()
{
    QByteArray code = Action(Stop) + TickClip();
    // The argument "n" names the function's own parameter; MovieCall looks it up as a variable
    // when the callback runs.
    code += AddCallback(QStringLiteral("qGoto"),
                        Function({QStringLiteral("n")}, MovieCall(QStringLiteral("gotoAndStop"), {QStringLiteral("n")}) +
                                                            Action(Pop)));
    code += AddCallback(QStringLiteral("qPlay"), Function({}, MovieCall(QStringLiteral("play")) + Action(Pop)));
    code += AddCallback(QStringLiteral("qStop"), Function({}, MovieCall(QStringLiteral("stop")) + Action(Pop)));
    code += AddCallback(QStringLiteral("qPrev"), Function({}, MovieCall(QStringLiteral("prevFrame")) + Action(Pop)));
    // qCur and qTotal hand their value back with Return, where the callbacks above drop theirs
    // with Pop.
    code += AddCallback(QStringLiteral("qCur"),
                        Function({}, MovieMember(QStringLiteral("_currentframe")) + Action(Return)));
    code += AddCallback(QStringLiteral("qTotal"),
                        Function({}, MovieMember(QStringLiteral("_totalframes")) + Action(Return)));
    // loadMovieNum(movieUrl, 1)
    code += PushValues({QStringLiteral("movieUrl")}) + Action(GetVariable) + PushValues({kMovie}) +
            Action(GetUrl2, QByteArray(1, '\0'));
    return code;
}

}  // namespace

QByteArray BuildSwfControlMovie(const SwfInfo& info)
{
    // FileAttributes has to be the first tag from version 8 on. With its bytes zero the
    // ActionScript 3 flag is off, as this bytecode needs.
    QByteArray tags = SwfTag(SwfTagFileAttributes, QByteArray(4, '\0'));
    const QRgb bg = info.hasBackground ? info.background : qRgb(255, 255, 255);
    tags += SwfTag(SwfTagSetBackgroundColor, SwfBytes({qRed(bg), qGreen(bg), qBlue(bg)}));
    tags += DoAction(ControlActions());
    tags += SwfTag(SwfTagShowFrame);
    tags += SwfTag(SwfTagEnd);
    // A stage the header field can hold, whatever the movie claims.
    const int w = std::clamp(info.width, 1, 32767);
    // A height of 0 becomes 1 and one of 40000 becomes 32767.
    const int h = std::clamp(info.height, 1, 32767);
    // A movie with a zero rate would give the control movie no usable tick, so 12 frames per
    // second stands in.
    const double rate = info.frameRate > 0 ? info.frameRate : 12.0;
    return SwfFileBytes(8, SwfBody(w, h, rate, 1, tags), false);
}
