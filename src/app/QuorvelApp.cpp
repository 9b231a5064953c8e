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
BYTE g_inKeyDown = 0;

namespace {

const char kMainSection[] = "main";

// Settings defaults of section "main".
constexpr int kDefaultRows = 24;
constexpr int kDefaultCols = 40;
constexpr int kDefaultCellSize = 20;
constexpr int kDefaultScanMode = 1;
constexpr int kDefaultBaseColors = 3;

}  // namespace

bool IsValidGridSize(int rows, int cols)
{
    return rows >= 1 && cols >= 1 && rows <= kMaxGridSide && cols <= kMaxGridSide
        && qint64(rows) * cols <= kMaxGridCells;
}

COLORREF BasicColorFromIndex(int index)
{
    static constexpr COLORREF kBasic[8] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                           0xFF0000, 0xFF00FF, 0xFFFFFF, 0x000000};
    if (index >= 0 && index < 8)
        return kBasic[index];
    return COLORREF(index);
}

CQuorvelApp::CQuorvelApp() = default;

CQuorvelApp::~CQuorvelApp() = default;

void CQuorvelApp::ResetState()
{
    const CQuorvelApp fresh;
    m_hEditMenu = fresh.m_hEditMenu;
    m_pDoc = fresh.m_pDoc;
    m_pMainFrame = fresh.m_pMainFrame;
    m_pGridView = fresh.m_pGridView;
    m_pCanvasView = fresh.m_pCanvasView;
    m_pHandPanel = fresh.m_pHandPanel;
    m_viewKind = fresh.m_viewKind;
    m_pDlgHandImg = fresh.m_pDlgHandImg;
    m_pControllerPanel = fresh.m_pControllerPanel;
    m_language = fresh.m_language;
    m_backgroundFill = fresh.m_backgroundFill;
    m_rows = fresh.m_rows;
    m_cols = fresh.m_cols;
    m_cellWidth = fresh.m_cellWidth;
    m_cellHeight = fresh.m_cellHeight;
    m_baseColorNum = fresh.m_baseColorNum;
    m_scanMode = fresh.m_scanMode;
    m_paletteCount = fresh.m_paletteCount;
    m_paletteColors = fresh.m_paletteColors;
    m_paletteIndex = fresh.m_paletteIndex;
    m_penColor = fresh.m_penColor;
    m_paletteCycleMode = fresh.m_paletteCycleMode;
    m_penOn = fresh.m_penOn;
    m_pCurFrame = fresh.m_pCurFrame;
    m_curFramePos = fresh.m_curFramePos;
    m_playFps = fresh.m_playFps;
    m_insertMode = fresh.m_insertMode;
    m_penFillMode = fresh.m_penFillMode;
    m_serialPort = fresh.m_serialPort;
    m_usbSendBusy = fresh.m_usbSendBusy;
    m_pPlayPanel = fresh.m_pPlayPanel;
    m_pMainFrameLink = fresh.m_pMainFrameLink;
    m_pHandPanelLink = fresh.m_pHandPanelLink;
    m_pControllerPanelLink = fresh.m_pControllerPanelLink;
    m_pWiringListener = fresh.m_pWiringListener;
    m_pBlockRegion = fresh.m_pBlockRegion;
    m_recentFiles.Clear();
    g_inKeyDown = 0;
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
    if (probe.open())
        return programFile;
    const QString dir = GetConfigDirectory();
    if (dir.isEmpty())
        return programFile;
    const QString userFile = dir + QLatin1Char('/') + name;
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
    if (!IsValidGridSize(rows, cols)) {
        rows = kDefaultRows;
        cols = kDefaultCols;
    }
    m_rows = int16_t(rows);
    m_cols = int16_t(cols);
    m_cellWidth = int16_t(std::clamp(ini.GetInt(QStringLiteral("CelWidth"), kDefaultCellSize), 1, kMaxCellSize));
    m_cellHeight = int16_t(std::clamp(ini.GetInt(QStringLiteral("CelHeight"), kDefaultCellSize), 1, kMaxCellSize));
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
        count = int(bytes.size() / 4);
        for (int i = 0; i < count; ++i)
            m_paletteColors[size_t(i)] = qFromLittleEndian<quint32>(bytes.constData() + i * 4);
    }
    if (count == 0) {
        m_paletteColors[0] = 0x0000FF;
        m_paletteColors[1] = 0x00FF00;
        m_paletteColors[2] = 0xFF0000;
        count = 3;
    }
    m_paletteCount = int16_t(count);
}

