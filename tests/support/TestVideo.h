#pragma once
// Short videos made with libavcodec for the video tests and the benchmark: every frame two bands, the
// top half one colour and the bottom half another, so that a picture's colours
// tell which frame it is and which way up it stands.
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>
#include <functional>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/rational.h>
}

struct TestVideoFrame
{
    QRgb top;
    QRgb bottom;
};

struct TestVideoRecipe
{
    const char* container = "avi";  // libavformat's muxer name: avi, matroska, mpeg
    AVCodecID codec = AV_CODEC_ID_FFV1;
    int width = 32;
    int height = 24;
    AVRational frameRate{25, 1};
    int keyFrameInterval = 1;       // a key frame every n frames
    const char* muxerOptions = "";  // "key=value:key=value"
    int quantizer = 2;              // fixed quantizer of the lossy codecs: 2 is near lossless
    // One entry per frame; paint, when set, draws frame i instead of the two bands.
    std::vector<TestVideoFrame> frames;
    std::function<void(int i, QImage& picture)> paint;
};

// n frames, frame i with top colour DistinctColor(i) and a bottom colour of its own.
std::vector<TestVideoFrame> DistinctFrames(int n);
QRgb DistinctColor(int i);
QRgb DistinctBottomColor(int i);

// Writes the video; false (with the reason on stderr) when it cannot be made.
bool WriteTestVideo(const QString& path, const TestVideoRecipe& recipe);

// A short WAV file of silence: a file that holds only sound.
QByteArray SilentWav();

// Colours equal within tolerance in each of red, green and blue.
bool NearColor(QRgb a, QRgb b, int tolerance);
