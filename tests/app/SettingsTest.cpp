/*
 * Checks the loading, limiting and saving of the editor's settings in Quorvel.ini. The first tests
 * work on a file beside the program and look at defaults, clamping and what a save leaves
 * untouched. The location tests take away write permission from that folder and follow the
 * settings to the user's configuration folder. In all of them LoadSettings runs before a save, and
 * ReadSettingsFile or CIniFile shows what reached the disk.
 */
#include "app/IniFile.h"
#include "support/AppFixture.h"
#include "support/CaseNames.h"
#include "support/NoOverride.h"

#include <QDir>
#include <QFile>

namespace {

class SettingsTest : public AppFixture
{
protected:
    QString ReadSettingsFile()
    {
        QFile f(theApp.SettingsPath());
        // EXPECT rather than ASSERT, because ASSERT can be used just in functions returning void.
        // If opening fails, the text is empty and the caller's comparison fails too.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
};

TEST_F(SettingsTest, DefaultsWithoutFileAndWriteBackAsDecimalTexts)
{
    theApp.LoadSettings();
    EXPECT_EQ(theApp.m_rows, 24);
    EXPECT_EQ(theApp.m_cols, 40);
    EXPECT_EQ(theApp.m_cellWidth, 20);
    EXPECT_EQ(theApp.m_cellHeight, 20);
    EXPECT_EQ(theApp.m_scanMode, 1);
    EXPECT_EQ(theApp.m_baseColorNum, 3);
    EXPECT_EQ(theApp.m_language, LangEnglish);

    theApp.SaveSettings();
    EXPECT_EQ(ReadSettingsFile(),
              "[main]\nlanguage=1\nRows=24\nCols=40\nCelWidth=20\nCelHeight=20\nScanMode=1\nBaseColorNum=3\n");
}

TEST_F(SettingsTest, ReadsValuesAndAlwaysStartsInEnglish)
{
    // Section and key names differ in case from the ones a save writes, and Cols has spaces around
    // its value; all are still found. The stored language 2 is passed over.
    WriteAppFile("Quorvel.ini",
                 "[Main]\nlanguage=2\nrows=10\nCols = 12 \nCelWidth=7\nCelHeight=9\nScanMode=0\nBaseColorNum=1\n");
    theApp.LoadSettings();
    EXPECT_EQ(theApp.m_language, LangEnglish);
    EXPECT_EQ(theApp.m_rows, 10);
    EXPECT_EQ(theApp.m_cols, 12);
    EXPECT_EQ(theApp.m_cellWidth, 7);
    EXPECT_EQ(theApp.m_cellHeight, 9);
    EXPECT_EQ(theApp.m_scanMode, 0);
    EXPECT_EQ(theApp.m_baseColorNum, 1);
}

TEST_F(SettingsTest, SaveKeepsTheRestOfTheFile)
{
    WriteAppFile("Quorvel.ini", "; my notes\n[Gather]\nm_wid=150\n\n[main]\nRows=10\nOther=keep\n");
    theApp.LoadSettings();
    theApp.m_rows = 30;
    theApp.SaveSettings();
    const QString text = ReadSettingsFile();
    // Rows is replaced where it stands, and keys the file lacked, such as language, are added
    // after Other. The count of "Rows=" below proves that no second line was appended.
    EXPECT_TRUE(text.startsWith("; my notes\n[Gather]\nm_wid=150\n\n[main]\nRows=30\nOther=keep\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("language=1\n"));
    EXPECT_EQ(text.count("Rows="), 1);
}

struct BadSettingsCase
{
    const char* name;
    const char* file;
    int rows, cols, cellWidth, cellHeight, scanMode, baseColors;
};

class BadSettingsTest : public SettingsTest, public ::testing::WithParamInterface<BadSettingsCase> {};

// Bad values are put right one by one: in the row for limits, Rows=40000 becomes 32767 while
// Cols=1 stays. The cell limit looks at both together: 30000 by 30000 is 900 million cells though
// each number is allowed, so both return to 24 and 40.
TEST_P(BadSettingsTest, GarbageAndOutOfRangeValuesAreClamped)
{
    const BadSettingsCase& c = GetParam();
    WriteAppFile("Quorvel.ini", c.file);
    theApp.LoadSettings();
    EXPECT_EQ(theApp.m_rows, c.rows);
    EXPECT_EQ(theApp.m_cols, c.cols);
    EXPECT_EQ(theApp.m_cellWidth, c.cellWidth);
    EXPECT_EQ(theApp.m_cellHeight, c.cellHeight);
    EXPECT_EQ(theApp.m_scanMode, c.scanMode);
    EXPECT_EQ(theApp.m_baseColorNum, c.baseColors);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSettingsTest,
    ::testing::Values(
        // Text that is no number leaves the default.
        BadSettingsCase{"TextThatIsNoNumber", "[main]\nRows=abc\nCols=\nCelWidth=x1\nCelHeight=--\nScanMode=?\nBaseColorNum=three\n",
                        24, 40, 20, 20, 1, 3},
        // Zero and negative values come up to the lowest sound value.
        BadSettingsCase{"ZeroAndNegativeValues", "[main]\nRows=0\nCols=-5\nCelWidth=0\nCelHeight=-1\nScanMode=-1\nBaseColorNum=0\n",
                        1, 1, 1, 1, 0, 1},
        // Values past the limits come down to them.
        BadSettingsCase{"ValuesPastTheLimits", "[main]\nRows=40000\nCols=1\nCelWidth=5000\nCelHeight=99999999999\nScanMode=7\nBaseColorNum=300\n",
                        32767, 1, 1000, 1000, 1, 3},
        // A grid of more cells than the editor allows goes back to the default grid.
        BadSettingsCase{"TooManyCells", "[main]\nRows=30000\nCols=30000\n", 24, 40, 20, 20, 1, 3},
        // Binary garbage in the file.
        BadSettingsCase{"BinaryGarbage", "\x01\x02\xff\xfe[main\nRows=\xff\xff\n\0\0", 24, 40, 20, 20, 1, 3}),
    NameOfCase());

}  // namespace

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives the same empty array as an empty one, so a before and after comparison
    // also works where there is no file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Rows value read tells the source: 10 comes from the program's file, 11 from the user's, and
// 24 is the default.
struct LocationCase
{
    const char* name;
    bool programFolderWritable;
    const char* programFile;  // null: none there
    const char* userFile;     // null: none there
    int rowsRead;
    bool writtenToUserFolder;
};

// Found by GoogleTest through the argument's type; failure messages then show the case name
// instead of the raw bytes of the struct.
void PrintTo(const LocationCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsLocationTest : public SettingsTest, public ::testing::WithParamInterface<LocationCase>
{
};

// The settings are kept where they can be written: beside the program when its
// folder allows it, else in the user's configuration folder, which starts from the
// program folder's file.
TEST_P(SettingsLocationTest, SettingsAreKeptWhereTheyCanBeWritten)
{
    const LocationCase& c = GetParam();
    const QString programPath = AppFile(QStringLiteral("Quorvel.ini"));
    const QString userPath = m_configDir.filePath(QStringLiteral("Quorvel.ini"));
    if (c.programFile)
        WriteAppFile(QStringLiteral("Quorvel.ini"), c.programFile);
    if (c.userFile) {
        QFile f(userPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.userFile);
    }
    const QByteArray programBefore = FileBytes(programPath);
    if (!c.programFolderWritable) {
        // Done after the files are in place, since nothing can be created in the folder from here
        // on.
        ASSERT_TRUE(QFile::setPermissions(m_appDir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    {
        NoOverride noOverride;
        if (!noOverride.Works()) {
            // GTEST_SKIP returns from the test, so the permissions must be put back first.
            QFile::setPermissions(m_appDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << "cannot drop the file-permission override";
        }
        theApp.LoadSettings();
        EXPECT_EQ(theApp.m_rows, c.rowsRead);
        // 33 is none of the values a case can load, so finding it later proves that this save
        // wrote it.
        theApp.m_rows = 33;
        theApp.SaveSettings();
        EXPECT_EQ(theApp.SettingsPath(), c.writtenToUserFolder ? userPath : programPath);
    }
    // Put back once noOverride has gone out of scope, so that the folder can be written to again.
    QFile::setPermissions(m_appDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString written = c.writtenToUserFolder ? userPath : programPath;
    CIniFile ini(written);
    ini.SetSection(QStringLiteral("main"));
    EXPECT_EQ(ini.GetInt(QStringLiteral("Rows"), 0), 33);
    if (c.writtenToUserFolder) {
        // A save to the user folder must leave the program's file as it was; a save beside the
        // program must not create a user file.
        EXPECT_EQ(FileBytes(programPath), programBefore);
    } else {
        EXPECT_FALSE(QFile::exists(userPath));
    }
    // The trailing * also catches leftovers whose names begin with the settings file's name. The
    // list is empty just when there was no program file and the save went to the user folder.
    EXPECT_EQ(QDir(m_appDir.path()).entryList({QStringLiteral("Quorvel.ini*")}, QDir::Files),
              c.programFile || !c.writtenToUserFolder ? QStringList({"Quorvel.ini"}) : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SettingsLocationTest,
    ::testing::Values(
        LocationCase{"ProgramFolderWritable", true, "[main]\nRows=10\n", nullptr, 10, false},
        LocationCase{"ProgramFolderWritableWithoutAFile", true, nullptr, nullptr, 24, false},
        LocationCase{"ReadOnlyProgramFolderIsCopiedFirst", false, "[main]\nRows=10\nCols=12\n", nullptr, 10, true},
        LocationCase{"ReadOnlyProgramFolderWithoutAFile", false, nullptr, nullptr, 24, true},
        LocationCase{"TheUserCopyWinsOnceMade", false, "[main]\nRows=10\n", "[main]\nRows=11\n", 11, true}),
    NameOfCase());

}  // namespace
