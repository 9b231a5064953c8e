// The program's English language file has a text for every key the document
// looks up.
#include "app/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(EnglishTexts, DocumentMessages)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini");
    ASSERT_TRUE(QFile::exists(path));
    CIniFile ini(path);
    ini.SetSection(QStringLiteral("Message"));
    for (const char* key : {"FileFormatError", "DefineLineFirst", "NotDefineAllPoint", "DataOutCaption",
                            "NotEnoughMemory"})
        EXPECT_TRUE(ini.Lookup(QString::fromLatin1(key)).has_value()) << key;
    EXPECT_TRUE(ini.GetString(QStringLiteral("NotDefineAllPoint"), QString()).contains(QStringLiteral("%d")));
}

}  // namespace
