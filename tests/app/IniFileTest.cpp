/*
 * Pins down how CIniFile reads and writes: matching of names, trimming, number parsing, text
 * encoding and the exact bytes left after a write. The tests put raw bytes into test.ini through
 * Ini, call the class, and compare either the values it returns or the file as Content reads it
 * back. Line ends and encodings are part of what is compared, so the literals must be kept byte
 * for byte.
 */
#include "app/IniFile.h"
#include "support/AppFixture.h"

#include <QFile>

namespace {

class IniFileTest : public AppFixture
{
protected:
    // Writes the same test.ini on each call, so a later call replaces the content an earlier
    // object was made for.
    CIniFile Ini(const QByteArray& content, const char* section = "Message")
    {
        CIniFile ini(WriteAppFile("test.ini", content));
        ini.SetSection(section);
        return ini;
    }
    QByteArray Content()
    {
        QFile f(AppFile("test.ini"));
        // Opened without text mode, so that CR LF pairs reach the comparison unchanged.
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(IniFileTest, ProfileRulesForReading)
{
    // Names match without regard to case or surrounding spaces, and the first match wins, so
    // "key=second match" is passed over. Values are trimmed and lose one pair of quotes, while
    // spaces inside the quotes stay. An empty value counts as found and gives "", not the default.
    CIniFile ini = Ini("[Other]\nKey=other\n"
                       "[ message ]\n"
                       "  KEY  =  spaced value  \n"
                       "Quoted=\"  in quotes  \"\n"
                       "Single='x'\n"
                       "key=second match\n"
                       "Empty=\n"
                       "; Commented=yes\n"
                       "[Message]\n"
                       "Late=from a second section of the same name\n");
    EXPECT_EQ(ini.GetString("key", "def"), "spaced value");
    EXPECT_EQ(ini.GetString("quoted", "def"), "  in quotes  ");
    EXPECT_EQ(ini.GetString("Single", "def"), "x");
    EXPECT_EQ(ini.GetString("Empty", "def"), "");
    EXPECT_EQ(ini.GetString("Commented", "def"), "def");
    EXPECT_EQ(ini.GetString("Missing", "def"), "def");
    EXPECT_EQ(ini.GetString("Late", "def"), "from a second section of the same name");
    ini.SetSection("Nowhere");
    EXPECT_EQ(ini.GetString("Key", "def"), "def");
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    CIniFile ini(AppFile("absent.ini"));
    ini.SetSection("main");
    EXPECT_EQ(ini.GetInt("Rows", 24), 24);
    EXPECT_EQ(ini.GetString("Rows", "x"), "x");
}

TEST_F(IniFileTest, IntegerValues)
{
    // Parsing stops at the first character that is no digit, so 12abc gives 12; with no digits at
    // all the default is returned. D asks with default 5 to tell that apart from a parsed 0. G and
    // H do not fit an int and stop at its limits.
    CIniFile ini = Ini("[Message]\nA=42\nB=-7\nC=12abc\nD=abc\nE=+3\nF= 99 \nG=99999999999\nH=-99999999999\n");
    EXPECT_EQ(ini.GetInt("A", 0), 42);
    EXPECT_EQ(ini.GetInt("B", 0), -7);
    EXPECT_EQ(ini.GetInt("C", 0), 12);
    EXPECT_EQ(ini.GetInt("D", 5), 5);
    EXPECT_EQ(ini.GetInt("E", 0), 3);
    EXPECT_EQ(ini.GetInt("F", 0), 99);
    EXPECT_EQ(ini.GetInt("G", 0), INT_MAX);
    EXPECT_EQ(ini.GetInt("H", 0), INT_MIN);
}

TEST_F(IniFileTest, LongTextsAreCutTo255BytesOnACharacterBoundary)
{
    CIniFile ascii = Ini("[Message]\nLong=" + QByteArray(300, 'a') + "\n");
    EXPECT_EQ(ascii.GetString("Long", ""), QString(255, 'a'));

    // 100 three-byte characters: 85 fit in 255 bytes.
    const QString han(100, QChar(0x4E2D));
    CIniFile utf8 = Ini("[Message]\nLong=" + han.toUtf8() + "\n");
    EXPECT_EQ(utf8.GetString("Long", ""), QString(85, QChar(0x4E2D)));
}

TEST_F(IniFileTest, GbkFilesAreDecoded)
{
    // "显示网格" in GBK.
    const QByteArray gbk = "\xCF\xD4\xCA\xBE\xCD\xF8\xB8\xF1";
    CIniFile ini = Ini("[Message]\nText=" + gbk + "\n");
    EXPECT_EQ(ini.GetString("Text", ""), QString::fromUtf8("显示网格"));
}

TEST_F(IniFileTest, AGbkFileIsGbkOnEveryLine)
{
    // "录" is C2 BC in GBK, which is also valid UTF-8 ("¼") on its own.
    CIniFile ini = Ini("[Message]\r\nA=\xC2\xBC\r\nB=\xD6\xD0\xCE\xC4\r\n");
    // D6 D0 on line B is not valid UTF-8, which settles the encoding for the whole file, line A
    // included.
    EXPECT_EQ(ini.GetString("B", "?"), QString::fromUtf8("中文"));
    EXPECT_EQ(ini.GetString("A", "?"), QString::fromUtf8("录"));
    EXPECT_TRUE(ini.WriteString("C", QString::fromUtf8("录")));
    EXPECT_EQ(ini.GetString("C", "?"), QString::fromUtf8("录"));
}

// Writing one setting into a GBK file: the written line goes out in GBK, every
// other line keeps its bytes, and the file reads as before.
TEST_F(IniFileTest, WritingIntoAGbkFileKeepsHowItReads)
{
    // "涓" is E4 B8 in GBK, which is also how a three-byte UTF-8 sequence begins;
    // "中" is D6 D0, "文" CE C4.
    struct Case { const char* name; QByteArray before; const char* key; const char* value; QByteArray after; };
    // In the first case the last line has no line end, so the writer must add one before the new
    // key. In the second that line is left without one.
    const Case cases[] = {
        {"a new key after a last line that ends in a cut-off sequence", "[Message]\r\nName=\xE4\xB8", "Title", "中",
         "[Message]\r\nName=\xE4\xB8\r\nTitle=\xD6\xD0\r\n"},
        {"a key replaced before such a line", "[Message]\r\nTitle=1\r\nName=\xE4\xB8", "Title", "中",
         "[Message]\r\nTitle=\xD6\xD0\r\nName=\xE4\xB8"},
        {"a key replaced in a file that is GBK throughout", "[Message]\r\nName=\xE4\xB8\r\nTitle=\xD6\xD0\r\n",
         "Title", "文", "[Message]\r\nName=\xE4\xB8\r\nTitle=\xCE\xC4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIniFile ini = Ini(c.before);
        EXPECT_EQ(ini.GetString("Name", "?"), QString::fromUtf8("涓"));
        EXPECT_TRUE(ini.WriteString(c.key, QString::fromUtf8(c.value)));
        EXPECT_EQ(Content(), c.after);
        // Name is read again because the new bytes could change which encoding the file is taken
        // for, even though its own line did not change.
        EXPECT_EQ(ini.GetString("Name", "?"), QString::fromUtf8("涓"));
        EXPECT_EQ(ini.GetString(c.key, "?"), QString::fromUtf8(c.value));
    }
}

TEST_F(IniFileTest, WriteReplacesOneLineInPlaceAndKeepsTheRest)
{
    // The steps build on each other. "b" finds "B = 2", and the new line keeps the file's spelling
    // of the key but not the spaces; the B under [Other] stays. C goes after the last entry of its
    // section, ahead of the blank line, and a new section goes to the end after a blank line of
    // its own.
    CIniFile ini = Ini("; header\r\n[Message]\r\nA=1\r\nB = 2\r\n\r\n[Other]\r\nB=3\r\n");
    EXPECT_TRUE(ini.WriteInt("b", -5));
    EXPECT_EQ(Content(), "; header\r\n[Message]\r\nA=1\r\nB=-5\r\n\r\n[Other]\r\nB=3\r\n");
    EXPECT_TRUE(ini.WriteInt("C", 7));
    EXPECT_EQ(Content(), "; header\r\n[Message]\r\nA=1\r\nB=-5\r\nC=7\r\n\r\n[Other]\r\nB=3\r\n");
    ini.SetSection("New");
    EXPECT_TRUE(ini.WriteString("Name", "值"));
    EXPECT_EQ(Content(), "; header\r\n[Message]\r\nA=1\r\nB=-5\r\nC=7\r\n\r\n[Other]\r\nB=3\r\n\r\n[New]\r\nName=值\r\n");
    EXPECT_EQ(ini.GetString("Name", ""), "值");
}

TEST_F(IniFileTest, WriteCreatesTheFile)
{
    CIniFile ini(AppFile("new.ini"));
    ini.SetSection("main");
    EXPECT_TRUE(ini.WriteInt("language", -5));
    QFile f(AppFile("new.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A new file gets plain LF line ends and no blank line before its first section.
    EXPECT_EQ(f.readAll(), "[main]\nlanguage=-5\n");
    EXPECT_EQ(ini.GetInt("language", 0), -5);
}

TEST_F(IniFileTest, WriteToAFolderThatIsNotThereFails)
{
    CIniFile ini(AppFile("no/such/folder/x.ini"));
    ini.SetSection("main");
    EXPECT_FALSE(ini.WriteInt("Rows", 1));
}

}  // namespace
