#pragma once
// Finishing an atomic write. QSaveFile::commit() can report success although the
// last buffered bytes never reached the file (a full disk, a file-size limit), so
// every writer ends through this: the buffer is flushed and checked first, and on
// any failure the temporary file is dropped and the old file stays as it was.
class QSaveFile;

// True only when every byte was written and the file was put in place.
bool CommitSaveFile(QSaveFile& file);
