/*
 * Keeps the last six drawings as files in one folder, with index 0 the newest. Init must succeed
 * first, since it settles the folder and creates the files. Push and Discard shift the snapshots
 * by renaming them through one routine that undoes its finished renames when a later one fails.
 * Failures leave a message in m_error.
 */
#include "canvas/CanvasUndoRing.h"

#include "app/PrivateTempDir.h"
#include "app/SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

namespace {

// A new snapshot waits here until the ring has made room for it.
const QString kIncoming = QStringLiteral("Next.ed");
// The oldest snapshot waits here until the new one is in place.
const QString kOutgoing = QStringLiteral("Old.ed");

}  // namespace

QString CanvasUndoRing::FileName(int index)
{
    static const char* const names[kSize] = {"First.ed", "Second.ed", "Third.ed", "Forth.ed", "Fifth.ed", "Six.ed"};
    return index >= 0 && index < kSize ? QString::fromLatin1(names[index]) : QString();
}

CanvasUndoRing::CanvasUndoRing(const QString& folder) : m_folder(folder) {}

bool CanvasUndoRing::RenameFile(const QString& from, const QString& to) { return QFile::rename(from, to); }

// Runs the moves in order, so the caller must list them so that each target is already free;
// QFile::rename does not overwrite. A missing source is skipped. If move 3 fails, moves 2, 1 and 0
// are reversed in that order.
bool CanvasUndoRing::MoveAll(const std::vector<Move>& moves, QString& failed)
{
    for (size_t i = 0; i < moves.size(); ++i) {
        if (QFile::exists(moves[i].from) && !RenameFile(moves[i].from, moves[i].to)) {
            failed = moves[i].from;
            for (size_t j = i; j-- > 0;)
                RenameFile(moves[j].to, moves[j].from);
            return false;
        }
    }
    return true;
}

CanvasUndoRing::~CanvasUndoRing() = default;

QString CanvasUndoRing::FilePath(int index) const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(FileName(index));
}

bool CanvasUndoRing::Fail(const QString& what)
{
    m_error = what;
    return false;
}

bool CanvasUndoRing::WriteFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes beside the target and replaces it on commit, so a failed write does not
    // leave a half-written snapshot.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot create %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !CommitSaveFile(file))
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool CanvasUndoRing::Init()
{
    if (m_folder.isEmpty()) {
        const QString base = PrivateTempDirPath();
        if (base.isEmpty())
            return Fail(QStringLiteral("no private temporary folder"));
        m_ownDir = std::make_unique<QTemporaryDir>(QDir(base).filePath(QStringLiteral("canvas-XXXXXX")));
        if (!m_ownDir->isValid()) {
            m_ownDir.reset();
            return Fail(QStringLiteral("cannot create a snapshot folder in %1").arg(base));
        }
        m_folder = m_ownDir->path();
    } else if (!QDir().mkpath(m_folder)) {
        return Fail(QStringLiteral("cannot create %1").arg(m_folder));
    }
    // Slots start as empty files, so Read gives empty bytes for an unused slot and nullopt only
    // for a bad index or a file it cannot open.
    for (int i = 0; i < kSize; ++i)
        if (!WriteFile(FilePath(i), QByteArray()))
            return false;
    return true;
}

bool CanvasUndoRing::Reset(const QByteArray& drawing)
{
    for (int i = 0; i < kSize; ++i)
        if (!WriteFile(FilePath(i), drawing))
            return false;
    return true;
}

bool CanvasUndoRing::Push(const QByteArray& drawing)
{
    const QDir dir(m_folder);
    const QString incoming = dir.filePath(kIncoming);
    const QString outgoing = dir.filePath(kOutgoing);
    // The new drawing is written in full before any snapshot moves, so a failed write leaves the
    // ring as it was.
    if (m_folder.isEmpty() || !WriteFile(incoming, drawing))
        return false;
    // A leftover file of this name would make the first rename fail.
    QFile::remove(outgoing);
    // Six.ed steps aside, Fifth.ed becomes Six.ed ... First.ed becomes Second.ed,
    // then the new snapshot becomes First.ed.
    std::vector<Move> moves{{FilePath(kSize - 1), outgoing}};
    for (int i = kSize - 2; i >= 0; --i)
        moves.push_back({FilePath(i), FilePath(i + 1)});
    moves.push_back({incoming, FilePath(0)});
    QString failed;
    if (!MoveAll(moves, failed)) {
        QFile::remove(incoming);
        return Fail(QStringLiteral("cannot move %1").arg(failed));
    }
    // The oldest snapshot is given up only after all moves have succeeded; until then it can still
    // be put back.
    QFile::remove(outgoing);
    return true;
}

std::optional<QByteArray> CanvasUndoRing::Read(int index) const
{
    if (index < 0 || index >= kSize || m_folder.isEmpty())
        return std::nullopt;
    QFile file(FilePath(index));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool CanvasUndoRing::Discard(int& pos, int& count)
{
    // Makes the snapshot at pos the newest. With pos 2, First and Second are dropped, Third to Six
    // become First to Forth, Fifth and Six are emptied, and count is at most 4.
    const int k = pos;
    if (k < 0 || k >= kSize)
        return Fail(QStringLiteral("no snapshot %1").arg(k));
    if (k == 0) {
        count = std::min(count, kSize);
        return true;
    }
    // The dropped snapshots step aside first, so that a failed move can be taken back.
    const QDir dir(m_folder);
    std::vector<Move> moves;
    for (int i = 0; i < k; ++i)
        moves.push_back({FilePath(i), dir.filePath(QStringLiteral("Dropped%1.ed").arg(i))});
    // Runs upwards so that each target was vacated by an earlier move.
    for (int i = k; i < kSize; ++i)
        moves.push_back({FilePath(i), FilePath(i - k)});
    QString failed;
    if (!MoveAll(moves, failed))
        return Fail(QStringLiteral("cannot move %1").arg(failed));
    for (int i = 0; i < k; ++i)
        QFile::remove(dir.filePath(QStringLiteral("Dropped%1.ed").arg(i)));
    bool ok = true;
    // WriteFile stands before && ok so that the remaining slots are still emptied after one fails.
    // pos and count change even then, because the files have already moved.
    for (int i = kSize - k; i < kSize; ++i)
        ok = WriteFile(FilePath(i), QByteArray()) && ok;
    count = std::min(count, kSize - k);
    pos = 0;
    return ok;
}

void CanvasUndoRing::Delete()
{
    if (m_folder.isEmpty())
        return;
    // The files go first because rmdir removes only an empty folder.
    for (int i = kSize - 1; i >= 0; --i)
        QFile::remove(FilePath(i));
    if (m_ownDir)
        m_ownDir.reset();
    else
        QDir().rmdir(m_folder);
    // With no folder set, Push and Read fail, and a later Init creates a temporary folder even if
    // one was given at construction.
    m_folder.clear();
}
