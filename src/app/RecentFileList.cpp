/*
 * Keeps the recent list in memory and mirrors it in settings keys File1 to File4; adding and
 * removing change memory only, until Save is called.
 */
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const char kGroup[] = "Recent File List";
}

void RecentFileList::Load()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    m_files.clear();
    for (int i = 1; i <= kSize; ++i) {
        // Empty and repeated entries are skipped: File1=a, File2=a, File3=b loads as a, b.
        const QString f = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!f.isEmpty() && !m_files.contains(f))
            m_files.append(f);
    }
}

void RecentFileList::Save() const
{
    QSettings settings;
    settings.beginGroup(kGroup);
    for (int i = 1; i <= kSize; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        // Slots past the end of a shorter list are removed, or the next Load would bring old paths
        // back.
        if (i <= m_files.size())
            settings.setValue(key, m_files[i - 1]);
        else
            settings.remove(key);
    }
}

void RecentFileList::Add(const QString& path)
{
    // The absolute form lets relative and full spellings match as one entry.
    const QString full = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > kSize)
        m_files.removeLast();
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}
