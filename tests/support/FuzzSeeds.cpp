/*
 * Puts a seed under fuzz-seeds, next to the test program's folder, creating missing folders first;
 * an existing seed is replaced and a short write counts as failure.
 */
#include "support/FuzzSeeds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

bool WriteFuzzSeed(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../fuzz-seeds/") + target;
    if (!QDir().mkpath(dir))
        return false;
    QFile f(dir + QLatin1Char('/') + name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
