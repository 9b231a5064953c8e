#pragma once
// Small readings shared by the RGB-order tests.
#include "controller/RgbOrderList.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

// The rows as "pixel:colour" words, top row first.
inline QStringList Words(const RgbOrderList& list)
{
    QStringList out;
    for (const RgbOrderRow& r : list.Rows())
        out << r.m_pixel + ':' + r.m_color;
    return out;
}

// The bytes of a file, or "<missing>".
inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
