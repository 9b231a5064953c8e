#pragma once
// The texts of the Flash dialog and its play bar: built in as the dialog always
// showed them, looked up in the language files (section "Flash"), and converted
// to traditional characters in that language.
#include "media/MoviePlayer.h"

#include <QString>

struct FlashTexts
{
    QString caption, playButton, openButton, okButton;
    QString paramGroup, fpsLabel, frameLabel, pixelGroup;
    QString openFilter;
};

FlashTexts CurrentFlashTexts();

// "该FLASH文件共有%d帧,大约用时:%s,正在播放:%d帧", filled.
QString FlashStatusLine(int total, const QString& duration, int playing);
// "正在播放文件:" and the path.
QString FlashFileLine(const QString& path);
// "%d小时%d分%d秒" of the estimated playing time.
QString FlashDurationText(int frames);
// The status line of a movie whose frames cannot be reached one by one.
QString FlashNoFramesText();
// Why a movie did not open.
QString FlashOpenErrorText(MovieOpenError error);
