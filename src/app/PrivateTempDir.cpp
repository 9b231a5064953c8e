/*
 * Hands out paths inside one temporary folder shared by the whole run; asking for a file path does
 * not create the file.
 */
#include "app/PrivateTempDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {

// Made on first use; its destructor removes the folder at exit.
QTemporaryDir* TheDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvel-XXXXXX"));
        if (!dir->isValid()) {
            // A failed attempt is dropped, so the next call tries again.
            dir.reset();
            return nullptr;
        }
    }
    return dir.get();
}

}  // namespace

QString PrivateTempDirPath()
{
    QTemporaryDir* dir = TheDir();
    return dir ? dir->path() : QString();
}

QString PrivateTempFilePath(const QString& fileName)
{
    QTemporaryDir* dir = TheDir();
    return dir ? dir->filePath(fileName) : QString();
}
