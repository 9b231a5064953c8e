/*
 * Turns a section and key into interface text for the language held in theApp. LookupText lets the
 * caller's rule choose between a language file and the built-in text, and ReadFrom opens the
 * chosen file anew each time, so an edited file or a changed language shows at the next call.
 * LookupFormat passes that result on to SafeFormat together with the built-in text.
 */
#include "app/LanguageText.h"

#include "app/IniFile.h"
#include "app/QuorvelApp.h"

namespace {

QString ReadFrom(bool english, const QString& section, const QString& key, const QString& builtin)
{
    CIniFile ini(LanguageFilePath(english));
    ini.SetSection(section);
    return ini.GetString(key, builtin);
}

}  // namespace

QString LanguageFilePath(bool english)
{
    return theApp.AppFilePath(english ? QStringLiteral("English.ini") : QStringLiteral("Chinese.ini"));
}

QString BuiltinText(const QString& builtin)
{
    if (theApp.m_language == LangTraditionalChinese)
        return theApp.m_textConverter.ToTraditional(builtin);
    return builtin;
}

QString BilingualText(const char* zh, const char* en, int language)
{
    if (language == LangEnglish)
        return QString::fromUtf8(en);
    if (language == LangTraditionalChinese)
        return theApp.m_textConverter.ToTraditional(QString::fromUtf8(zh));
    return QString::fromUtf8(zh);
}

QString BilingualText(const char* zh, const char* en)
{
    return BilingualText(zh, en, theApp.m_language);
}

QString LookupText(TextRule rule, const QString& section, const QString& key, const QString& builtin)
{
    const BYTE lang = theApp.m_language;
    switch (rule) {
    case TextRule::ByLanguage:
        // Traditional Chinese reads English.ini here, as only language 0 maps to Chinese.ini; a
        // missing key then gives builtin unconverted.
        return ReadFrom(lang != LangSimplifiedChinese, section, key, builtin);
    case TextRule::ByLanguageConverted:
        if (lang == LangTraditionalChinese)
            return BuiltinText(builtin);
        // Traditional Chinese has already returned, so 0 reads Chinese.ini and 1 reads
        // English.ini.
        return ReadFrom(lang != LangSimplifiedChinese, section, key, builtin);
    case TextRule::EnglishOnly:
        if (lang == LangEnglish)
            return ReadFrom(true, section, key, builtin);
        return BuiltinText(builtin);
    case TextRule::EnglishUnlessChinese:
        if (lang != LangSimplifiedChinese)
            return ReadFrom(true, section, key, builtin);
        return builtin;
    }
    // Reached only by a value outside the enum, as each case above returns.
    return builtin;
}

QString LookupFormat(TextRule rule, const QString& section, const QString& key, const QString& builtin,
                     std::initializer_list<FormatArg> args)
{
    return SafeFormat(LookupText(rule, section, key, builtin), builtin, args);
}
