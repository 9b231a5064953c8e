#pragma once
// Reads and writes one INI file with the classic private-profile rules: section and
// key names match case-insensitively, values are trimmed and lose one pair of
// surrounding quotes, the first match wins, and writing replaces one line in place
// while keeping every other byte of the file. Files are UTF-8; a file that is not
// valid UTF-8 is read as GBK. Nothing is cached: every call reads the file again.
#include <QByteArray>
#include <QString>
#include <optional>

class CIniFile
{
public:
    explicit CIniFile(const QString& path);

    void SetSection(const QString& name) { m_section = name; }
    const QString& Section() const { return m_section; }
    const QString& FileName() const { return m_fileName; }

    // The key's value as a decimal number, or def when the file, section or key is
    // absent or the value does not start with a number. Values beyond int saturate.
    int GetInt(const QString& key, int def) const;
    // The key's text, at most 255 bytes of the file's encoding (never cut inside a
    // character), or def when absent.
    QString GetString(const QString& key, const QString& def) const;
    // The raw value without the length limit, or nothing when absent.
    std::optional<QString> Lookup(const QString& key) const;

    // Write value ("%d") or text as the key's value in the current section, creating
    // file, section or key as needed. Written atomically; false when it failed.
    bool WriteInt(const QString& key, int value);
    bool WriteString(const QString& key, const QString& value);

    static constexpr int kMaxValueBytes = 255;

private:
    QString m_fileName;
    QString m_section;
};

// Decoding of INI and language files: UTF-8 when valid, else GBK.
QString DecodeProfileText(const QByteArray& bytes, bool* wasUtf8 = nullptr);
QByteArray EncodeGbk(const QString& text);
