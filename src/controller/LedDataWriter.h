#pragma once
// Compiles a range of the animation into controller data files: one file per
// controller port, a 512-byte header and one block per frame padded to 512-byte
// sectors, laid out by the controller parameters and the RGB-order list.
#include "controller/ControllerParams.h"
#include "document/LinePoint.h"
#include "controller/RgbOrderList.h"
#include "document/FrameList.h"

#include <QString>

class ProgressSink;

constexpr int kLedHeaderBytes = 512;
constexpr int kLedSectorBytes = 512;

struct LedDataJob
{
    QString m_path;                               // the chosen path; see LedPortFileName
    const LinePointList* m_pWiringList = nullptr;
    const FrameList* m_pFrames = nullptr;
    int m_rows = 0;                               // the grid the wiring refers to
    int m_cols = 0;
    int m_baseColors = 3;
    int m_start = 1;                              // first frame, 1-based
    int m_end = 0;                                // last frame, 1-based, inclusive
    int m_fps = 30;
    ControllerParams m_params;
    int m_grayLevels = kDefaultGrayLevels;
    RgbOrderList m_rgbOrder;
};

enum class LedDataStatus {
    Written,
    BadParameters,  // nothing written: cycle below 1, a range or size the files cannot hold
    WriteFailed,    // a port file could not be written (the previous files stay as they were), or,
                    // rarely, not renamed into place (the ports before it are the new ones)
};

struct LedDataResult
{
    LedDataStatus m_status = LedDataStatus::Written;
    QString m_failedPath;
    int m_filesWritten = 0;
};

// The wiring records that give the controller a lamp, in the data files and in the
// live output alike: on the grid of rows x cols, with a port and an index of at
// least 0. The others are skipped.
bool IsControllerLamp(const LinePoint& r, int rows, int cols);
// A lamp no real wiring makes, a port above 65535 or an index beyond the largest
// grid: such a wiring is not sent at all.
bool IsImpossibleLamp(const LinePoint& r);

// The file of a 0-based port: the path without its extension, "_0", the 1-based
// port number and ".led" (show.led gives show_01.led ... show_09.led, show_010.led).
QString LedPortFileName(const QString& path, int port);

// True when the job can be written (its path aside): a cycle of at least 1, a
// range that starts within the animation, sizes the headers can hold.
bool LedDataJobIsValid(const LedDataJob& job);

// Writes every port file, reporting progress, without any prompt. The files are
// written aside and put in place together once all were written: a failure leaves
// the previous files as they were.
LedDataResult GenerateLedDataFiles(const LedDataJob& job, ProgressSink* progress);

struct LedDataTexts
{
    QString m_success = QStringLiteral("数据生成成功!");
    QString m_paramError = QStringLiteral("err 参数");
    // The success text from the language file by the data dialog's rule.
    static LedDataTexts Lookup();
};

// Writes the port files and tells the user how it went: the success text, the
// parameter text, or the save failure. True when every file was written.
bool WritePortFiles(const LedDataJob& job, ProgressSink* progress, const LedDataTexts& texts = LedDataTexts::Lookup());
