// How long the stunt effects take: every effect renders 100 steps on a 256 x 256
// canvas and copies each into the cells of a new frame, as the picture run does. The
// plain frame fill (a new 256 x 256 frame with every cell set, as the curtain makes
// its frames) is the unit. The last line is "ratio: R", the mean effect frame over
// the plain fill; the slowest effect is printed before it.
//   stunts [--strip file.png]   also writes a strip of sample frames of a few effects
#include "app/ClassicRand.h"
#include "document/Frame.h"
#include "effects/stunt/CanvasCells.h"
#include "effects/stunt/StuntRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 256;
constexpr int kSteps = 100;

// A colourful opaque picture: hue across, brightness down, a white frame and cross.
QImage SamplePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, QColor::fromHsv(360 * x / w % 360, 255, 255 - 180 * y / h).rgb());
    QPainter p(&image);
    p.setPen(Qt::white);
    p.drawRect(0, 0, w - 1, h - 1);
    p.drawLine(0, h / 2, w - 1, h / 2);
    p.drawLine(w / 2, 0, w / 2, h - 1);
    return image;
}

// The median of five runs of the job, in nanoseconds per frame.
template <typename Job>
double NsPerFrame(Job job, int frames)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        job();
        runs.push_back(double(timer.nsecsElapsed()) / frames);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double PlainFill()
{
    COLORREF sink = 0;
    const double ns = NsPerFrame(
        [&] {
            for (int i = 1; i <= kSteps; ++i) {
                Frame frame(kSize, kSize, uint8_t(0));
                std::fill(frame.m_pixels.begin(), frame.m_pixels.end(), RGB(i, 0, 0));
                sink += frame.m_pixels[size_t(i)];
            }
        },
        kSteps);
    std::printf("plain frame fill: %.1f us (%u)\n", ns / 1000, sink & 1);
    return ns;
}

double EffectFrames(StuntEffect effect, const QImage& a, const QImage& b)
{
    // One canvas cleared for every step, as the picture run does.
    QImage canvas = NewStuntCanvas(kSize, kSize);
    return NsPerFrame(
        [&] {
            for (int i = 1; i <= kSteps; ++i) {
                canvas.fill(Qt::transparent);
                RenderStuntFrame(canvas, effect, a, b, i, kSteps, true, kSize, kSize);
                Frame frame(kSize, kSize, uint8_t(0));
                CopyCanvasToFrame(canvas, frame, QPoint());
            }
        },
        kSteps);
}

// Rows of effects, columns of steps, each cell 3 x 3 pixels, as the frames show them.
void WriteStrip(const QString& path)
{
    const std::vector<StuntEffect> effects = {
        StuntEffect::MoveLeft,   StuntEffect::ZoomCenter,  StuntEffect::Deform,
        StuntEffect::MosaicSmall, StuntEffect::DiagonalCoverTopLeft, StuntEffect::BlindsHorizontal,
        StuntEffect::Fade,       StuntEffect::RotateLeft90, StuntEffect::DiamondOut,
        StuntEffect::EllipseIn,  StuntEffect::CrossOut};
    constexpr int w = 48, h = 32, steps = 6, scale = 3, gap = 4;
    const QImage a = SamplePicture(w, h);
    QImage strip(steps * (w * scale + gap) + gap, int(effects.size()) * (h * scale + gap) + gap,
                 QImage::Format_RGB32);
    strip.fill(qRgb(90, 90, 90));
    QPainter p(&strip);
    SeedClassicRand(1);
    for (size_t row = 0; row < effects.size(); ++row) {
        for (int i = 1; i <= steps; ++i) {
            QImage canvas = NewStuntCanvas(w, h);
            RenderStuntFrame(canvas, effects[row], a, QImage(), i, steps, true, w, h);
            Frame frame(h, w, uint8_t(0));
            CopyCanvasToFrame(canvas, frame, QPoint());
            QImage cells(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    cells.setPixel(x, y, ToQRgb(frame.At(x, y)));
            p.drawImage(QRect(gap + (i - 1) * (w * scale + gap), gap + int(row) * (h * scale + gap), w * scale,
                              h * scale),
                        cells);
        }
    }
    p.end();
    std::printf("strip %s: %s\n", qPrintable(path), strip.save(path) ? "written" : "NOT WRITTEN");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype stripAt = args.indexOf(QStringLiteral("--strip"));
    if (stripAt >= 0 && stripAt + 1 < args.size())
        WriteStrip(args[stripAt + 1]);

    const QImage a = SamplePicture(kSize, kSize);
    const QImage b = NewStuntCanvas(kSize, kSize);
    const double plain = PlainFill();
    double total = 0;
    double slowest = 0;
    const char* slowestName = "";
    for (int e = 0; e < STUNT_EFFECT_COUNT; ++e) {
        SeedClassicRand(1);
        const double ns = EffectFrames(StuntEffect(e), a, b);
        std::printf("%-26s %8.1f us per frame  x%.2f\n", StuntEffectName(StuntEffect(e)), ns / 1000, ns / plain);
        total += ns;
        if (ns > slowest) {
            slowest = ns;
            slowestName = StuntEffectName(StuntEffect(e));
        }
    }
    std::printf("slowest: %s x%.2f\n", slowestName, slowest / plain);
    std::printf("ratio: %.2f\n", total / STUNT_EFFECT_COUNT / plain);
    return 0;
}
