/*
 * Builds the list of effect names in the language the application shows. The built-in table is the
 * base: Chinese output uses or converts it, while English replaces every item with a looked-up
 * text and needs the table only for its length.
 */
#include "effects/stunt/StuntTexts.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "effects/stunt/StuntEffect.h"

namespace {

// The order is the effect numbering, with random last, so a new effect needs its text at the
// matching place.
const char* const kBuiltin[] = {
    "左移", "右移", "上移", "下移", "左上移", "右上移", "左下移", "右下移",
    "中间缩放", "左上角缩放", "右上角缩放", "左下角缩放", "右下角缩放", "形变",
    "左拉伸", "右拉伸", "上拉伸", "下拉伸", "马赛克(小)", "马赛克(大)",
    "左覆盖", "右覆盖", "上覆盖", "下覆盖",
    "左上覆盖(直角)", "右上覆盖(直角)", "左下覆盖(直角)", "右下覆盖(直角)",
    "左上覆盖(斜边)", "右上覆盖(斜边)", "左下覆盖(斜边)", "右下覆盖(斜边)",
    "左右对开", "上下对开", "左右闭合", "上下闭合", "水平百叶", "垂直百叶", "渐变",
    "左旋360度", "右旋360度", "左旋180度", "右旋180度", "左旋90度", "右旋90度",
    "中间向四周(矩形)", "四周向中间(矩形)", "中间向四周(菱形)", "四周向中间(菱形)",
    "中间向四周(椭圆形)", "四周向中间(椭圆形)", "中间向四周(十字形)", "四周向中间(十字形)",
    "随机",
};
// Catches a missing or extra text at compile time, but not two that are swapped.
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == STUNT_EFFECT_COUNT + 1);

// The English keys count from 2: the text page's two scrolls use 0 and 1.
constexpr int kFirstKeyNumber = 2;

}  // namespace

QStringList StuntListBuiltinTexts()
{
    QStringList texts;
    for (const char* text : kBuiltin)
        texts << QString::fromUtf8(text);
    return texts;
}

QStringList StuntListTexts()
{
    QStringList texts = StuntListBuiltinTexts();
    if (theApp.m_language == LangEnglish) {
        // Item 0 is looked up as "Stunt2" and item 53 as "Stunt55".
        for (int i = 0; i < texts.size(); ++i)
            texts[i] = LookupText(TextRule::EnglishOnly, QStringLiteral("Stunts"),
                                  QStringLiteral("Stunt%1").arg(i + kFirstKeyNumber), QString());
    } else if (theApp.m_language == LangTraditionalChinese) {
        for (QString& text : texts)
            text = BuiltinText(text);
    }
    return texts;
}
