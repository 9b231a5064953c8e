#include "app/MemoryCheck.h"

#include <QFile>

namespace {

qint64 g_testBudget = -1;

// MemAvailable of /proc/meminfo, in bytes, or -1 when unknown.
qint64 AvailableBytes()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // /proc files report no size, so atEnd() is true before the first read: read
    // lines until none comes.
    for (QByteArray line = f.readLine(); !line.isEmpty(); line = f.readLine()) {
        if (line.startsWith("MemAvailable:")) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2)
                return parts[1].toLongLong() * 1024;
        }
    }
    return -1;
}

}  // namespace

bool HaveMemoryFor(qint64 bytes)
{
    if (bytes < 0)
        return false;
    if (g_testBudget >= 0)
        return bytes <= g_testBudget;
    const qint64 available = AvailableBytes();
    if (available < 0)
        return true;
    // Leave a tenth of what is free to the rest of the system.
    return bytes <= available - available / 10;
}

qint64 FrameBytes(int rows, int cols)
{
    return qint64(qMax(rows, 0)) * qMax(cols, 0) * 4 + 64;
}

void SetMemoryBudgetForTests(qint64 bytes)
{
    g_testBudget = bytes;
}
