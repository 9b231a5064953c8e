// Fuzz target for the palette file reader.
//
// Any input must be either refused or read into whole records, at most the list's
// capacity, whose colours write back and read again unchanged.
#include "effects/PaletteFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (bool gradientProgram : {false, true}) {
        const PaletteFileContents file = ParsePaletteFile(bytes, gradientProgram);
        if (file.status != PaletteFileStatus::Ok) {
            if (!file.colors.empty())
                abort();
            continue;
        }
        const size_t records = std::min<size_t>(size / kPaletteRecordSize, kMaxPaletteFileColors);
        if (file.colors.size() != records)
            abort();
        const QByteArray again = SerializePaletteFile(file.colors.data(), int(file.colors.size()), gradientProgram);
        if (ParsePaletteFile(again, gradientProgram).colors != file.colors)
            abort();
    }
    return 0;
}
