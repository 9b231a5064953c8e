#pragma once
// One private temporary folder per run for the program's scratch files (wiring
// delete snapshots, drawing snapshots, the video snapshot). It is made on first use,
// readable only by the user, and removed with everything in it when the program ends.
#include <QString>

// The folder's path, or an empty string when it cannot be made.
QString PrivateTempDirPath();
// The path of a file in that folder, or an empty string when there is no folder.
QString PrivateTempFilePath(const QString& fileName);
