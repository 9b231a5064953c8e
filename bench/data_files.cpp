// Writes the controller data files of a large show - 64 ports of 800 three-colour
// lamps on a 256 x 200 grid, 1,000 frames, cycle 1, 256 gray levels - and, in the
// same run, the same number of bytes into as many files with plain buffered writes.
// Prints both times and their ratio.
#include "LargeShow.h"
#include "controller/LedDataWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Each round times both writers and only the fastest time of each is kept, so a slow round does
// not enter the ratio.
constexpr int kRounds = 5;

// Deletes the regular files directly in the folder and leaves subfolders alone. It runs after each
// timed phase, outside the timing, so both writers start every round by creating new files.
void RemoveFiles(const QString& dir)
{
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
        QFile::remove(f.filePath());
}

// The same bytes per file as the port files: a header and one padded block per frame.
bool PlainWrites(const QString& dir, qint64 headerBytes, qint64 blockBytes, int frames)
{
    std::vector<char> header(size_t(headerBytes), 1);
    std::vector<char> block(size_t(blockBytes), 2);
    for (int p = 0; p < kPorts; ++p) {
        const QByteArray path = QDir(dir).filePath(QStringLiteral("plain_%1.led").arg(p)).toLocal8Bit();
        std::FILE* f = std::fopen(path.constData(), "wb");
        if (!f)
            return false;
        // A short count means the write failed, and it also keeps the frame loop below from
        // starting.
        bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
        for (int k = 0; ok && k < frames; ++k)
            ok = std::fwrite(block.data(), 1, block.size(), f) == block.size();
        // The close stands first in the expression so that it runs even after a failed write. It
        // also flushes the last buffered bytes, so it can still turn a success into a failure.
        ok = std::fclose(f) == 0 && ok;
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

int main()
{
    LinePointList wiring;
    // The 64 x 800 = 51,200 lamps fill the 256 x 200 grid exactly. Lamp 0 of port 1, for example,
    // is cell 800, which is column 0 of row 4.
    WireLargeShow(wiring, kPorts, kLampsPerPort, kCols);
    FrameList frames;
    AddRandomFrames(frames, kFrames, kRows, kCols);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    LedDataJob job;
    job.m_path = dir.filePath(QStringLiteral("show.led"));
    // The job holds plain pointers, so the wiring and the frames must outlive every call in the
    // loop below.
    job.m_pWiringList = &wiring;
    job.m_pFrames = &frames;
    job.m_rows = kRows;
    job.m_cols = kCols;
    job.m_baseColors = 3;
    job.m_start = 1;
    job.m_end = kFrames;
    job.m_grayLevels = 256;
    job.m_rgbOrder.BuildGroup(1, 3);

    double best = 1e30;
    double bestPlain = 1e30;
    qint64 bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        const LedDataResult r = GenerateLedDataFiles(job, nullptr);
        const double s = Seconds(std::chrono::steady_clock::now() - t0);
        if (r.m_status != LedDataStatus::Written || r.m_filesWritten != kPorts) {
            std::fprintf(stderr, "writing the port files failed\n");
            return 1;
        }
        // The size has to be read before the files are removed. Port 0 stands for all ports, since
        // each has 800 lamps and the same frames.
        const qint64 fileBytes = QFileInfo(LedPortFileName(job.m_path, 0)).size();
        bytes = fileBytes * kPorts;
        const qint64 block = (fileBytes - kLedHeaderBytes) / kFrames;
        RemoveFiles(dir.path());

        t0 = std::chrono::steady_clock::now();
        if (!PlainWrites(dir.path(), kLedHeaderBytes, block, kFrames)) {
            std::fprintf(stderr, "plain writes failed\n");
            return 1;
        }
        const double plain = Seconds(std::chrono::steady_clock::now() - t0);
        RemoveFiles(dir.path());

        std::printf("round %d: port files %.3f s, plain writes %.3f s\n", round + 1, s, plain);
        best = std::min(best, s);
        bestPlain = std::min(bestPlain, plain);
    }
    std::printf("%d ports x %d lamps, %d frames, %lld bytes in %d files\n", kPorts, kLampsPerPort, kFrames,
                static_cast<long long>(bytes), kPorts);
    std::printf("port files: %.3f s\n", best);
    std::printf("plain writes: %.3f s\n", bestPlain);
    // The two best times may come from different rounds.
    std::printf("ratio: %.2f\n", best / bestPlain);
    return 0;
}
