/*
 * Loads a file, checks it step by step, and hands out the text only after the last check.
 */
#include "effects/text/RichTextFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextDocument>

RichTextRead ReadRichTextFile(const QString& path, QString& html)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RichTextRead::Unreadable;
    // Checked before readAll, so an oversized file is not loaded into memory.
    if (file.size() > kRichTextFileLimit)
        return RichTextRead::TooLarge;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return RichTextRead::Unreadable;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // hasError is meaningful only once decoding into text has run.
    if (decoder.hasError() || text.contains(QChar(0)) || !Qt::mightBeRichText(text))
        return RichTextRead::NotRichText;
    html = text;
    return RichTextRead::Ok;
}
