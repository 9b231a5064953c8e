#pragma once
// Looking up interface texts. Simplified-Chinese texts are built in; English comes
// from English.ini beside the program and Chinese.ini may replace built-in texts.
// Every dialog names the rule it follows; nothing is cached.
#include "app/SafeFormat.h"

#include <QString>

enum Language : unsigned char {
    LangSimplifiedChinese = 0,
    LangEnglish = 1,
    LangTraditionalChinese = 2,
};

enum class TextRule {
    // English.ini when the language is not 0, Chinese.ini when it is 0.
    ByLanguage,
    // As ByLanguage, but in traditional Chinese the built-in text, converted.
    ByLanguageConverted,
    // English.ini only in English; otherwise the built-in text (converted in
    // traditional Chinese).
    EnglishOnly,
    // English.ini whenever the language is not 0, else the built-in text.
    EnglishUnlessChinese,
};

// The language file in the program folder: "English.ini" or "Chinese.ini".
QString LanguageFilePath(bool english);

// The text of section/key by the rule, with builtin as the default.
QString LookupText(TextRule rule, const QString& section, const QString& key, const QString& builtin);

// A looked-up format filled safely: the conversions of builtin decide what is replaced.
QString LookupFormat(TextRule rule, const QString& section, const QString& key, const QString& builtin,
                     std::initializer_list<FormatArg> args);

// A built-in text as the current language shows it: converted to traditional
// characters in language 2, unchanged otherwise.
QString BuiltinText(const QString& builtin);

// A text built in in two languages (UTF-8): en in English, zh otherwise, converted
// to traditional characters in language 2. Without a language, the current one.
QString BilingualText(const char* zh, const char* en, int language);
QString BilingualText(const char* zh, const char* en);
