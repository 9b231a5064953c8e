#pragma once
// The seed corpus of a fuzz target: tests write their small files into
// build/fuzz-seeds/<target>/, where tools/fuzz starts from them.
#include <QByteArray>
#include <QString>

// Writes one seed; false when the file could not be written.
bool WriteFuzzSeed(const QString& target, const QString& name, const QByteArray& bytes);
