// Importing every frame of a 1,000-frame 640 x 480 MPEG-4 video into a 256 x 256
// grid, as the video converter does it (decode, picture, packed DIB, sample, scale,
// store), against FFmpeg decoding the same file alone. The last line is
// "ratio: R", import time over decode time; the goal is at most 1.5.
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "media/CaptureConversion.h"
#include "media/VideoGraph.h"
#include "support/TestVideo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kFrames = 1000;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kGrid = 256;
constexpr int kRuns = 5;  // the best of each, as the machine may be busy

// Moving colour bars under a gradient with grain, like filmed pictures: every
// frame differs and the decoder has real work (a flat synthetic picture decodes
// several times faster than any camera picture).
void PaintBars(int i, QImage& picture)
{
    quint32 seed = 12345u + quint32(i) * 7919u;
    const int h = picture.height();
    const int w = picture.width();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const int shade = (y * 255) / h;
        for (int x = 0; x < w; ++x) {
            seed = seed * 214013u + 2531011u;
            const int grain = int((seed >> 16) & 0x1F) - 16;
            const int bar = ((x + i * 4) / 80) % 8;
            const int r = (bar & 1 ? 255 - shade : shade / 2) + grain;
            const int g = (bar & 2 ? 220 : (x + i) & 0xFF) + grain;
            const int b = (bar & 4 ? 255 : shade) + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
}

// Decodes every picture of the file with libavcodec alone; the number of pictures.
int DecodeAlone(const QByteArray& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.constData(), nullptr, nullptr) < 0)
        return -1;
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    codec->thread_count = 1;  // as the graph decodes: on the one thread
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int pictures = 0;
    bool ended = false;
    for (;;) {
        const int got = avcodec_receive_frame(codec, frame);
        if (got == 0) {
            ++pictures;
            continue;
        }
        if (got != AVERROR(EAGAIN) || ended)
            break;
        if (av_read_frame(format, packet) < 0) {
            ended = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return pictures;
}

// Imports every picture into the document as the converter does; the number stored.
int Import(const QString& path)
{
    CVideoGraph graph;
    if (!graph.Create() || !graph.RenderFile(path))
        return -1;
    CaptureConversion how;
    how.scaler = CaptureScaler::ScaleBitmap;
    how.target = QRect(0, 0, kGrid, kGrid);
    int stored = 0;
    do {
        CapturedFrameList samples;
        std::unique_ptr<CapturedFrame> sample = graph.CurrentSample();
        if (!sample)
            return -1;
        samples.AddTail(std::move(sample));
        stored += StoreCaptures(samples, how, nullptr).stored;
    } while (graph.DecodeNextFrame());
    return stored;
}

void ResetDocument(CQuorvelDoc& doc)
{
    doc.m_frames.DeleteAll();
    auto frame = std::make_unique<Frame>(kGrid, kGrid);
    theApp.m_pCurFrame = frame.get();
    theApp.m_curFramePos = doc.m_frames.AddTail(std::move(frame));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bars.avi"));
    TestVideoRecipe recipe;
    recipe.container = "avi";
    recipe.codec = AV_CODEC_ID_MPEG4;
    recipe.width = kWidth;
    recipe.height = kHeight;
    recipe.keyFrameInterval = 12;
    recipe.quantizer = 4;  // a good-quality camera file
    recipe.frames.resize(kFrames);
    recipe.paint = PaintBars;
    std::printf("encoding %d frames of %d x %d ...\n", kFrames, kWidth, kHeight);
    if (!WriteTestVideo(path, recipe))
        return 1;

    theApp.m_rows = kGrid;
    theApp.m_cols = kGrid;
    theApp.m_insertMode = InsertAfter;
    CQuorvelDoc doc;
    theApp.m_pDoc = &doc;

    double decodeMs = 1e300;
    double importMs = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const int decoded = DecodeAlone(QFile::encodeName(path));
        decodeMs = std::min(decodeMs, double(t.nsecsElapsed()) / 1e6);

        ResetDocument(doc);
        t.restart();
        const int imported = Import(path);
        importMs = std::min(importMs, double(t.nsecsElapsed()) / 1e6);
        std::printf("run %d: decoded %d, imported %d frames\n", run + 1, decoded, imported);
        if (decoded != kFrames || imported != kFrames)
            return 1;
    }
    doc.m_frames.DeleteAll();
    theApp.m_pCurFrame = nullptr;
    theApp.m_curFramePos = nullptr;
    theApp.m_pDoc = nullptr;
    std::printf("FFmpeg decoding alone: %.1f ms (%.3f ms a frame)\n", decodeMs, decodeMs / kFrames);
    std::printf("import into %d x %d:   %.1f ms (%.3f ms a frame)\n", kGrid, kGrid, importMs, importMs / kFrames);
    std::printf("ratio: %.3f\n", importMs / decodeMs);
    return 0;
}
