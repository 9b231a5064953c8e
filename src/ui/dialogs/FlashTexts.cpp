/*
 * Supplies the wording for the Flash dialog and its play bar, with one rule and one section for
 * all lookups. Text and Format fix that rule and section, and the other functions add a key and a
 * built-in wording. Nothing is cached here, so each call asks the lookup again.
 */
#include "ui/dialogs/FlashTexts.h"

#include "app/LanguageText.h"
#include "media/FlashDuration.h"

namespace {

QString Text(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguageConverted, QStringLiteral("Flash"), QString::fromLatin1(key), builtin);
}

QString Format(const char* key, const QString& builtin, std::initializer_list<FormatArg> args)
{
    return LookupFormat(TextRule::ByLanguageConverted, QStringLiteral("Flash"), QString::fromLatin1(key), builtin,
                        args);
}

}  // namespace

FlashTexts CurrentFlashTexts()
{
    // Widgets keep the strings they were given, so a dialog that is already built does not follow
    // a later language change.
    FlashTexts t;
    t.caption = Text("Caption", QStringLiteral("Flash"));
    t.playButton = Text("Play", QStringLiteral("play"));
    t.openButton = Text("Open", QStringLiteral("open"));
    t.okButton = Text("OK", QStringLiteral("ok"));
    t.paramGroup = Text("ParamGroup", QStringLiteral("Parameter"));
    t.fpsLabel = Text("FPS", QStringLiteral("FPS"));
    t.frameLabel = Text("Frame", QStringLiteral("Frame "));
    t.pixelGroup = Text("PixelGroup", QStringLiteral("Pixel "));
    t.openFilter = Text("OpenFilter", QStringLiteral("FLASH文件(*.swf)"));
    return t;
}

QString FlashStatusLine(int total, const QString& duration, int playing)
{
    // The arguments go in the order of the placeholders: total frames, duration, frame playing. A
    // translated text has to keep that order and those kinds.
    return Format("Status", QStringLiteral("该FLASH文件共有%d帧,大约用时:%s,正在播放:%d帧"),
                  {qlonglong(total), duration, qlonglong(playing)});
}

QString FlashFileLine(const QString& path)
{
    // The path is appended and not passed through Format, so a percent sign in a file name stays
    // as it is.
    return Text("FileLine", QStringLiteral("正在播放文件:")) + path;
}

QString FlashDurationText(int frames)
{
    const FlashDuration d = EstimateFlashDuration(frames);
    return Format("Duration", QStringLiteral("%d小时%d分%d秒"), {qlonglong(d.hours), qlonglong(d.minutes), qlonglong(d.seconds)});
}

QString FlashNoFramesText()
{
    return Text("NoFrames", QStringLiteral("该FLASH文件使用ActionScript 3,只能播放和采集,不能按帧定位."));
}

QString FlashOpenErrorText(MovieOpenError error)
{
    switch (error) {
    case MovieOpenError::Unreadable:
        return Text("Unreadable", QStringLiteral("无法打开该文件."));
    case MovieOpenError::Empty:
        return Text("Empty", QStringLiteral("该文件是空的,不是FLASH文件."));
    case MovieOpenError::NotAMovie:
        return Text("NotAMovie", QStringLiteral("该文件不是FLASH文件."));
    case MovieOpenError::Truncated:
        return Text("Truncated", QStringLiteral("该FLASH文件不完整."));
    case MovieOpenError::PlayerMissing:
        return Text("PlayerMissing", QStringLiteral("找不到FLASH播放器文件,请重新安装程序."));
    case MovieOpenError::PlayerFailed:
        // Leaves the switch for the general text below, which thus also serves a value that no
        // case names. Without a default label, compilers can warn when a new error is added to the
        // enum and not handled here.
        break;
    }
    return Text("PlayerFailed", QStringLiteral("FLASH播放器无法播放该文件."));
}
