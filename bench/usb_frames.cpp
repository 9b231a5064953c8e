// Builds the live USB bytes of 1,000 frames of a large show - 64 ports of 800
// lamps on a 256 x 200 grid, DMX on a Norvik-1, 256 gray levels - and, in the same
// run, copies the same number of bytes out of each frame with plain copies. Prints
// the best of fifteen rounds of each, so that a burst of load from elsewhere on the
// machine counts less, and their ratio.
#include "LargeShow.h"
#include "controller/UsbFrameBuilder.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 15;

}  // namespace

int main()
{
    LinePointList wiring;
    WireLargeShow(wiring, kPorts, kLampsPerPort, kCols);
    FrameList frames;
    AddRandomFrames(frames, kFrames, kRows, kCols);

    ControllerSettings settings = ControllerSettings::Defaults(3);
    settings.m_params.m_format = FormatDmx;
    settings.m_params.m_controller = ModelNorvik1;
    UsbFrameBuilder builder(wiring, kRows, kCols, settings);
    if (!builder.IsUsable()) {
        std::fprintf(stderr, "the frame bytes cannot be built\n");
        return 1;
    }
    const size_t bytes = size_t(builder.DataBytes());
    std::vector<uint8_t> out;
    std::vector<uint8_t> copy(bytes);
    unsigned sum = 0;

    double best = 1e30;
    double bestPlain = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (const Frame* f : frames) {
            builder.Build(f, out);
            sum += out[bytes / 2];
        }
        const double s = Seconds(std::chrono::steady_clock::now() - t0);

        t0 = std::chrono::steady_clock::now();
        for (const Frame* f : frames) {
            std::memcpy(copy.data(), f->m_pixels.data(), bytes);
            sum += copy[bytes / 2];
        }
        const double plain = Seconds(std::chrono::steady_clock::now() - t0);

        std::printf("round %d: frame bytes %.3f s, plain copies %.3f s\n", round + 1, s, plain);
        best = std::min(best, s);
        bestPlain = std::min(bestPlain, plain);
    }
    std::printf("%d ports x %d lamps, %d frames, %zu bytes a frame (check %u)\n", kPorts, kLampsPerPort, kFrames,
                bytes, sum & 1);
    std::printf("frame bytes: %.3f s\n", best);
    std::printf("plain copies: %.3f s\n", bestPlain);
    std::printf("ratio: %.2f\n", best / bestPlain);
    return 0;
}
