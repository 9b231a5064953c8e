#pragma once
// RGB-order files (*.zeph): one line of text without a line end,
// "0," cycle "," rows "," then for every row from the last to the first its pixel
// text and its colour text, each followed by a comma.
#include "controller/ControllerSettings.h"

#include <QByteArray>
#include <QString>

QByteArray FormatZephLine(int cycle, const RgbOrderList& list);

struct ZephContent
{
    int m_cycle = 0;
    RgbOrderList m_rows;  // top to bottom, as the list shows them
    int m_nullCount = 0;
};

enum class ZephParseResult {
    Ok,
    NotOrderFile,  // the first field is neither "0" nor "1": ignored without a message
    Malformed,     // short, a field that is not what the format promises, or a cycle
                   // or row count above what the page holds
};

// Reads the first line of a file's bytes; out changes only on Ok.
ZephParseResult ParseZephLine(const QByteArray& bytes, ZephContent* out);

// Writes the list and cycle to path, atomically; false when the file was not written.
bool WriteRgbOrderFile(const QString& path, const ControllerSettings& settings);
// Reads and checks the whole file, and only on Ok replaces the cycle, the list and
// the null count. A file that cannot be read is Malformed.
ZephParseResult ReadRgbOrderFile(const QString& path, ControllerSettings& settings);
