#include "app/MemoryCheck.h"

#include <QFile>
#include <limits>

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

// What the allocator takes for a block of n bytes: n and its 8-byte size word,
// rounded up to 16, at least 32.
qint64 HeapBlock(qint64 n)
{
    return qMax<qint64>(32, (n + 8 + 15) / 16 * 16);
}

}  // namespace

qint64 UsableMemory()
{
    if (g_testBudget >= 0)
        return g_testBudget;
    const qint64 available = AvailableBytes();
    if (available < 0)
        return std::numeric_limits<qint64>::max();
    // Leave a tenth of what is free to the rest of the system.
    return available - available / 10;
}

bool HaveMemoryFor(qint64 bytes)
{
    return bytes >= 0 && bytes <= UsableMemory();
}

qint64 FrameBytes(int rows, int cols)
{
    const qint64 cells = qint64(qMax(rows, 0)) * qMax(cols, 0);
    return HeapBlock(kFrameObjectBytes) + HeapBlock(cells * 4) + HeapBlock(kListNodeBytes);
}

qint64 ItemsThatFit(qint64 itemBytes, qint64 count)
{
    if (itemBytes <= 0 || count <= 0)
        return qMax<qint64>(count, 0);
    return qMin(count, qMax<qint64>(UsableMemory(), 0) / itemBytes);
}

void SetMemoryBudgetForTests(qint64 bytes)
{
    g_testBudget = bytes;
}
