/*
 * Checks where a displayed text comes from: English.ini, Chinese.ini or the text built into the
 * program, depending on the rule and the current language. SetUp writes both files, and the tests
 * then set theApp.m_language before looking a text up. PanelRate reads differently in all three
 * sources, so the result shows which one was used.
 */
#include "app/LanguageText.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"

namespace {

class LanguageTextTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        WriteAppFile("English.ini", "[Status]\nStatusItem1=Row:%d,Col:%d\n[Panel]\nPanelRate=Play speed\n");
        WriteAppFile("Chinese.ini", "[Panel]\nPanelRate=速度\n");
    }
};

struct RuleCase
{
    TextRule rule;
    int language;
    const char* expected;
};

class LookupRuleTest : public LanguageTextTest, public ::testing::WithParamInterface<RuleCase> {};

// The rule and the language, e.g. "EnglishOnly_in_TraditionalChinese".
std::string RuleCaseName(const ::testing::TestParamInfo<RuleCase>& info)
{
    // Indexed by the enum's value, so the order must match that of TextRule. The names become part
    // of test names, which have to be unique.
    static const char* const kRules[] = {"ByLanguage", "ByLanguageConverted", "EnglishOnly", "EnglishUnlessChinese"};
    static const char* const kLanguages[] = {"SimplifiedChinese", "English", "TraditionalChinese"};
    return std::string(kRules[int(info.param.rule)]) + "_in_" + kLanguages[info.param.language];
}

TEST_P(LookupRuleTest, TextByRuleAndLanguage)
{
    const RuleCase& c = GetParam();
    theApp.m_language = BYTE(c.language);
    // The built-in text looks the same in simplified and traditional characters, so the rows for
    // language 2 expect it unchanged where it is converted.
    EXPECT_EQ(LookupText(c.rule, "Panel", "PanelRate", QString::fromUtf8("播放速度")), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LookupRuleTest,
    ::testing::Values(
        // By language: Chinese.ini in language 0, English.ini otherwise.
        RuleCase{TextRule::ByLanguage, 0, "速度"},
        RuleCase{TextRule::ByLanguage, 1, "Play speed"},
        RuleCase{TextRule::ByLanguage, 2, "Play speed"},
        // The panels that convert their built-in texts in traditional Chinese.
        RuleCase{TextRule::ByLanguageConverted, 0, "速度"},
        RuleCase{TextRule::ByLanguageConverted, 1, "Play speed"},
        RuleCase{TextRule::ByLanguageConverted, 2, "播放速度"},
        // English only in English; the built-in text otherwise, converted in 2.
        RuleCase{TextRule::EnglishOnly, 0, "播放速度"},
        RuleCase{TextRule::EnglishOnly, 1, "Play speed"},
        RuleCase{TextRule::EnglishOnly, 2, "播放速度"},
        // English whenever the language is not 0.
        RuleCase{TextRule::EnglishUnlessChinese, 0, "播放速度"},
        RuleCase{TextRule::EnglishUnlessChinese, 1, "Play speed"},
        RuleCase{TextRule::EnglishUnlessChinese, 2, "Play speed"}),
    RuleCaseName);

// Three ways to find nothing, a missing file, key and section, all end in the built-in text.
TEST_F(LanguageTextTest, MissingFilesAndKeysGiveTheBuiltInText)
{
    QFile::remove(AppFile("Chinese.ini"));
    theApp.m_language = LangSimplifiedChinese;
    EXPECT_EQ(LookupText(TextRule::ByLanguage, "Panel", "PanelRate", "builtin"), "builtin");
    theApp.m_language = LangEnglish;
    EXPECT_EQ(LookupText(TextRule::ByLanguage, "Panel", "NoSuchKey", "builtin"), "builtin");
    EXPECT_EQ(LookupText(TextRule::ByLanguage, "NoSection", "PanelRate", "builtin"), "builtin");
}

// The file is rewritten between two equal lookups; a text kept from the first one would fail the
// second.
TEST_F(LanguageTextTest, EditsToALanguageFileTakeEffectAtTheNextLookup)
{
    theApp.m_language = LangEnglish;
    EXPECT_EQ(LookupText(TextRule::ByLanguage, "Panel", "PanelRate", "x"), "Play speed");
    WriteAppFile("English.ini", "[Panel]\nPanelRate=Speed\n");
    EXPECT_EQ(LookupText(TextRule::ByLanguage, "Panel", "PanelRate", "x"), "Speed");
}

TEST_F(LanguageTextTest, LookedUpFormatsAreFilledSafely)
{
    theApp.m_language = LangEnglish;
    EXPECT_EQ(LookupFormat(TextRule::ByLanguage, "Status", "StatusItem1", QString::fromUtf8("行:%d,列:%d"), {3, 4}),
              "Row:3,Col:4");
    // The arguments fill the first two %d, giving "3 4". The third %d has no argument left and
    // stays, %s, %n and %x are copied as they are, and %% becomes one percent sign. A format from
    // an edited file thus cannot ask for arguments that were not passed.
    WriteAppFile("English.ini", "[Status]\nStatusItem1=Row:%s,Col:%n %d %d %d %x%%\n");
    EXPECT_EQ(LookupFormat(TextRule::ByLanguage, "Status", "StatusItem1", QString::fromUtf8("行:%d,列:%d"), {3, 4}),
              "Row:%s,Col:%n 3 4 %d %x%");
}

TEST_F(LanguageTextTest, TraditionalChineseConvertsBuiltInTexts)
{
    theApp.m_language = LangTraditionalChinese;
    EXPECT_EQ(BuiltinText(QString::fromUtf8("显示网格")), QString::fromUtf8("顯示網格"));
    theApp.m_language = LangEnglish;
    // Outside traditional Chinese the text comes back as it was, even in English.
    EXPECT_EQ(BuiltinText(QString::fromUtf8("显示网格")), QString::fromUtf8("显示网格"));
}

TEST_F(LanguageTextTest, BilingualTextsPickEnglishOrTheConvertedChinese)
{
    const struct
    {
        Language language;
        const char* expected;
    } cases[] = {
        {LangSimplifiedChinese, "显示网格"},
        {LangEnglish, "Show grid"},
        {LangTraditionalChinese, "顯示網格"},
    };
    for (const auto& c : cases) {
        // The language passed in wins over the current one: in the second round English is passed
        // while theApp still holds simplified Chinese from the first.
        EXPECT_EQ(BilingualText("显示网格", "Show grid", c.language), QString::fromUtf8(c.expected)) << c.expected;
        theApp.m_language = c.language;  // without a language: the current one
        EXPECT_EQ(BilingualText("显示网格", "Show grid"), QString::fromUtf8(c.expected)) << c.expected;
    }
}

}  // namespace
