#pragma once
// Reads a rich-text (HTML) file for the text page's box. The whole file is checked
// before the box changes: a file that cannot be read, is too large, is not UTF-8
// or holds no rich text is refused.
#include <QString>

enum class RichTextRead { Ok, Unreadable, TooLarge, NotRichText };

// The largest file the box takes.
constexpr qint64 kRichTextFileLimit = 4 * 1024 * 1024;

// On Ok, html holds the file's text; otherwise html is left alone.
RichTextRead ReadRichTextFile(const QString& path, QString& html);
