#pragma once
// The four most recently opened or saved animations, newest first, kept in the
// user's settings (QSettings, native format) under "Recent File List".
#include <QStringList>

class RecentFileList
{
public:
    static constexpr int kSize = 4;

    void Load();
    void Save() const;
    // Moves path to the front (adding it when new); the oldest beyond four drops.
    void Add(const QString& path);
    void Remove(int index);
    void Clear() { m_files.clear(); }
    const QStringList& Files() const { return m_files; }

private:
    QStringList m_files;
};
