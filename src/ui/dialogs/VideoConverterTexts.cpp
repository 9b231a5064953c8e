/*
 * Supplies the converter's captions, messages and file filters in the program's current language.
 * CurrentVideoConverterTexts fills a fresh struct on each call, either from literals for
 * simplified Chinese or through English(), which looks up each key and passes a built-in default.
 * A new field in the struct has to be filled in both functions, or it stays empty in one language.
 */
#include "ui/dialogs/VideoConverterTexts.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/GatherTexts.h"

namespace {

// The section in which all the English keys are looked up.
const char* const kSection = "VideoConverter";

// Fixed in the code, with no lookup, so these texts cannot be changed from outside. The sampling
// memory message is the one shared through GatherMemoryText.
VideoConverterTexts ChineseTexts()
{
    VideoConverterTexts t;
    t.caption = QStringLiteral("视频转换器");
    t.openButton = QStringLiteral("打开");
    t.convertButton = QStringLiteral("转换");
    t.pauseButton = QStringLiteral("暂停");
    t.stopButton = QStringLiteral("停止");
    t.screenButton = QStringLiteral("全屏");
    t.grabButton = QStringLiteral("抓图");
    t.testButton = QStringLiteral("Test");
    t.okButton = QStringLiteral("确定");
    t.infoLabel = QStringLiteral("视频信息：");
    t.widthLabel = QStringLiteral("宽度：");
    t.heightLabel = QStringLiteral("高度：");
    t.fpsLabel = QStringLiteral("帧速：");
    t.intervalLabel = QStringLiteral("采样时间(ms)：");
    t.openFailed = QStringLiteral("无法打开视频文件，或文件中没有视频。");
    t.snapshotFailed = QStringLiteral("保存文件失败！");
    t.sampleMemory = GatherMemoryText();
    t.convertMemory = QStringLiteral("内存不足，只转换了部分采样的帧。");
    t.infoDecoder = QStringLiteral("解码器：");
    t.infoCodec = QStringLiteral("编码：");
    t.infoPixelFormat = QStringLiteral("像素格式：");
    t.infoContainer = QStringLiteral("文件格式：");
    t.infoSize = QStringLiteral("大小：");
    t.infoFrameRate = QStringLiteral("帧速：");
    t.infoBitRate = QStringLiteral("码率：");
    return t;
}

// Key and default are read as Latin-1, so a default written here must not contain characters
// beyond that set.
QString English(const char* key, const char* builtin)
{
    return LookupText(TextRule::EnglishUnlessChinese, QString::fromLatin1(kSection), QString::fromLatin1(key),
                      QString::fromLatin1(builtin));
}

VideoConverterTexts EnglishTexts()
{
    VideoConverterTexts t;
    t.caption = English("Caption", "convertToBmp");
    t.openButton = English("Open", "Open");
    // The key is "Play", although the field is convertButton. Keys are what a language file is
    // matched by, so renaming one to fit its field would lose the text stored under it.
    t.convertButton = English("Play", "Play");
    t.pauseButton = English("Pause", "PAUSE");
    t.stopButton = English("Stop", "STOP");
    t.screenButton = English("Screen", "Screen");
    t.grabButton = English("Grab", "GRAB");
    t.testButton = English("Test", "TEST");
    t.okButton = English("Ok", "Ok");
    t.infoLabel = English("Info", "Vide information:");
    t.widthLabel = English("Width", "Wide:");
    t.heightLabel = English("Height", "Hight:");
    t.fpsLabel = English("Fps", "Fps:");
    t.intervalLabel = English("PickTime", "pick time:");
    t.openFailed = English("OpenFailed", "The file cannot be opened as a video, or it holds no video.");
    t.snapshotFailed = English("SnapshotFailed", "Save file failure!");
    t.sampleMemory = English("SampleOutOfMemory", "Memory is full: save, clear the data and try again.");
    t.convertMemory = English("ConvertOutOfMemory", "Not enough memory: only part of the samples were converted.");
    t.infoDecoder = English("InfoDecoder", "Decoder:");
    t.infoCodec = English("InfoCodec", "Codec:");
    t.infoPixelFormat = English("InfoPixelFormat", "Pixel format:");
    t.infoContainer = English("InfoContainer", "File format:");
    t.infoSize = English("InfoSize", "Size:");
    t.infoFrameRate = English("InfoFrameRate", "Frame rate:");
    t.infoBitRate = English("InfoBitRate", "Bit rate:");
    return t;
}

}  // namespace

// Any language other than simplified Chinese gets the English set. The dialog asks for its
// captions once, in SetTexts, but for its messages each time one is shown.
VideoConverterTexts CurrentVideoConverterTexts()
{
    return theApp.m_language == LangSimplifiedChinese ? ChineseTexts() : EnglishTexts();
}

// Two semicolons separate the filters in Qt's format, and patterns within one filter are separated
// by spaces. The last entry admits videos with other suffixes.
QString VideoOpenFilter()
{
    return QStringLiteral("AVI File (*.avi);;MPEG File (*.mpg *.mpeg);;All Files (*)");
}

QString VideoConvertFilter()
{
    return QStringLiteral("Bitmaps (*.bmp)");
}

// The filter does not guarantee a suffix on the chosen name; OnGrab adds ".bmp" when there is
// none.
QString VideoGrabFilter()
{
    return QStringLiteral("BMP File (*.bmp)");
}
