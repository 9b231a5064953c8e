#include "controller/ZephFile.h"

#include "app/SaveFileCommit.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <vector>

namespace {

// No real order list comes near this; anything larger is not an order file.
constexpr qint64 kMaxZephBytes = 4 * 1024 * 1024;

const QString kNull = QStringLiteral("null");

}  // namespace

QByteArray FormatZephLine(int cycle, const RgbOrderList& list)
{
    QByteArray line = "0," + QByteArray::number(cycle) + ',' + QByteArray::number(list.Count()) + ',';
    for (int i = list.Count() - 1; i >= 0; --i) {
        const RgbOrderRow& row = list.Row(i);
        line += row.m_pixel.toUtf8() + ',' + row.m_color.toUtf8() + ',';
    }
    return line;
}

ZephParseResult ParseZephLine(const QByteArray& bytes, ZephContent* out)
{
    QByteArray line = bytes;
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);

    // Every field ends with a comma, so the last piece after splitting is what
    // follows the last comma and is not a field.
    // Fields are taken as they stand: the first must be "0" or "1" exactly, numbers
    // are read as C's atoi reads them, and a pixel is null only when it reads "null".
    QList<QByteArray> fields = line.split(',');
    const QByteArray& first = fields.first();
    if (first != "0" && first != "1")
        return ZephParseResult::NotOrderFile;
    fields.removeLast();

    if (fields.size() < 3)
        return ZephParseResult::Malformed;
    const int cycle = LeadingNumber(fields[1]);
    const int count = LeadingNumber(fields[2]);
    if (count < 0)
        return ZephParseResult::Malformed;
    if (qsizetype(count) > (fields.size() - 3) / 2)
        return ZephParseResult::Malformed;
    // The page cannot hold a larger cycle or list.
    if (cycle > kMaxCycle || count > kMaxRgbOrderFileRows)
        return ZephParseResult::Malformed;

    ZephContent content;
    content.m_cycle = cycle;
    std::vector<RgbOrderRow> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QByteArray& pixelField = fields[3 + 2 * i];
        const QByteArray& colorField = fields[4 + 2 * i];
        RgbOrderRow row;
        if (pixelField == "null") {
            row.m_pixel = kNull;
            ++content.m_nullCount;
        } else {
            row.m_pixel = QString::number(LeadingNumber(pixelField));
        }
        if (colorField.isEmpty())
            return ZephParseResult::Malformed;
        row.m_color = QString::fromUtf8(colorField);
        rows.push_back(std::move(row));
    }
    // The file holds the rows from the last to the first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        content.m_rows.Append(std::move(*it));
    *out = std::move(content);
    return ZephParseResult::Ok;
}

bool WriteRgbOrderFile(const QString& path, const ControllerSettings& settings)
{
    QSaveFile file(path);
    const QByteArray line = FormatZephLine(settings.m_params.m_cycle, settings.m_rgbOrder);
    return file.open(QIODevice::WriteOnly) && file.write(line) == line.size() && CommitSaveFile(file);
}

ZephParseResult ReadRgbOrderFile(const QString& path, ControllerSettings& settings)
{
    QFile file(path);
    QByteArray bytes;
    bool readable = file.open(QIODevice::ReadOnly) && file.size() <= kMaxZephBytes;
    if (readable) {
        bytes = file.readAll();
        readable = file.error() == QFileDevice::NoError;
    }
    ZephContent content;
    const ZephParseResult result = readable ? ParseZephLine(bytes, &content) : ZephParseResult::Malformed;
    if (result != ZephParseResult::Ok)
        return result;
    settings.m_params.m_cycle = content.m_cycle;
    settings.m_rgbOrder = std::move(content.m_rows);
    settings.m_nullCount = content.m_nullCount;
    return ZephParseResult::Ok;
}
