/*
 * Pairs the translatable texts of the wiring page with a key and a built-in Chinese wording, and
 * hands both to the shared lookup under one section name. Plain messages and the window titles run
 * through one helper, while the delete question uses the formatting lookup because it carries
 * numbers. Labels and tool tips come from tables indexed by their enum and follow another rule
 * than the messages. A few texts skip the lookup and are returned as they stand.
 */
#include "controller/LinePanelTexts.h"

#include "app/LanguageText.h"

namespace LinePanelText {

namespace {

const QString kSection = QStringLiteral("LinePanel");

// Keys are decoded as Latin-1 and the Chinese text as UTF-8, so the literals passed here must hold
// UTF-8 bytes.
QString Message(const char* key, const char* chinese)
{
    return LookupText(TextRule::EnglishUnlessChinese, kSection, QString::fromLatin1(key),
                      QString::fromUtf8(chinese));
}

}  // namespace

QString NoLineData() { return Message("NoLineData", "没有线路数据!"); }
QString Mismatch()
{
    return Message("Mismatch", "行数列数不匹配或控制器不一样,不能使用此线路文件!");
}
QString ReplaceQuestion()
{
    return Message("ReplaceQuestion", "这个操作将清除现在已定义的线路数据,是否继续?");
}
QString ResetQuestion()
{
    return Message("ResetQuestion", "复位将清除所有已定义的线路数据，且不能撤销。是否继续?");
}
QString NeonCopy() { return Message("NeonCopy", "霓虹灯线路设置没有复制功能。"); }
QString CopyHint()
{
    return Message("CopyHint",
                   "像素复制只能选一个端口的数据,端口复制必须包括首像素.右击退出复制状态");
}
QString ClipboardEmpty() { return Message("ClipboardEmpty", "剪贴板没有数据。"); }
QString PasteHint()
{
    return Message("PasteHint", "在需粘贴的位置单击,端口复制须按Ctrl.右击退出粘贴状态");
}
QString PasteOccupied()
{
    return Message("PasteOccupied", "粘贴位置不正确，目标范围有像素已经定义过。\n请重新选择位置。");
}
QString SeveralPorts()
{
    return Message("SeveralPorts", "剪贴板中有多个端口的数据，不能进行像素粘贴。");
}
QString DeleteQuestion(int left, int top, int right, int bottom)
{
    // The numbers go in the order left, top, right, bottom, matching the four placeholders of the
    // Chinese text.
    return LookupFormat(TextRule::EnglishUnlessChinese, kSection, QStringLiteral("DeleteQuestion"),
                        QString::fromUtf8("确实要删除区域(%d,%d,%d,%d)中的像素吗?"),
                        {static_cast<long long>(left), static_cast<long long>(top), static_cast<long long>(right), static_cast<long long>(bottom)});
}
QString PortError() { return Message("PortError", "端口号不能为0"); }
QString NothingToUndo() { return QString::fromUtf8("没有操作可撤消!"); }

QString SaveFileFail() { return QStringLiteral("Save file fail."); }
QString OpenFileFail() { return QStringLiteral("Open file fail."); }
QString NoWiringList() { return QStringLiteral("suddenness error."); }

QString WindowTitle(uint8_t mode)
{
    // Any mode other than WiringNeon gets the LED title.
    if (mode == WiringNeon)
        return Message("TitleNeon", "线路定义----霓虹灯");
    return Message("TitleLed", "线路定义----LED");
}

QString ControlLabel(Control c)
{
    struct Entry { const char* key; const char* chinese; };
    static const Entry kEntries[] = {
        {"ToolGroup", "线路定义工具"}, {"Port", "端口"}, {"SyncController", "同步控制器"},
        {"Copy", "复制"}, {"Open", "打开"}, {"Save", "保存"}, {"Paste", "粘贴"},
        {"Reset", "复位"}, {"Delete", "删除"}, {"Undo", "撤销"},
    };
    // The enum value is the table index, so both must keep the same order: Control::Copy is 3 and
    // picks the fourth entry. A value added to the enum alone would read past the table.
    const Entry& e = kEntries[int(c)];
    return LookupText(TextRule::EnglishOnly, kSection, QString::fromLatin1(e.key), QString::fromUtf8(e.chinese));
}

QString ToolTip(Tip t)
{
    struct Entry { const char* key; const char* chinese; };
    static const Entry kEntries[] = {
        {"TipMovePixel", "移动像素：从像素拖到空格"},
        {"TipInsertPixel", "插入像素：先点一个像素，再点空格"},
        {"TipRangeCopy", "像素复制：点首像素和尾像素"},
        {"TipLoadBackground", "载入背景图片"},
        {"TipResetTools", "退出工具"},
        {"TipMoveBackground", "移动背景图片"},
        {"TipPort", "端口号"},
        {"TipPortSpin", "改变端口号"},
        {"TipPalette", "单击选择端口"},
    };
    // Indexed like the labels: Tip::Port is 6 and picks "TipPort".
    const Entry& e = kEntries[int(t)];
    return LookupText(TextRule::EnglishOnly, kSection, QString::fromLatin1(e.key), QString::fromUtf8(e.chinese));
}

}  // namespace LinePanelText
