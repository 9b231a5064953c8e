#pragma once
// Simplified to traditional Chinese for the traditional-Chinese interface. The
// characters are mapped with OpenCC ("s2t.json"); a character that Big5 cannot hold
// becomes m_defaultChar, as the interface would show it.
#include <QString>

class CTextConverter
{
public:
    CTextConverter();
    ~CTextConverter();
    CTextConverter(const CTextConverter&) = delete;
    CTextConverter& operator=(const CTextConverter&) = delete;

    // The text in traditional characters, with "?" for what Big5 lacks.
    QString ToTraditional(const QString& text);
    // The characters mapped to their traditional forms, nothing replaced.
    QString MapToTraditionalChars(const QString& text);
    // True when the OpenCC configuration could be opened.
    bool IsAvailable();

    QChar m_defaultChar = '?';

private:
    void* m_opencc = nullptr;   // opencc_t, opened on first use
    bool m_openTried = false;
    bool Open();
};
