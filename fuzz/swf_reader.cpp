// Feeds bytes to the Flash movie header reader. A movie it accepts has a sane
// stage and frame count, and the control movie built for it reads back as a
// movie too.
#include "media/SwfControlMovie.h"
#include "media/SwfFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SwfInfo info = ReadSwfInfo(bytes);
    if (!info.Ok() || info.lzma)
        return 0;
    Check(info.frameCount >= 0 && info.frameCount <= 65535);
    Check(info.frameRate >= 0 && info.frameRate < 256);
    const SwfInfo control = ReadSwfInfo(BuildSwfControlMovie(info));
    Check(control.Ok() && control.frameCount == 1 && control.version == 8);
    return 0;
}
