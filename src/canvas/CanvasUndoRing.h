#pragma once
// The canvas's undo snapshots: six files "First.ed" (newest) to "Six.ed" (oldest),
// each one canvas record, in a folder of the program's private temporary folder
// that belongs to one canvas view alone.
//
// Every change of the ring is made so that a failed step leaves it as it was: a
// new snapshot is written completely before any file moves, and moves that cannot
// all be made are taken back. A failing operation returns false and names the
// failure in LastError().
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

class CanvasUndoRing
{
public:
    static constexpr int kSize = 6;
    // The file name of a ring index, 0 (newest) to 5 (oldest).
    static QString FileName(int index);

    // folder: where the six files live; empty: a new folder of its own inside the
    // private temporary folder.
    explicit CanvasUndoRing(const QString& folder = QString());
    virtual ~CanvasUndoRing();
    CanvasUndoRing(const CanvasUndoRing&) = delete;
    CanvasUndoRing& operator=(const CanvasUndoRing&) = delete;

    // Creates the folder and the six files, empty.
    bool Init();
    // Writes the drawing into all six files.
    bool Reset(const QByteArray& drawing);
    // Moves every snapshot one place towards "Six.ed" (the oldest falls off) and
    // writes the drawing as "First.ed".
    bool Push(const QByteArray& drawing);
    // The snapshot at an index; nothing for another index or an unreadable file.
    std::optional<QByteArray> Read(int index) const;
    // Drops the snapshots newer than the one at pos, which becomes index 0; the
    // freed places at the old end are recreated empty and count is cut to what
    // stays reachable (at most 6 - pos). pos becomes 0.
    bool Discard(int& pos, int& count);
    // Removes the six files and the folder.
    void Delete();

    QString Folder() const { return m_folder; }
    QString FilePath(int index) const;
    QString LastError() const { return m_error; }

protected:
    // Gives a file another name; false when it cannot.
    virtual bool RenameFile(const QString& from, const QString& to);

private:
    // Makes the moves in order; when one fails, the ones made are taken back and
    // the file that could not move is named.
    struct Move
    {
        QString from;
        QString to;
    };
    bool MoveAll(const std::vector<Move>& moves, QString& failed);
    bool WriteFile(const QString& path, const QByteArray& bytes);
    bool Fail(const QString& what);

    std::unique_ptr<QTemporaryDir> m_ownDir;
    QString m_folder;
    QString m_error;
};
