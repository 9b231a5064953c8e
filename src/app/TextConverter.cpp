/*
 * Converts text in two stages: OpenCC maps the characters, then iconv tests each result against
 * Big5 and the misses are replaced. The OpenCC handle is opened on first need, kept for later
 * calls and closed by the destructor. If either library cannot be opened, its stage is left out.
 */
#include "app/TextConverter.h"

#include <opencc/opencc.h>
#include <iconv.h>

#include <QList>

namespace {

const char* const kConfigCandidates[] = {
    "s2t.json",
    "/usr/share/opencc/s2t.json",
};

// True when Big5 has a code for the character.
bool InBig5(char32_t c, iconv_t cd)
{
    if (c < 0x80)
        return true;
    QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
    char* src = utf8.data();
    size_t srcLeft = size_t(utf8.size());
    char buf[8];
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    // Resets the descriptor, which all characters of a text share, so that a failed conversion
    // cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) && srcLeft == 0;
}

}  // namespace

CTextConverter::CTextConverter() = default;

CTextConverter::~CTextConverter()
{
    if (m_opencc)
        opencc_close(static_cast<opencc_t>(m_opencc));
}

bool CTextConverter::Open()
{
    // One attempt only: a failure is remembered too, and later calls return at once.
    if (!m_openTried) {
        m_openTried = true;
        for (const char* config : kConfigCandidates) {
            opencc_t od = opencc_open(config);
            // opencc_open reports failure as -1, not null, so m_opencc is set only from a good
            // handle.
            if (od != opencc_t(-1)) {
                m_opencc = od;
                break;
            }
        }
    }
    return m_opencc != nullptr;
}

bool CTextConverter::IsAvailable()
{
    return Open();
}

QString CTextConverter::MapToTraditionalChars(const QString& text)
{
    if (text.isEmpty() || !Open())
        return text;
    const QByteArray in = text.toUtf8();
    char* out = opencc_convert_utf8(static_cast<opencc_t>(m_opencc), in.constData(), size_t(in.size()));
    if (!out)
        return text;
    QString result = QString::fromUtf8(out);
    // OpenCC allocated the buffer and must free it, after the text has been copied out.
    opencc_convert_utf8_free(out);
    return result;
}

QString CTextConverter::ToTraditional(const QString& text)
{
    const QString mapped = MapToTraditionalChars(text);
    iconv_t cd = iconv_open("BIG5", "UTF-8");
    if (cd == iconv_t(-1))
        return mapped;
    QString result;
    // Going by whole code points makes a character outside the basic plane one replacement, not
    // two.
    for (char32_t c : mapped.toUcs4()) {
        if (InBig5(c, cd))
            result.append(QString::fromUcs4(&c, 1));
        else
            result.append(m_defaultChar);
    }
    iconv_close(cd);
    return result;
}
