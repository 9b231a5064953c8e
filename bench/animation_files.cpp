// Saves and opens an animation of 2,000 frames of 200 x 200 cells through the
// document, and sets each time beside the time the system's file copy (cp) takes
// for the same file in the same run. Usage: animation_files [folder]
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kCols = 200;
constexpr int kFrames = 2000;
constexpr int kRounds = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Milliseconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-XXXXXX")
                               : QString());
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    theApp.SetAppDirectory(dir.path());
    theApp.m_rows = kRows;
    theApp.m_cols = kCols;

    CQuorvelDoc doc;
    theApp.m_pDoc = &doc;
    for (int f = 0; f < kFrames; ++f) {
        auto frame = std::make_unique<Frame>(kRows, kCols, uint8_t(0));
        for (size_t i = 0; i < frame->m_pixels.size(); ++i)
            frame->m_pixels[i] = COLORREF((i * 2654435761u + size_t(f) * 40503u) & 0x00FFFFFF);
        doc.m_frames.AddTail(std::move(frame));
    }

    const QString path = dir.filePath(QStringLiteral("bench.kov"));
    const QString copy = dir.filePath(QStringLiteral("copy.kov"));
    const QString fresh = dir.filePath(QStringLiteral("fresh.kov"));
    std::vector<double> saves, opens, copies;
    std::printf("animation of %d frames of %d x %d cells\n", kFrames, kRows, kCols);
    for (int round = 1; round <= kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        if (!doc.OnSaveDocument(path)) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        const double save = Milliseconds(t);

        // Like the save, the copy replaces the file of the round before. A copy to
        // a new file is timed too, for comparison.
        t.restart();
        if (QProcess::execute(QStringLiteral("cp"), {path, copy}) != 0) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }
        const double cp = Milliseconds(t);
        // For comparison only: the save waits for the disk before it replaces the
        // file, a plain copy does not.
        t.restart();
        QProcess::execute(QStringLiteral("sync"), {QStringLiteral("--data"), copy});
        const double sync = Milliseconds(t);
        QFile::remove(fresh);
        t.restart();
        QProcess::execute(QStringLiteral("cp"), {path, fresh});
        const double cpFresh = Milliseconds(t);

        t.restart();
        if (!doc.OnOpenDocument(path) || doc.m_frames.GetCount() != kFrames) {
            std::fprintf(stderr, "open failed\n");
            return 1;
        }
        const double open = Milliseconds(t);

        saves.push_back(save);
        opens.push_back(open);
        copies.push_back(cp);
        std::printf("round %d (%.1f MB): save %.1f ms, open %.1f ms, copy %.1f ms"
                    " (to a new file %.1f ms, its sync to disk %.1f ms)\n",
                    round, double(QFileInfo(path).size()) / 1e6, save, open, cp, cpFresh, sync);
    }
    const double c = Median(copies);
    std::printf("median: save %.1f ms, open %.1f ms, copy %.1f ms\n", Median(saves), Median(opens), c);
    std::printf("open ratio: %.2f\n", Median(opens) / c);
    std::printf("save ratio: %.2f\n", Median(saves) / c);
    return 0;
}
