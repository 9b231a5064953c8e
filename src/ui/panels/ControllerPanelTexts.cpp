#include "ui/panels/ControllerPanelTexts.h"

#include "app/QuorvelApp.h"

QStringList ControllerPanelLabelTexts(int language)
{
    if (language == LangEnglish)
        return {QStringLiteral("Controller"), QStringLiteral("Property"), QStringLiteral("Gray"),
                QStringLiteral("Format"),     QStringLiteral("SD SPEED"), QStringLiteral("scan"),
                QStringLiteral("RGB order"),  QStringLiteral("Cycle"),    QStringLiteral("open"),
                QStringLiteral("save")};
    QStringList chinese{QStringLiteral("控制器："),   QStringLiteral("属性："),   QStringLiteral("灰度级别："),
                        QStringLiteral("通信格式："), QStringLiteral("SD卡速度："), QStringLiteral("扫描增强"),
                        QStringLiteral("RGB顺序"),    QStringLiteral("周期："),   QStringLiteral("打开"),
                        QStringLiteral("保存")};
    if (language == LangTraditionalChinese) {
        for (QString& text : chinese)
            text = theApp.m_textConverter.ToTraditional(text);
    }
    return chinese;
}
