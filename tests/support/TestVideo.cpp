/*
 * Encodes short test videos with the FFmpeg libraries and makes the colours and the sound that
 * tests use with them. WriteTestVideo sets up muxer, stream, encoder and scaler in a Writer, then
 * for each frame fills a QImage, converts it to the encoder's pixel format and hands it to Drain,
 * which writes the finished packets. A last Drain with flush and the trailer complete the file. A
 * failed step returns false, and a partly written file may then stay on disk.
 */
#include "support/TestVideo.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

// Frees everything the writer made, whatever way it leaves.
struct Writer
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Pointers may still be null when the setup stopped early, which these free functions accept.
    // The file is closed before the format context goes, because the context holds the pointer to
    // it.
    ~Writer()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

AVPixelFormat PixelFormatFor(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_FFV1:
        return AV_PIX_FMT_BGR0;  // lossless: the colours come back exactly
    case AV_CODEC_ID_MJPEG:
        return AV_PIX_FMT_YUVJ420P;
    default:
        return AV_PIX_FMT_YUV420P;
    }
}

// Sends one frame, or null to start the flush, then writes packets until the encoder has no more.
// A frame may yield no packet or several, so EAGAIN (it wants more input) and EOF (the flush is
// done) both end the loop as success.
bool Drain(Writer& w, AVStream* stream, bool flush)
{
    if (avcodec_send_frame(w.codec, flush ? nullptr : w.frame) < 0)
        return false;
    for (;;) {
        const int got = avcodec_receive_packet(w.codec, w.packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return false;
        // The muxer may choose another time base for the stream when it writes the header, so
        // packet times are converted from the encoder's.
        av_packet_rescale_ts(w.packet, w.codec->time_base, stream->time_base);
        w.packet->stream_index = stream->index;
        if (av_interleaved_write_frame(w.format, w.packet) < 0)
            return false;
    }
}

}  // namespace

QRgb DistinctColor(int i)
{
    static const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),     qRgb(0, 0, 255),   qRgb(255, 255, 0),
                                   qRgb(0, 255, 255), qRgb(255, 0, 255),   qRgb(255, 255, 255), qRgb(128, 0, 0),
                                   qRgb(0, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 128, 0), qRgb(0, 128, 128)};
    const int n = int(sizeof(colours) / sizeof(colours[0]));
    // For i = 14 the base is entry 14 % 12 = 2, blue, and the shade 14 / 12 = 1, so 255 >> 1 gives
    // (0, 0, 127). The sequence repeats after 36 colours.
    const QRgb base = colours[i % n];
    // Past the table, darker variants keep neighbours apart.
    const int shade = (i / n) % 3;
    return qRgb(qRed(base) >> shade, qGreen(base) >> shade, qBlue(base) >> shade);
}

// Only the red and blue of the top colour count: frame 0, red, gives (255 - 127, 64, 0) = (128,
// 64, 0).
QRgb DistinctBottomColor(int i)
{
    return qRgb(255 - qRed(DistinctColor(i)) / 2, 64, qBlue(DistinctColor(i)) / 2);
}

std::vector<TestVideoFrame> DistinctFrames(int n)
{
    std::vector<TestVideoFrame> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back({DistinctColor(i), DistinctBottomColor(i)});
    return frames;
}

bool WriteTestVideo(const QString& path, const TestVideoRecipe& recipe)
{
    // This level holds for the whole process, not just for this writer.
    av_log_set_level(AV_LOG_ERROR);
    Writer w;
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&w.format, nullptr, recipe.container, file.constData()) < 0 || !w.format) {
        std::fprintf(stderr, "no muxer %s\n", recipe.container);
        return false;
    }
    const AVCodec* encoder = avcodec_find_encoder(recipe.codec);
    if (!encoder) {
        std::fprintf(stderr, "no encoder %s\n", avcodec_get_name(recipe.codec));
        return false;
    }
    AVStream* stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.codec->width = recipe.width;
    w.codec->height = recipe.height;
    // One tick lasts one frame, so the frame index can serve as the timestamp: at 25 frames per
    // second, index 50 is shown at 2 seconds.
    w.codec->time_base = av_inv_q(recipe.frameRate);
    w.codec->framerate = recipe.frameRate;
    w.codec->pix_fmt = PixelFormatFor(recipe.codec);
    w.codec->gop_size = recipe.keyFrameInterval;
    // Without B-frames the packets come out in display order.
    w.codec->max_b_frames = 0;
    w.codec->bit_rate = 4000000;
    w.codec->flags |= AV_CODEC_FLAG_QSCALE;
    w.codec->global_quality = FF_QP2LAMBDA * recipe.quantizer;
    // Such containers keep the codec headers in the file header, so the encoder must know before
    // it is opened.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER)
        w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.codec, encoder, nullptr) < 0) {
        std::fprintf(stderr, "cannot open the encoder\n");
        return false;
    }
    // Copied after opening, since the encoder may fill in its extra data only then.
    avcodec_parameters_from_context(stream->codecpar, w.codec);
    stream->time_base = w.codec->time_base;
    AVDictionary* options = nullptr;
    av_dict_parse_string(&options, recipe.muxerOptions, "=", ":", 0);
    const bool started = avio_open(&w.format->pb, file.constData(), AVIO_FLAG_WRITE) >= 0
                      && avformat_write_header(w.format, &options) >= 0;
    // Writing the header leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (!started) {
        std::fprintf(stderr, "cannot write %s\n", file.constData());
        return false;
    }
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    w.frame->format = w.codec->pix_fmt;
    w.frame->width = recipe.width;
    w.frame->height = recipe.height;
    if (av_frame_get_buffer(w.frame, 0) < 0)
        return false;
    w.scaler = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_BGRA, recipe.width, recipe.height, w.codec->pix_fmt,
                              SWS_POINT, nullptr, nullptr, nullptr);
    QImage picture(recipe.width, recipe.height, QImage::Format_RGB32);
    for (size_t i = 0; i < recipe.frames.size(); ++i) {
        // The paint function gets the picture as the previous frame left it. The number of frames
        // still comes from recipe.frames.
        if (recipe.paint) {
            recipe.paint(int(i), picture);
        } else {
            for (int y = 0; y < recipe.height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                const QRgb c = y < recipe.height / 2 ? recipe.frames[i].top : recipe.frames[i].bottom;
                std::fill(line, line + recipe.width, c);
            }
        }
        // The encoder may still hold the last frame's buffer; in that case the frame gets a buffer
        // of its own, so new pixels do not change a picture in use.
        if (av_frame_make_writable(w.frame) < 0)
            return false;
        const uint8_t* src[4] = {picture.constBits(), nullptr, nullptr, nullptr};
        const int srcStride[4] = {int(picture.bytesPerLine()), 0, 0, 0};
        sws_scale(w.scaler, src, srcStride, 0, recipe.height, w.frame->data, w.frame->linesize);
        w.frame->pts = qint64(i);
        if (!Drain(w, stream, false))
            return false;
    }
    if (!Drain(w, stream, true) || av_write_trailer(w.format) < 0)
        return false;
    return true;
}

QByteArray SilentWav()
{
    // One second of sound. The zero bytes after the 44-byte header are the silence; the file has
    // 44 + 16000 = 16044 bytes, and the RIFF size leaves out the first 8, so it is 16036.
    const int samples = 8000;
    QByteArray wav(44 + samples * 2, '\0');
    char* p = wav.data();
    std::memcpy(p, "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + samples * 2), p + 4);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, p + 16);
    qToLittleEndian<quint16>(1, p + 20);      // PCM
    qToLittleEndian<quint16>(1, p + 22);      // mono
    qToLittleEndian<quint32>(8000, p + 24);   // samples per second
    qToLittleEndian<quint32>(16000, p + 28);  // bytes per second
    qToLittleEndian<quint16>(2, p + 32);
    qToLittleEndian<quint16>(16, p + 34);
    std::memcpy(p + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(samples * 2), p + 40);
    return wav;
}

// Each channel may differ by up to tolerance, inclusive, and alpha is not compared: with 10, a red
// of 245 matches 255 but 244 does not.
bool NearColor(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}
