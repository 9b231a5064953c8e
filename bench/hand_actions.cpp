// How long the hand actions take: 1,000 frames of each action (type and key) on a
// 256 x 256 grid, against 1,000 plain copies of the same frames stored the same way.
// The last line is "ratio: R" for the slowest action.
#include "app/ClassicRand.h"
#include "document/Frame.h"
#include "effects/PaletteCycle.h"
#include "effects/hand/HandActionEngine.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSide = 256;
constexpr int kFrames = 1000;

// Each stored frame becomes the current one, as with the insert mode "insert".
class BenchHost : public HandActionHost
{
public:
    BenchHost()
    {
        for (int k = 0; k < 16; ++k)
            palette.push_back(RGB(k * 16, 255 - k * 16, (k * 73) & 0xFF));
        current = std::make_unique<Frame>(kSide, kSide, uint8_t(0));
        // A painted picture: blocks of palette colours with single cells between.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                current->At(x, y) = (ClassicRand() % 8 == 0) ? palette[size_t(ClassicRand() % 16)] : palette[size_t((x / 16 + y / 16) % 16)];
    }
    const Frame* CurrentFrame() const override { return current.get(); }
    int GridRows() const override { return kSide; }
    int GridCols() const override { return kSide; }
    QRect WorkingRect() const override { return QRect(0, 0, kSide, kSide); }
    HandActionSettings Settings() const override { return settings; }
    const COLORREF* PaletteColors() const override { return palette.data(); }
    int PaletteCount() const override { return int(palette.size()); }
    int PaletteIndex() const override { return index; }
    void SetPaletteIndex(int i) override { index = i; }
    COLORREF BackgroundFill() const override { return 0; }
    void StopPlayback() override {}
    void StoreFrame(std::unique_ptr<Frame> frame) override { current = std::move(frame); }
    void SelectPaletteColor() override {}

    std::unique_ptr<Frame> current;
    std::vector<COLORREF> palette;
    HandActionSettings settings;
    int index = 0;
};

double CopyMs(BenchHost& host)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kFrames; ++i)
        host.StoreFrame(host.current->Clone());
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    static const char* const kTypes[] = {"Move", "Symmetry", "Interleave", "Sidelong", "Screw", "Kindling", "Rotate", "Pegtop"};
    static const char kKeys[] = "ADWSBF";
    BenchHost host;
    CHandActionEngine engine(&host);
    // The copies are timed around each action, so a busy machine disturbs both alike.
    double worst = 0;
    const char* worstName = "";
    char worstKey = ' ';
    for (int type = HandActionMove; type <= HandActionPegtop; ++type) {
        for (int k = 0; k < 6; ++k) {
            const HandKey key = HandKey(k);
            if (type >= HandActionRotate && k >= 4)
                continue;
            host.settings = {type, 1, 0, PaletteCycleSingle};
            engine.Run(key);  // tables built once, as between presses
            const double before = CopyMs(host);
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < kFrames; ++i)
                engine.Run(key);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            const double copies = std::min(before, CopyMs(host));
            const double ratio = ms / copies;
            std::printf("%-10s %c: %8.2f ms for %d frames, copies %7.2f ms, ratio %6.2f\n", kTypes[type], kKeys[k], ms, kFrames, copies, ratio);
            if (ratio > worst) {
                worst = ratio;
                worstName = kTypes[type];
                worstKey = kKeys[k];
            }
        }
    }
    std::printf("slowest: %s %c\n", worstName, worstKey);
    std::printf("ratio: %.2f\n", worst);
    return 0;
}
