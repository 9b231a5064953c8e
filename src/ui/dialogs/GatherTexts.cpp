/*
 * Supplies the sampling dialog's captions, labels, questions and messages. The control texts
 * travel together: two builders each fill a whole GatherTexts, and CurrentGatherTexts picks one by
 * theApp.m_language and, for traditional Chinese, converts the Chinese set string by string. The
 * messages are separate functions: some return one literal whatever the language, the rest pass a
 * section, a key and a built-in text to LookupText. CurrentGatherTexts reads the language on each
 * call, so a struct fetched earlier keeps its old texts after a language change and has to be
 * fetched again.
 */
#include "ui/dialogs/GatherTexts.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"

namespace {

GatherTexts ChineseTexts()
{
    GatherTexts t;
    t.caption = QStringLiteral("视频采集");
    t.startGroup = QStringLiteral("采样起点位置");
    t.sizeGroup = QStringLiteral("采样区域大小");
    t.paramGroup = QStringLiteral("采样参数设置");
    t.deleteLabel = QStringLiteral("从当前帧删除帧数目:");
    t.widthLabel = QStringLiteral("宽度:");
    t.heightLabel = QStringLiteral("高度:");
    t.fpsLabel = QStringLiteral("每秒帧数");
    t.countLabel = QStringLiteral("采样帧数");
    t.displayLabel = QStringLiteral("显示方式:");
    t.vectorZoom = QStringLiteral("矢量缩放");
    t.deleteButton = QStringLiteral("删除");
    t.sampleButton = QStringLiteral("采样");
    t.playButton = QStringLiteral("播放");
    t.stopButton = QStringLiteral("停止");
    t.openButton = QStringLiteral("打开");
    t.saveButton = QStringLiteral("保存");
    t.okButton = QStringLiteral("确定");
    t.displayCentre = QStringLiteral("居中");
    t.displayZoom = QStringLiteral("缩放");
    t.displayStretch = QStringLiteral("拉伸");
    // The first %d is the frame to start from, the second the number of frames to delete. The
    // English text has them in the same order, so one argument order fits both.
    t.deleteQuestion = QStringLiteral("确实要从第%d帧开始,删除%d帧吗?");
    // Position first, then the total: 3 and 12 give "第3帧,共12帧".
    t.sliderTip = QStringLiteral("第%d帧,共%d帧");
    t.sizeQuestion = QStringLiteral("采样时长宽应保持不变。\n若改变长或宽，前面采集的数据将全部丢弃。\n是否继续？");
    return t;
}

// Has to fill the same fields as ChineseTexts; CurrentGatherTexts returns these strings as they
// are, so a field left out here would show up empty.
GatherTexts EnglishTexts()
{
    GatherTexts t;
    t.caption = QStringLiteral("DataGather");
    t.startGroup = QStringLiteral("GatherStartPos");
    t.sizeGroup = QStringLiteral("GatherSize");
    t.paramGroup = QStringLiteral("GatherParamSet");
    t.deleteLabel = QStringLiteral("Delete frames form current pos");
    t.widthLabel = QStringLiteral("Width");
    t.heightLabel = QStringLiteral("Height");
    t.fpsLabel = QStringLiteral("Speed(F/S)");
    t.countLabel = QStringLiteral("GatherCount");
    t.displayLabel = QStringLiteral("DisplayUsage");
    t.vectorZoom = QStringLiteral("VectorZoom");
    t.deleteButton = QStringLiteral("Delete");
    t.sampleButton = QStringLiteral("Gather");
    t.playButton = QStringLiteral("Play");
    t.stopButton = QStringLiteral("Stop");
    t.openButton = QStringLiteral("Open");
    t.saveButton = QStringLiteral("Save");
    t.okButton = QStringLiteral("OK");
    t.displayCentre = QStringLiteral("Center");
    t.displayZoom = QStringLiteral("Zoom");
    t.displayStretch = QStringLiteral("Stretch");
    t.deleteQuestion = QStringLiteral("Are you sure it will start from %dth frame, and delete %dth frame?");
    t.sliderTip = QStringLiteral("%dTh,%d in total");
    t.sizeQuestion = QStringLiteral(
        "Maintain the length and width while sampling.\nIf change the length and width, the collected datas "
        "will lose completely. Yes/No? ");
    return t;
}

QString MessageText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Message"), QString::fromLatin1(key), builtin);
}

QString GatherText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguage, QStringLiteral("Gather"), QString::fromLatin1(key), builtin);
}

}  // namespace

GatherTexts CurrentGatherTexts()
{
    if (theApp.m_language == LangEnglish)
        return EnglishTexts();
    // Every language but English starts from the simplified texts, and simplified Chinese returns
    // them unchanged.
    GatherTexts t = ChineseTexts();
    if (theApp.m_language == LangTraditionalChinese) {
        // The traditional texts have their own form of the size question.
        t.sizeQuestion += QLatin1Char(' ');
        // The pointers let the loop replace each string of t in place. The list names every field
        // of GatherTexts; a field added to the struct must be added here too, or it stays
        // simplified.
        for (QString* s : {&t.caption, &t.startGroup, &t.sizeGroup, &t.paramGroup, &t.deleteLabel, &t.widthLabel,
                           &t.heightLabel, &t.fpsLabel, &t.countLabel, &t.displayLabel, &t.vectorZoom,
                           &t.deleteButton, &t.sampleButton, &t.playButton, &t.stopButton, &t.openButton,
                           &t.saveButton, &t.okButton, &t.displayCentre, &t.displayZoom, &t.displayStretch,
                           &t.deleteQuestion, &t.sliderTip, &t.sizeQuestion})
            *s = BuiltinText(*s);
    }
    return t;
}

QString GatherVideoMemoryText()
{
    return QStringLiteral("显存不足,请保存后清空数据再试.");
}

// OnOpen shows this when a file's frames do not fit in memory. The earlier captures are still
// there at that point, because they are cleared only after a complete read.
QString GatherMemoryText()
{
    return QStringLiteral("内存已满,请保存后清空数据再试.");
}

QString GatherSaveFailedText()
{
    return QStringLiteral("保存文件失败！");
}

QString GatherOpenFailedText()
{
    return QStringLiteral("OpenFileError");
}

// OnOpen uses this one text both for a refused header and for frames that cannot be read for a
// reason other than memory.
QString GatherFileFormatText()
{
    return MessageText("FileFormatError", QStringLiteral("文件格式错误!"));
}

QString GatherScreenUnavailableText()
{
    return GatherText("ScreenUnavailable",
                      QStringLiteral("无法读取屏幕：屏幕采样需要 X11 桌面会话。"));
}

QString GatherNothingToSaveText()
{
    return GatherText("NothingToSave", QStringLiteral("没有采集到的帧，没有保存文件。"));
}

QString GatherConvertMemoryText()
{
    return GatherText("ConvertOutOfMemory", QStringLiteral("内存不足，只转换了部分采集的帧。"));
}

// The range 1 to 32767 is part of the literal, so changing the capture limits does not change this
// text.
QString GatherSizeErrorText()
{
    return GatherText("SizeError", QStringLiteral("采样区域的宽度和高度应为 1 到 32767 之间的数。"));
}
