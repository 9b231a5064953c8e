/*
 * Holds the global application object and moves its settings between Quorvel.ini and memory.
 * LoadSettings and SaveSettings both ask SettingsPath for the file, which prefers the program
 * folder and turns to a per-user folder when no file can be made there. Grid, cell, scan and
 * colour-count values are clamped before they are narrowed into their small members. The palette
 * is loaded separately, from a binary file in the program folder.
 */
#include "app/QuorvelApp.h"

#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>

CQuorvelApp theApp;

namespace {

const char kMainSection[] = "main";

// Settings defaults of section "main".
constexpr int kDefaultRows = 24;
constexpr int kDefaultCols = 40;
constexpr int kDefaultCellSize = 20;
constexpr int kDefaultScanMode = 1;
constexpr int kDefaultBaseColors = 3;

}  // namespace

COLORREF BasicColorFromIndex(int index)
{
    // COLORREF keeps red in its low byte, so index 0 (0x0000FF) is red and index 4 (0xFF0000) is
    // blue.
    static constexpr COLORREF kBasic[8] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                           0xFF0000, 0xFF00FF, 0xFFFFFF, 0x000000};
    if (index >= 0 && index < 8)
        return kBasic[index];
    // A value outside 0..7 is taken as the colour itself: 0x00FF80 comes back as 0x00FF80.
    return COLORREF(index);
}

CQuorvelApp::CQuorvelApp() = default;

CQuorvelApp::~CQuorvelApp() = default;

void CQuorvelApp::ResetState()
{
    // The cast limits the assignment to the EditorState base; a member declared in CQuorvelApp
    // itself keeps its value unless it is reset here by name.
    static_cast<EditorState&>(*this) = EditorState();
    m_recentFiles.Clear();
}

QString CQuorvelApp::GetAppDirectory() const
{
    if (!m_appDirOverride.isEmpty())
        return m_appDirOverride;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QStringLiteral(".");
}

QString CQuorvelApp::AppFilePath(const QString& name) const
{
    return GetAppDirectory() + QLatin1Char('/') + name;
}

QString CQuorvelApp::GetConfigDirectory() const
{
    if (!m_configDirOverride.isEmpty())
        return m_configDirOverride;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString CQuorvelApp::SettingsPath() const
{
    const QString name = QStringLiteral("Quorvel.ini");
    const QString programFile = AppFilePath(name);
    // The settings are written atomically beside the old file, so what counts is
    // whether a file can be made in the folder (the file modes alone do not say it
    // for every user).
    QTemporaryFile probe(AppFilePath(QStringLiteral("Quorvel.ini.XXXXXX")));
    // The probe file is removed when it goes out of scope, so the test leaves nothing behind.
    if (probe.open())
        return programFile;
    const QString dir = GetConfigDirectory();
    if (dir.isEmpty())
        return programFile;
    const QString userFile = dir + QLatin1Char('/') + name;
    // An existing user file is left alone. Otherwise mkpath runs before the check for a program
    // file, so the folder is made even when there are no settings to copy into it.
    if (!QFileInfo::exists(userFile) && QDir().mkpath(dir) && QFileInfo::exists(programFile))
        QFile::copy(programFile, userFile);
    return userFile;
}

void CQuorvelApp::LoadSettings()
{
    CIniFile ini(SettingsPath());
    ini.SetSection(kMainSection);
    // The language read is not applied: the interface always starts in English.
    (void)ini.GetInt(QStringLiteral("language"), LangSimplifiedChinese);
    m_language = LangEnglish;

    int rows = std::clamp(ini.GetInt(QStringLiteral("Rows"), kDefaultRows), 1, kMaxGridSide);
    int cols = std::clamp(ini.GetInt(QStringLiteral("Cols"), kDefaultCols), 1, kMaxGridSide);
    // The pair is tested after each side is clamped; if it is refused, both sides return to 24 by
    // 40, so a read value is never mixed with a default.
    if (!IsValidGridSize(rows, cols)) {
        rows = kDefaultRows;
        cols = kDefaultCols;
    }
    m_rows = int16_t(rows);
    m_cols = int16_t(cols);
    m_cellWidth = int16_t(std::clamp(ini.GetInt(QStringLiteral("CelWidth"), kDefaultCellSize), 1, kMaxCellSize));
    m_cellHeight = int16_t(std::clamp(ini.GetInt(QStringLiteral("CelHeight"), kDefaultCellSize), 1, kMaxCellSize));
    // Clamping must come before the cast: 256 would narrow to 0, whereas here it becomes 1.
    m_scanMode = BYTE(std::clamp(ini.GetInt(QStringLiteral("ScanMode"), kDefaultScanMode), 0, 1));
    m_baseColorNum = BYTE(std::clamp(ini.GetInt(QStringLiteral("BaseColorNum"), kDefaultBaseColors), 1, 3));
}

void CQuorvelApp::SaveSettings()
{
    CIniFile ini(SettingsPath());
    ini.SetSection(kMainSection);
    // A settings file that cannot be written is not reported, as before.
    ini.WriteInt(QStringLiteral("language"), m_language);
    ini.WriteInt(QStringLiteral("Rows"), m_rows);
    ini.WriteInt(QStringLiteral("Cols"), m_cols);
    ini.WriteInt(QStringLiteral("CelWidth"), m_cellWidth);
    ini.WriteInt(QStringLiteral("CelHeight"), m_cellHeight);
    ini.WriteInt(QStringLiteral("ScanMode"), m_scanMode);
    ini.WriteInt(QStringLiteral("BaseColorNum"), m_baseColorNum);
}

void CQuorvelApp::LoadColorPad()
{
    int count = 0;
    QFile f(AppFilePath(QStringLiteral("CurColorPad.dat")));
    if (f.open(QIODevice::ReadOnly)) {
        // Raw little-endian 32-bit colours; a partial last word is ignored.
        const QByteArray bytes = f.read(qint64(kMaxPaletteColors) * 4);
        // Whole words only: 10 bytes give 2 colours. The capped read keeps count within
        // kMaxPaletteColors.
        count = int(bytes.size() / 4);
        for (int i = 0; i < count; ++i)
            m_paletteColors[size_t(i)] = qFromLittleEndian<quint32>(bytes.constData() + i * 4);
    }
    // A missing, unreadable or shorter than 4-byte file gives red, green and blue; later entries
    // keep their old contents, so readers must stop at m_paletteCount.
    if (count == 0) {
        m_paletteColors[0] = 0x0000FF;
        m_paletteColors[1] = 0x00FF00;
        m_paletteColors[2] = 0xFF0000;
        count = 3;
    }
    m_paletteCount = int16_t(count);
}

