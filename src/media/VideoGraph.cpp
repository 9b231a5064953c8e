/*
 * Plays the video stream of one local file by decoding it with FFmpeg and handing RGB pictures to
 * a display. Create comes first, then RenderFile, which leaves the first picture ready. While
 * running, a timer polls the play clock; AdvanceTo takes decoded pictures up to that time, Present
 * converts the last one, and CheckCompletion queues the end event. The decoder holds one picture
 * on show and one decoded ahead, whose time tells whether it is due. The position is computed from
 * the clock, not by counting ticks, so a late tick loses no time. Image, sample and snapshot
 * requests read the converted picture.
 */
#include "media/VideoGraph.h"

#include "media/Dib.h"
#include "media/PackedDib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr AVRational kMediaTimeBase{1, int(kMediaTimePerSecond)};
// How often the pacing timer looks for the next picture while running.
constexpr int kPacePeriodMs = 5;

// The timer starts at the first call, so the value has no fixed origin and just differences
// between two readings mean something.
qint64 MonotonicMs()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}  // namespace

qint64 SecondsToMediaTime(double seconds)
{
    return qint64(seconds * double(kMediaTimePerSecond));
}

double MediaTimeToSeconds(qint64 mediaTime)
{
    return double(mediaTime) * 0.0000001;
}

// The FFmpeg side: the opened file, its decoder and the pictures decoded so far.
struct VideoDecoder
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* shown = nullptr;  // the picture on show
    AVFrame* next = nullptr;   // decoded ahead of it
    int stream = -1;
    AVRational timeBase{1, 1};
    qint64 startTime = 0;      // stream time of media time 0
    qint64 duration = 0;       // media time
    qint64 frameTime = 0;      // media time per frame, 0 when unknown
    qint64 bitRate = 0;
    int width = 0;
    int height = 0;
    bool hasShown = false;
    qint64 shownTime = 0;
    bool hasNext = false;
    qint64 nextTime = 0;
    bool inputEnded = false;   // the file is read to its end, the decoder is draining
    bool atEnd = false;        // no picture after the one on show

    // Also runs after an Open that stopped halfway: these FFmpeg functions accept pointers that
    // are still null.
    ~VideoDecoder()
    {
        sws_freeContext(scaler);
        av_frame_free(&shown);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool Open(const QString& path)
    {
        av_log_set_level(AV_LOG_ERROR);
        // Only the local file is read: a name that looks like another protocol or a
        // play list pointing elsewhere opens nothing else.
        const QByteArray url = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
        av_dict_free(&options);
        if (opened < 0) {
            format = nullptr;
            return false;
        }
        if (avformat_find_stream_info(format, nullptr) < 0)
            return false;
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder)
            return false;
        AVStream* st = format->streams[stream];
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, st->codecpar) < 0)
            return false;
        codec->thread_count = 1;
        if (avcodec_open2(codec, decoder, nullptr) < 0)
            return false;
        width = codec->width;
        height = codec->height;
        // The limit is 67108864 pixels, so 8192 x 8192 still passes. The product is taken in 64
        // bits because two large int sizes could overflow.
        if (width <= 0 || height <= 0 || qint64(width) * height > (qint64(1) << 26))
            return false;
        packet = av_packet_alloc();
        shown = av_frame_alloc();
        next = av_frame_alloc();
        if (!packet || !shown || !next)
            return false;
        timeBase = st->time_base;
        if (timeBase.num <= 0 || timeBase.den <= 0)
            timeBase = AVRational{1, AV_TIME_BASE};
        // TimeOf subtracts this and Seek adds it, so media time starts at 0 even when the stream's
        // own timestamps do not.
        startTime = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        // The stream's own duration wins over the container's, which is in AV_TIME_BASE units.
        // With neither, duration stays 0, which the rest of the code takes as unknown.
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            duration = av_rescale_q(st->duration, timeBase, kMediaTimeBase);
        else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
            duration = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, kMediaTimeBase);
        AVRational rate = st->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = st->r_frame_rate;
        // The rate is inverted into 100-ns units per picture: 25/1 gives 400000, and 30000/1001
        // gives 333667.
        if (rate.num > 0 && rate.den > 0)
            frameTime = av_rescale(kMediaTimePerSecond, rate.den, rate.num);
        bitRate = st->codecpar->bit_rate > 0 ? st->codecpar->bit_rate : std::max<qint64>(format->bit_rate, 0);
        return true;
    }

    // The next decoded picture in out; false at the end of the stream.
    bool Decode(AVFrame* out)
    {
        for (;;) {
            const int got = avcodec_receive_frame(codec, out);
            if (got == 0)
                return true;
            // EAGAIN means that the decoder wants more input. Other results, the end of the stream
            // among them, finish the decoding.
            if (got != AVERROR(EAGAIN))
                return false;
            if (inputEnded)
                return false;
            if (av_read_frame(format, packet) < 0) {
                inputEnded = true;
                // A null packet puts the decoder into draining, so that pictures it still holds
                // back for reordering come out before the end is reported.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet);  // a damaged packet is skipped
            // av_read_frame hands over a reference with each packet, so packets of other streams
            // must be released too.
            av_packet_unref(packet);
        }
    }

    qint64 TimeOf(const AVFrame* frame, qint64 previous, bool hasPrevious) const
    {
        // A picture without a timestamp follows the previous one by one frame time, or gets 0 when
        // there is none. Otherwise, with a time base of 1/90000 and a start of 9000, timestamp
        // 12600 is 3600 ticks in, which is 0.04 s or 400000 units.
        const qint64 ts = frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            return hasPrevious ? previous + frameTime : 0;
        return av_rescale_q(ts - startTime, timeBase, kMediaTimeBase);
    }

    // Decodes ahead by one picture; false at the end.
    bool FillNext()
    {
        // Repeated calls decode nothing more until TakeNext empties the slot. Once atEnd is set it
        // holds until Seek clears it, so a finished decoder is not asked again.
        if (hasNext)
            return true;
        if (atEnd || !Decode(next)) {
            atEnd = true;
            return false;
        }
        const bool hasPrevious = hasShown;
        nextTime = TimeOf(next, shownTime, hasPrevious);
        hasNext = true;
        return true;
    }

    void TakeNext()
    {
        // Needs a successful FillNext before it. Swapping the pointers avoids copying pixels, and
        // the old picture's frame becomes the buffer for the next decode.
        std::swap(shown, next);
        shownTime = nextTime;
        hasShown = true;
        hasNext = false;
    }

    // To the key frame at or before media time t; the next decoded picture starts
    // the new place.
    bool Seek(qint64 t)
    {
        // The start is asked a second early: some demuxers place by decoding time,
        // which comes before the first picture's time.
        const qint64 ts = t > 0 ? startTime + av_rescale_q_rnd(t, kMediaTimeBase, timeBase, AV_ROUND_DOWN)
                                : startTime - av_rescale_q(kMediaTimePerSecond, kMediaTimeBase, timeBase);
        // Three attempts in turn: the wanted time, the start of the stream, and byte 0 of the file
        // for formats that cannot seek by time.
        if (av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD) < 0
            && av_seek_frame(format, stream, startTime, AVSEEK_FLAG_BACKWARD) < 0
            && avformat_seek_file(format, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) < 0)
            return false;
        // Drops the pictures buffered from the old place and ends a drain, after which the decoder
        // accepts packets again. Clearing the flags with it makes FillNext decode afresh, and the
        // first picture has no predecessor to take a time from.
        avcodec_flush_buffers(codec);
        inputEnded = false;
        atEnd = false;
        hasShown = false;
        hasNext = false;
        return true;
    }

    // The picture on show as RGB32 of the video's size.
    bool Convert(QImage& picture)
    {
        if (!hasShown || shown->width <= 0 || shown->height <= 0)
            return false;
        // The context is reused while its parameters stay the same. The target is the size found
        // at opening, so a picture whose size changes in mid-stream is scaled to fit.
        scaler = sws_getCachedContext(scaler, shown->width, shown->height, AVPixelFormat(shown->format), width,
                                      height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return false;
        // A buffer of the right shape is kept from picture to picture. QImage shares its pixels
        // between copies, so detach keeps a copy held elsewhere from changing when the new picture
        // is written.
        if (picture.width() != width || picture.height() != height || picture.format() != QImage::Format_RGB32)
            picture = QImage(width, height, QImage::Format_RGB32);
        else
            picture.detach();
        if (picture.isNull())
            return false;
        uint8_t* dst[4] = {picture.bits(), nullptr, nullptr, nullptr};
        const int dstStride[4] = {int(picture.bytesPerLine()), 0, 0, 0};
        sws_scale(scaler, shown->data, shown->linesize, 0, shown->height, dst, dstStride);
        return true;
    }

    // Where the video ends: its stated duration, or sooner when the pictures run out
    // before it (a cut file).
    qint64 EndTime() const
    {
        // Before the end is reached only the stated duration is known. If a file states 10 s but
        // its last picture is at 5.96 s with 0.04 s per frame, the end becomes 6 s.
        if (!atEnd)
            return duration;
        const qint64 last = shownTime + frameTime;
        return duration > 0 ? std::min(duration, last) : last;
    }
};

CVideoGraph::CVideoGraph(Clock clock) : m_clock(std::move(clock))
{
    m_pace.setTimerType(Qt::PreciseTimer);
    m_pace.setInterval(kPacePeriodMs);
    connect(&m_pace, &QTimer::timeout, this, &CVideoGraph::OnTick);
}

CVideoGraph::~CVideoGraph()
{
    Release();
}

bool CVideoGraph::Create()
{
    if (m_created)
        return false;
    m_created = true;
    return true;
}

void CVideoGraph::Release()
{
    // The timer stops before the decoder goes, and the display leaves full screen before it is
    // hidden. Waiting events are dropped, and Create can succeed again afterwards.
    m_pace.stop();
    if (m_display) {
        m_display->SetFullScreenMode(false);
        m_display->SetDisplayVisible(false);
    }
    m_display = nullptr;
    m_notify = nullptr;
    m_events.clear();
    m_decoder.reset();
    m_picture = QImage();
    m_state = Stopped;
    m_position = 0;
    m_created = false;
}

bool CVideoGraph::HasFile() const
{
    return m_decoder != nullptr;
}

bool CVideoGraph::RenderFile(const QString& path)
{
    if (!m_created)
        return false;
    // The old file is closed before the new one is tried, so a failure leaves the graph without a
    // file but still created.
    m_pace.stop();
    m_decoder.reset();
    m_picture = QImage();
    m_state = Stopped;
    m_position = 0;
    m_completed = false;
    auto decoder = std::make_unique<VideoDecoder>();
    // The decoder stays local until one picture has been decoded and converted; HasFile therefore
    // implies that m_picture is filled. The display receives that picture through
    // SetDisplayWindow.
    if (!decoder->Open(path) || !decoder->FillNext())
        return false;
    decoder->TakeNext();
    QImage picture;
    if (!decoder->Convert(picture))
        return false;
    m_decoder = std::move(decoder);
    m_picture = picture;
    return true;
}

bool CVideoGraph::SetDisplayWindow(VideoDisplay* display)
{
    if (!HasFile())
        return false;
    // The display is not owned: it must stay alive until it is replaced or released. Null is
    // accepted and detaches the current one after hiding it.
    if (m_display && m_display != display)
        m_display->SetDisplayVisible(false);
    m_display = display;
    if (m_display) {
        m_display->ShowPicture(m_picture);
        m_display->SetDisplayVisible(true);
    }
    return true;
}

bool CVideoGraph::SetNotifyWindow(QObject* target)
{
    if (!m_created)
        return false;
    m_notify = target;
    return true;
}

bool CVideoGraph::GetEvent(int& code)
{
    if (m_events.empty())
        return false;
    code = m_events.front();
    m_events.pop_front();
    return true;
}

void CVideoGraph::PostEvent(int code)
{
    // The code waits in m_events and the Qt event is just a wake-up call, so the receiver fetches
    // codes with GetEvent. m_notify is a QPointer and turns null when its object is destroyed.
    m_events.push_back(code);
    if (m_notify)
        QCoreApplication::postEvent(m_notify, new QEvent(kGraphNotifyEvent));
}

qint64 CVideoGraph::ClockMs() const
{
    return m_clock ? m_clock() : MonotonicMs();
}

qint64 CVideoGraph::PlayTime() const
{
    if (m_state != Running)
        return m_position;
    // A millisecond is 10000 units: a run begun at 20000000 stands at 25000000 after 500 ms.
    return m_position + (ClockMs() - m_runStartMs) * (kMediaTimePerSecond / 1000);
}

qint64 CVideoGraph::ClampToEnd(qint64 t) const
{
    // Until the decoder has run out of pictures the true end is not known, so the time passes
    // unchanged.
    if (m_decoder && m_decoder->atEnd)
        t = std::min(t, std::max(m_decoder->EndTime(), qint64(0)));
    return t;
}

qint64 CVideoGraph::CurrentMediaTime() const
{
    return ClampToEnd(PlayTime());
}

void CVideoGraph::Present()
{
    if (m_decoder->Convert(m_picture) && m_display)
        m_display->ShowPicture(m_picture);
}

void CVideoGraph::AdvanceTo(qint64 t)
{
    VideoDecoder& d = *m_decoder;
    bool changed = false;
    // Pictures that are already due are decoded in order, but just the last is converted and
    // shown. With pictures at 0, 40, 80 and 120 ms and t at 100 ms, 40 and 80 are taken and 120
    // stays in next. After a seek nothing is on show, so the first picture is taken even when it
    // lies after t.
    while (d.FillNext()) {
        if (d.hasShown && d.nextTime > t)
            break;
        d.TakeNext();
        changed = true;
    }
    if (changed)
        Present();
}

void CVideoGraph::CheckCompletion(qint64 t)
{
    // Running out of pictures is not enough: the last one keeps its frame time on show before the
    // event goes out. The flag limits the event to one per run or seek, and the state stays
    // Running.
    if (m_completed || !m_decoder->atEnd || t < m_decoder->EndTime())
        return;
    m_completed = true;
    m_pace.stop();
    PostEvent(EventComplete);
}

void CVideoGraph::OnTick()
{
    if (!HasFile() || m_state != Running)
        return;
    // One reading of the clock serves both steps, so completion is judged at the same time the
    // pictures were advanced to.
    const qint64 t = PlayTime();
    AdvanceTo(t);
    CheckCompletion(t);
}

bool CVideoGraph::Run()
{
    if (!HasFile())
        return false;
    if (m_state == Running)
        return true;
    // The position must be read before m_state becomes Running, since PlayTime would otherwise add
    // the time elapsed since an older m_runStartMs.
    m_position = CurrentMediaTime();
    m_runStartMs = ClockMs();
    m_state = Running;
    m_completed = false;
    m_pace.start();
    return true;
}

bool CVideoGraph::Pause()
{
    if (!HasFile())
        return false;
    if (m_state == Paused)
        return true;
    if (m_state == Running) {
        // Pictures due since the last tick are shown first, so that the frozen picture matches the
        // stored position. This may also post the completion event. Pausing from Stopped changes
        // nothing but the state.
        const qint64 t = PlayTime();
        AdvanceTo(t);
        CheckCompletion(t);
        m_pace.stop();
        m_position = ClampToEnd(t);
        m_state = Paused;
        return true;
    }
    m_state = Paused;
    return true;
}

bool CVideoGraph::Stop()
{
    if (!HasFile())
        return false;
    if (m_state == Stopped)
        return true;
    if (m_state == Running) {
        // The position is kept, not rewound, so a later Run goes on from here. It must be read
        // while the state is still Running, as PlayTime ignores the clock otherwise.
        m_position = CurrentMediaTime();
        m_pace.stop();
    }
    m_state = Stopped;
    return true;
}

bool CVideoGraph::SetFullScreen(bool on)
{
    if (!m_display)
        return false;
    m_display->SetFullScreenMode(on);
    return true;
}

bool CVideoGraph::IsFullScreen() const
{
    return m_display && m_display->IsFullScreenMode();
}

bool CVideoGraph::GetCurrentPosition(double& seconds) const
{
    if (!HasFile())
        return false;
    seconds = MediaTimeToSeconds(CurrentMediaTime());
    return true;
}

bool CVideoGraph::GetDuration(double& seconds) const
{
    if (!HasFile())
        return false;
    seconds = MediaTimeToSeconds(m_decoder->duration);
    return true;
}

bool CVideoGraph::SetCurrentPosition(double seconds)
{
    if (!HasFile())
        return false;
    qint64 t = std::max<qint64>(SecondsToMediaTime(seconds), 0);
    if (m_decoder->duration > 0)
        t = std::min(t, m_decoder->duration);
    // Some files (MPEG program streams) land on a picture that is no key frame, or
    // past the time: then start further back, doubling the distance, down to 0.
    qint64 back = 0;
    for (;;) {
        const qint64 from = std::max<qint64>(t - back, 0);
        if (!m_decoder->Seek(from))
            return false;
        AdvanceTo(t);
        // The loop ends because the doubled distance finally brings from down to 0. For t at 3 s
        // the attempts start at 3, 2.5, 2, 1 and 0 s, stopping at the first that shows a picture
        // no later than t.
        if ((m_decoder->hasShown && m_decoder->shownTime <= t) || from == 0)
            break;
        back = back ? back * 2 : kMediaTimePerSecond / 2;
    }
    m_position = t;
    // Restarting the clock here makes a running graph count from the new position. The timer is
    // started again because completion may have stopped it.
    m_runStartMs = ClockMs();
    m_completed = false;
    if (m_state == Running)
        m_pace.start();
    return true;
}

qint64 CVideoGraph::GetCurrentImageSize() const
{
    if (m_picture.isNull())
        return 0;
    // Must agree with the size that BitmapToPackedDib produces at 32 bits; GetCurrentImage
    // compares the two and refuses a mismatch.
    return kDibHeaderSize + DibStride(m_picture.width(), 32) * m_picture.height();
}

QByteArray CVideoGraph::CurrentImage() const
{
    if (m_picture.isNull())
        return QByteArray();
    return BitmapToPackedDib(m_picture, 32);
}

std::unique_ptr<CapturedFrame> CVideoGraph::CurrentSample() const
{
    if (m_picture.isNull())
        return nullptr;
    const int w = m_picture.width();
    const int h = m_picture.height();
    std::unique_ptr<CapturedFrame> sample;
    // The pixel buffer can be large, so running out of memory is turned into a null result instead
    // of an exception.
    try {
        sample = std::make_unique<CapturedFrame>();
        sample->m_pixels.resize(size_t(w) * size_t(h));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    sample->m_width = w;
    sample->m_height = h;
    // Bottom row first, the unused byte cleared, in one pass.
    for (int y = 0; y < h; ++y) {
        // Row 0 of the sample is the last row of the picture: with 480 rows, y = 0 reads row 479.
        // The mask turns 0xFF102030 into 0x00102030.
        const auto* src = reinterpret_cast<const quint32*>(m_picture.constScanLine(h - 1 - y));
        quint32* dst = sample->m_pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            dst[x] = src[x] & 0x00FFFFFFu;
    }
    return sample;
}

bool CVideoGraph::GetCurrentImage(char* buffer, qint64 size) const
{
    const qint64 need = GetCurrentImageSize();
    // Nothing is written to buffer until these checks and the size comparison below have passed.
    if (!buffer || need <= 0 || size < need)
        return false;
    const QByteArray dib = CurrentImage();
    if (dib.size() != need)
        return false;
    std::memcpy(buffer, dib.constData(), size_t(need));
    return true;
}

bool CVideoGraph::SaveSnapshot(const QString& path) const
{
    CDib dib;
    if (!dib.AttachHandle(CurrentImage()))
        return false;
    return dib.SaveFile(path);
}

bool CVideoGraph::GetVideoInfo(VideoInfo& info) const
{
    info = VideoInfo();
    if (!HasFile())
        return false;
    const VideoDecoder& d = *m_decoder;
    info.width = d.width;
    info.height = d.height;
    info.bitRate = d.bitRate;
    info.avgTimePerFrame = MediaTimeToSeconds(d.frameTime);
    info.duration = MediaTimeToSeconds(d.duration);
    info.position = MediaTimeToSeconds(CurrentMediaTime());
    return true;
}

bool CVideoGraph::GetDecoderInfo(VideoDecoderInfo& info) const
{
    info = VideoDecoderInfo();
    if (!HasFile())
        return false;
    const VideoDecoder& d = *m_decoder;
    info.decoderName = QString::fromUtf8(d.codec->codec->long_name ? d.codec->codec->long_name : d.codec->codec->name);
    info.codecName = QString::fromUtf8(avcodec_get_name(d.codec->codec_id));
    // The name is null for a format FFmpeg does not know, which becomes an empty string.
    const char* pixel = av_get_pix_fmt_name(d.codec->pix_fmt);
    info.pixelFormat = QString::fromUtf8(pixel ? pixel : "");
    info.container = QString::fromUtf8(d.format->iformat->long_name ? d.format->iformat->long_name
                                                                     : d.format->iformat->name);
    info.width = d.width;
    info.height = d.height;
    // The inverse of the frame time: 400000 units give 25. An unknown frame time gives 0 instead
    // of a division by zero.
    info.framesPerSecond = d.frameTime > 0 ? double(kMediaTimePerSecond) / double(d.frameTime) : 0.0;
    info.bitRate = d.bitRate;
    return true;
}

bool CVideoGraph::DecodeNextFrame()
{
    if (!HasFile() || !m_decoder->FillNext())
        return false;
    // Steps by one picture without asking the clock. The position moves to that picture's time, so
    // a Run from pause or stop continues there.
    m_decoder->TakeNext();
    Present();
    m_position = m_decoder->shownTime;
    return true;
}
