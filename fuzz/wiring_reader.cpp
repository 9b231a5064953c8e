// Fuzz target for the wiring file reader and the delete snapshot reader.
//
// Any input must be either refused or read into records that write back to the
// same bytes (the header and every promised record).
#include "document/LineFileFormat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const ParsedLineFile file = ParseLineFile(bytes);
    if (file.ok()) {
        LinePointList list;
        for (const LinePoint& p : file.records) {
            if (p.m_port < 0)
                abort();
            list.AddTail(std::make_unique<LinePoint>(p));
        }
        LineFileHeader header = file.header;
        const QByteArray again = SerializeLineFile(header, list);
        if (again.size() > bytes.size() || std::memcmp(again.constData(), bytes.data(), size_t(again.size())) != 0)
            abort();
    }

    const ParsedSnapshot snap = ParseSnapshot(bytes);
    if (snap.ok()) {
        LinePointList list;
        for (const LinePoint& p : snap.records)
            list.AddTail(std::make_unique<LinePoint>(p));
        const QByteArray again = SerializeSnapshot(list);
        if (again.size() > bytes.size() || std::memcmp(again.constData(), bytes.data(), size_t(again.size())) != 0)
            abort();
    }
    return 0;
}
