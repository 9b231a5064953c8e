/*
 * Finishes a QSaveFile, cancelling it when the flush or an earlier write failed.
 */
#include "app/SaveFileCommit.h"

#include <QSaveFile>

bool CommitSaveFile(QSaveFile& file)
{
    if (!file.isOpen())
        return false;
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
