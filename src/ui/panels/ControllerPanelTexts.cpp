/*
 * Returns the page's texts as a list whose positions follow the kLabels rows, picking the language
 * per row through BilingualText. Inserting or moving a row shifts the index of the texts after it.
 */
#include "ui/panels/ControllerPanelTexts.h"

#include "app/LanguageText.h"

QStringList ControllerPanelLabelTexts(int language)
{
    static const struct
    {
        const char* chinese;
        const char* english;
    } kLabels[] = {
        {"控制器：", "Controller"}, {"属性：", "Property"}, {"灰度级别：", "Gray"},     {"通信格式：", "Format"},
        {"SD卡速度：", "SD SPEED"}, {"扫描增强", "scan"},  {"RGB顺序", "RGB order"}, {"周期：", "Cycle"},
        {"打开", "open"},           {"保存", "save"},
    };
    QStringList texts;
    for (const auto& label : kLabels)
        texts << BilingualText(label.chinese, label.english, language);
    return texts;
}
