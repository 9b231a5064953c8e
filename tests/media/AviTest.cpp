// The AVI movie of the captures: read back with libavformat and libavcodec (frame
// count, size, frame rate, pixel colours), and its header fields checked byte by
// byte.
#include "GatherTestSupport.h"

#include "media/AviWriter.h"
#include "media/PackedDib.h"

#include <QFile>
#include <QLineEdit>
#include <QtEndian>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace {

// Three 5 x 3 captures: frame f has pixel (x, y) = red 40 x + f, green 60 y, blue 200 - f.
CapturedFrameList& ThreeFrames(CapturedFrameList& list)
{
    // Colours differ by column, row and frame, so a flipped row, swapped channel or wrong frame
    // order shows up. Pixel (2, 1) of frame 1 is red 81, green 60, blue 199, or 0x513CC7.
    for (int f = 0; f < 3; ++f) {
        // Five pixels take 15 bytes in the file, so each row also needs a padding byte.
        auto c = std::make_unique<CapturedFrame>(5, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                c->m_pixels[size_t(y) * 5 + x] = (quint32(40 * x + f) << 16) | (quint32(60 * y) << 8) | quint32(200 - f);
        // The list takes ownership, and frames are appended to whatever it already holds.
        list.AddTail(std::move(c));
    }
    return list;
}

// What Decode found. The frames field counts packets while pixels holds decoded pictures, so the
// two are checked separately; a file that does not open leaves the defaults.
struct DecodedMovie
{
    int frames = 0;
    int width = 0;
    int height = 0;
    AVRational frameRate{0, 1};
    AVCodecID codec = AV_CODEC_ID_NONE;
    std::vector<int64_t> pts;
    // Per frame, top row first, RGB of every pixel as 0xRRGGBB.
    std::vector<std::vector<quint32>> pixels;
};

DecodedMovie Decode(const QString& path)
{
    DecodedMovie out;
    AVFormatContext* fmt = nullptr;
    // On failure libavformat frees the context itself, so there is nothing to close before
    // returning.
    if (avformat_open_input(&fmt, path.toLocal8Bit().constData(), nullptr, nullptr) != 0)
        return out;
    avformat_find_stream_info(fmt, nullptr);
    const int index = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index >= 0) {
        AVStream* st = fmt->streams[index];
        out.width = st->codecpar->width;
        out.height = st->codecpar->height;
        // The average rate has numerator 0 when libavformat could not work it out; the stream's
        // base rate then stands in.
        out.frameRate = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
        out.codec = st->codecpar->codec_id;
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        // The raw decoder learns size and pixel format only from these parameters, so they are
        // copied before it is opened.
        avcodec_parameters_to_context(ctx, st->codecpar);
        avcodec_open2(ctx, codec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        // Takes every picture the decoder has ready. A nonzero result means that it wants more
        // input or has finished, and ends the loop.
        auto drain = [&] {
            while (avcodec_receive_frame(ctx, frame) == 0) {
                std::vector<quint32> px;
                // Raw 24-bit frames decode to BGR24.
                for (int y = 0; y < frame->height; ++y) {
                    // Rows are reached through linesize because it includes padding and can be
                    // negative for a picture stored bottom-up; either way y = 0 is the top row.
                    const uint8_t* row = frame->data[0] + y * frame->linesize[0];
                    for (int x = 0; x < frame->width; ++x)
                        px.push_back((quint32(row[3 * x + 2]) << 16) | (quint32(row[3 * x + 1]) << 8) | row[3 * x]);
                }
                out.pixels.push_back(px);
            }
        };
        while (av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == index) {
                ++out.frames;
                out.pts.push_back(pkt->pts);
                avcodec_send_packet(ctx, pkt);
                // Emptying the decoder after each packet keeps it ready to accept the next one.
                drain();
            }
            // Each packet read holds a reference, so it is released even when it belongs to
            // another stream.
            av_packet_unref(pkt);
        }
        // A null packet tells the decoder that the input has ended, and the second drain collects
        // any pictures it still held back.
        avcodec_send_packet(ctx, nullptr);
        drain();
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
    }
    avformat_close_input(&fmt);
    return out;
}

// Reads a little-endian value at any alignment and on any host. There is no range check: at + 4
// must lie within the array.
quint32 U32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

using AviTest = GatherFixture;

TEST_F(AviTest, ThreeFramesReadBackWithLibavformat)
{
    CGatherDlg& d = OpenDialog();
    ThreeFrames(d.m_frames);
    // The frames are put straight into the dialog's list, so its size fields are set by hand to
    // match.
    d.m_width = 5;
    d.m_height = 3;
    d.m_fpsEdit->setText("12");
    const QString path = AppFile("three.avi");
    ASSERT_TRUE(d.SaveAvi(path));

    const DecodedMovie movie = Decode(path);
    EXPECT_EQ(movie.codec, AV_CODEC_ID_RAWVIDEO);
    EXPECT_EQ(movie.frames, 3);
    EXPECT_EQ(movie.width, 5);
    EXPECT_EQ(movie.height, 3);
    EXPECT_EQ(movie.frameRate.num, 12);
    EXPECT_EQ(movie.frameRate.den, 1);
    // The first frame is sample 1.
    EXPECT_EQ(movie.pts, (std::vector<int64_t>{1, 2, 3}));
    // Asserted because the loop below indexes by frame.
    ASSERT_EQ(movie.pixels.size(), 3u);
    int f = 0;
    for (const CapturedFrame* c : d.m_frames) {
        // Both sides are top row first as 0xRRGGBB, so equality shows that the bottom-up storage
        // was undone correctly.
        EXPECT_EQ(movie.pixels[size_t(f)], c->m_pixels) << f;
        ++f;
    }
}

TEST_F(AviTest, HeaderFieldsAreTheStreamValues)
{
    CapturedFrameList frames;
    ThreeFrames(frames);
    const QString path = AppFile("h.avi");
    ASSERT_TRUE(SaveAviFile(path, frames, 7));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    const quint32 stride = 16;  // 5 pixels x 3 bytes, padded to 4
    const quint32 image = stride * 3;
    EXPECT_EQ(b.left(4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes.
    EXPECT_EQ(U32(b, 4), quint32(b.size() - 8));
    EXPECT_EQ(b.mid(8, 4), "AVI ");
    EXPECT_EQ(b.mid(12, 4), "LIST");
    EXPECT_EQ(b.mid(20, 4), "hdrl");
    EXPECT_EQ(b.mid(24, 4), "avih");
    // 12 bytes of RIFF header, 12 of LIST header and 8 of avih tag and size come before the avih
    // body.
    const qsizetype avih = 32;
    // Microseconds per frame, rounded down: 142857 at 7 frames a second.
    EXPECT_EQ(U32(b, avih + 0), 1000000u / 7);
    EXPECT_EQ(U32(b, avih + 12), 0x10u);  // an index follows
    EXPECT_EQ(U32(b, avih + 16), 3u);
    EXPECT_EQ(U32(b, avih + 24), 1u);
    EXPECT_EQ(U32(b, avih + 28), image);
    EXPECT_EQ(U32(b, avih + 32), 5u);
    EXPECT_EQ(U32(b, avih + 36), 3u);

    const qsizetype strh = b.indexOf("strh");
    ASSERT_GT(strh, 0);
    // The body starts after the four-byte tag and the four-byte size.
    const qsizetype s = strh + 8;
    EXPECT_EQ(U32(b, strh + 4), 56u);
    EXPECT_EQ(b.mid(s, 4), "vids");
    EXPECT_EQ(U32(b, s + 4), 0u);    // handler
    EXPECT_EQ(U32(b, s + 8), 0u);    // flags
    EXPECT_EQ(U32(b, s + 12), 0u);   // priority, language
    EXPECT_EQ(U32(b, s + 16), 0u);   // initial frames
    EXPECT_EQ(U32(b, s + 20), 1u);   // scale
    EXPECT_EQ(U32(b, s + 24), 7u);   // rate
    EXPECT_EQ(U32(b, s + 28), 1u);   // start: sample 1
    EXPECT_EQ(U32(b, s + 32), 3u);   // length
    EXPECT_EQ(U32(b, s + 36), image);
    EXPECT_EQ(U32(b, s + 40), 0u);   // quality
    EXPECT_EQ(U32(b, s + 44), 0u);   // sample size
    // The frame rectangle as four 16-bit values, left, top, right and bottom, which fill bytes 48
    // to 55 of the 56.
    EXPECT_EQ(U16(b, s + 48), 0u);
    EXPECT_EQ(U16(b, s + 50), 0u);
    EXPECT_EQ(U16(b, s + 52), 5u);
    EXPECT_EQ(U16(b, s + 54), 3u);

    const qsizetype strf = b.indexOf("strf");
    // The format chunk must follow the stream header directly, with nothing in between.
    ASSERT_EQ(strf, strh + 8 + 56);
    const qsizetype h = strf + 8;
    EXPECT_EQ(U32(b, strf + 4), 40u);
    EXPECT_EQ(U32(b, h), 40u);
    EXPECT_EQ(qint32(U32(b, h + 4)), 5);
    EXPECT_EQ(qint32(U32(b, h + 8)), 3);  // positive: bottom-up
    EXPECT_EQ(U16(b, h + 12), 1u);
    EXPECT_EQ(U16(b, h + 14), 24u);
    EXPECT_EQ(U32(b, h + 16), 0u);
    EXPECT_EQ(U32(b, h + 20), image);

    // The frames: "00db" chunks, bottom row first, blue green red.
    const qsizetype movi = b.indexOf("movi");
    ASSERT_GT(movi, 0);
    EXPECT_EQ(b.mid(movi + 4, 4), "00db");
    EXPECT_EQ(U32(b, movi + 8), image);
    // The list type, the chunk tag and the chunk size take 4 bytes each.
    const qsizetype pixels = movi + 12;
    // Bottom row (y = 2) of frame 0: pixel (0, 2) = red 0, green 120, blue 200.
    EXPECT_EQ(quint8(b[pixels]), 200);
    EXPECT_EQ(quint8(b[pixels + 1]), 120);
    EXPECT_EQ(quint8(b[pixels + 2]), 0);
    // The index: one key-frame entry per frame.
    const qsizetype idx1 = b.indexOf("idx1");
    ASSERT_GT(idx1, movi);
    EXPECT_EQ(U32(b, idx1 + 4), 3u * 16);
    for (int i = 0; i < 3; ++i) {
        const qsizetype e = idx1 + 8 + 16 * i;
        EXPECT_EQ(b.mid(e, 4), "00db");
        EXPECT_EQ(U32(b, e + 4), 0x10u);
        // Offsets count from the "movi" tag. Each chunk is 8 + 48 bytes, so the entries read 4, 60
        // and 116.
        EXPECT_EQ(U32(b, e + 8), 4u + quint32(i) * (8 + image));
        EXPECT_EQ(U32(b, e + 12), image);
    }
    // The index is the last thing in the file, with no bytes after its 48.
    EXPECT_EQ(idx1 + 8 + 48, b.size());
}

TEST_F(AviTest, SpeedsBelowTwoCountAsOne)
{
    CGatherDlg& d = OpenDialog();
    ThreeFrames(d.m_frames);
    for (const char* fps : {"0", "1"}) {
        d.m_fpsEdit->setText(QString::fromLatin1(fps));
        const QString path = AppFile(QStringLiteral("slow%1.avi").arg(fps));
        // Both speeds go through the dialog's text box, and a rate of 0 would leave the stream
        // without a usable frame time.
        ASSERT_TRUE(d.SaveAvi(path));
        EXPECT_EQ(Decode(path).frameRate.num, 1) << fps;
    }
}

TEST_F(AviTest, CapturesOfDifferentSizesWriteNothing)
{
    CapturedFrameList frames;
    frames.AddTail(std::make_unique<CapturedFrame>(5, 3));
    frames.AddTail(std::make_unique<CapturedFrame>(4, 3));
    // Only the width differs, yet that changes the row size from 16 to 12 bytes, which one stream
    // header cannot describe. The refusal must leave no file behind.
    EXPECT_FALSE(SaveAviFile(AppFile("mixed.avi"), frames, 5));
    EXPECT_FALSE(QFile::exists(AppFile("mixed.avi")));
}

TEST(PackedDib, TwentyFourBitsBottomUp)
{
    QImage image(3, 2, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so only the two set here are compared below.
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(2, 1, qRgb(7, 8, 9));
    const QByteArray dib = BitmapToPackedDib(image, 24);
    // Three pixels take 9 bytes, padded to 12, for each of two rows after the 40-byte header.
    ASSERT_EQ(dib.size(), 40 + 2 * 12);
    EXPECT_EQ(U32(dib, 0), 40u);
    EXPECT_EQ(U32(dib, 4), 3u);
    EXPECT_EQ(U32(dib, 8), 2u);
    EXPECT_EQ(U16(dib, 14), 24u);
    EXPECT_EQ(U32(dib, 20), 24u);
    EXPECT_EQ(U32(dib, 32), 0u);  // no colours
    // Row 0 of the file is the picture's bottom row.
    EXPECT_EQ(dib.mid(40 + 6, 3), QByteArray("\x09\x08\x07", 3));
    // The second stored row starts 12 bytes on and holds the picture's top row, blue first.
    EXPECT_EQ(dib.mid(40 + 12, 3), QByteArray("\x03\x02\x01", 3));
    // At width 3 a 32-bit row is 12 bytes as well, so both depths give the same total.
    EXPECT_EQ(BitmapToPackedDib(image, 32).size(), 40 + 2 * 12);
    // An unsupported depth or a null image gives an empty array.
    EXPECT_TRUE(BitmapToPackedDib(image, 8).isEmpty());
    EXPECT_TRUE(BitmapToPackedDib(QImage(), 24).isEmpty());
}

}  // namespace
