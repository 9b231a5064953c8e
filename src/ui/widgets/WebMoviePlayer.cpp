/*
 * Plays Flash movies in a web page and talks to it through the FlashBridge object, whose request
 * signals go out to the page and whose slots bring the page's answers back. A movie is parsed
 * first, waits in m_pending until the page reports ready, and counts as open once OnOpened runs.
 * Requests are answered later: after a step, m_current and m_lastFrame change when OnShown hears
 * of the frame, not when the step is asked for.
 */
#include "ui/widgets/WebMoviePlayer.h"

#include "media/SwfControlMovie.h"
#include "ui/widgets/FlashSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebChannel>
#include <QWebEngineProfile>

namespace {

QString PlayerPagePath(const QString& dir)
{
    return dir + QStringLiteral("/player.html");
}

QString CssColor(QRgb c)
{
    // The mask drops the alpha byte and the padding keeps six digits: qRgb(0, 16, 255) gives
    // "#0010ff".
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

}  // namespace

QString WebMoviePlayer::PlayerDirectory()
{
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& dir : {app + QStringLiteral("/flash"), app + QStringLiteral("/../flash")}) {
        // A folder counts when it holds both the page and the emulator script; the first such
        // folder wins.
        if (QFileInfo::exists(PlayerPagePath(dir)) && QFileInfo::exists(dir + QStringLiteral("/ruffle/ruffle.js")))
            return QDir(dir).canonicalPath();
    }
    return QString();
}

WebMoviePlayer::WebMoviePlayer(QWidget* viewParent, QObject* parent) : MoviePlayer(parent)
{
    const QString dir = PlayerDirectory();
    m_view = new QWebEngineView(viewParent);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->resize(m_size);
    m_profile = MakeSandboxedProfile(dir, this, &m_interceptor);
    const QUrl pageUrl = QUrl::fromLocalFile(PlayerPagePath(dir));
    m_page = new SandboxedPage(m_profile, pageUrl, m_profile);
    m_bridge = new FlashBridge(this);
    m_channel = new QWebChannel(m_page);
    // The bridge is registered and its signals are connected before the page loads, so that the
    // page's first call finds them.
    m_channel->registerObject(QStringLiteral("bridge"), m_bridge);
    m_page->setWebChannel(m_channel);
    m_page->setBackgroundColor(Qt::white);
    m_view->setPage(m_page);
    connect(m_bridge, &FlashBridge::PageReady, this, &WebMoviePlayer::OnPageReady);
    connect(m_bridge, &FlashBridge::Opened, this, &WebMoviePlayer::OnOpened);
    connect(m_bridge, &FlashBridge::Failed, this, &WebMoviePlayer::OnFailed);
    connect(m_bridge, &FlashBridge::Shown, this, &WebMoviePlayer::OnShown);
    connect(m_bridge, &FlashBridge::Ended, this, &WebMoviePlayer::OnEnded);
    if (dir.isEmpty()) {
        // Nothing is loaded in this case; the flag makes LoadBytes answer PlayerMissing instead of
        // waiting for PageReady.
        m_pageFailed = true;
        return;
    }
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        // With no movie waiting, just the flag is set, and the next LoadBytes reports the failure.
        if (!ok && !m_pageReady) {
            m_pageFailed = true;
            if (m_pending)
                Fail(MovieOpenError::PlayerMissing);
        }
    });
    m_page->load(pageUrl);
}

// The view may already have gone with its parent widget; the QPointer is then null and the delete
// does nothing.
WebMoviePlayer::~WebMoviePlayer()
{
    // The view, then its page, then the profile (a child of this).
    delete m_view.data();
    delete m_page;
}

void WebMoviePlayer::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(MovieOpenError::Unreadable);
        return;
    }
    // Checked before readAll, so that an oversized file is not read into memory.
    if (file.size() > kMaxSwfBytes) {
        Fail(MovieOpenError::NotAMovie);
        return;
    }
    LoadBytes(file.readAll(), QFileInfo(path).fileName());
}

void WebMoviePlayer::LoadBytes(const QByteArray& bytes, const QString& name)
{
    // Cleared before parsing, so a movie that fails leaves nothing of the one before it, and
    // OnShown drops frames that still arrive from that one.
    m_open = false;
    m_playing = false;
    m_total = 0;
    m_current = -1;
    m_lastFrame = QImage();
    m_info = ReadSwfInfo(bytes);
    if (!m_info.Ok()) {
        emit m_bridge->closeRequested();
        Fail(OpenErrorOf(m_info.error));
        return;
    }
    if (m_pageFailed) {
        Fail(MovieOpenError::PlayerMissing);
        return;
    }
    // A second movie loaded before the page is ready replaces the first; one movie waits at a
    // time.
    m_pending = true;
    m_pendingBytes = bytes;
    m_pendingName = name;
    if (m_pageReady)
        SendPending();
}

void WebMoviePlayer::SendPending()
{
    m_pending = false;
    const QString control =
        m_info.actionScript3 ? QString() : QString::fromLatin1(BuildSwfControlMovie(m_info).toBase64());
    // Requests emitted before the page listens are lost, so the stored loop and capture settings
    // go out again ahead of the movie. Background and frame rate travel in openRequested alone, so
    // a change to them waits for the next movie.
    emit m_bridge->loopRequested(m_loop);
    emit m_bridge->captureRequested(m_capture);
    emit m_bridge->openRequested(QString::fromLatin1(m_pendingBytes.toBase64()), control, m_pendingName,
                                 m_size.width(), m_size.height(), CssColor(m_background), m_frameRate);
    m_pendingBytes.clear();
}

void WebMoviePlayer::Fail(MovieOpenError error)
{
    m_pending = false;
    m_pendingBytes.clear();
    m_open = false;
    emit OpenFailed(error);
}

void WebMoviePlayer::OnPageReady()
{
    m_pageReady = true;
    if (m_pending)
        SendPending();
}

void WebMoviePlayer::OnOpened(int total, bool control)
{
    m_open = true;
    m_control = control;
    // A count of 0 or less from the page falls back to the one parsed from the file. Without the
    // control movie the position is unknown, which -1 stands for.
    m_total = total > 0 ? total : m_info.frameCount;
    m_current = control ? 0 : -1;
    emit MovieOpened();
}

void WebMoviePlayer::OnFailed()
{
    Fail(MovieOpenError::PlayerFailed);
}

void WebMoviePlayer::OnShown(int frame, const QString& png)
{
    if (!m_open)
        return;
    if (m_control)
        m_current = frame;
    const int comma = png.indexOf(QLatin1Char(','));
    // What follows the comma of the data URL is the Base64 picture. Without a comma the last
    // picture stays, but FrameShown is still emitted.
    if (comma > 0) {
        QImage image;
        image.loadFromData(QByteArray::fromBase64(png.mid(comma + 1).toLatin1()), "PNG");
        image = image.convertToFormat(QImage::Format_RGB32);
        // A screen of more than one device pixel per pixel gives a larger canvas.
        if (!image.isNull() && image.size() != m_size)
            image = image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_lastFrame = image;
    }
    emit FrameShown(m_control ? frame : -1);
}

void WebMoviePlayer::OnEnded()
{
    m_playing = false;
    emit PlayingStopped();
}

void WebMoviePlayer::SetViewSize(QSize size)
{
    // At least 1 by 1. If the page is not listening yet the request is lost, but m_size goes out
    // with openRequested.
    m_size = size.expandedTo(QSize(1, 1));
    if (m_view)
        m_view->resize(m_size);
    emit m_bridge->resizeRequested(m_size.width(), m_size.height());
}

void WebMoviePlayer::SetLoop(bool loop)
{
    m_loop = loop;
    emit m_bridge->loopRequested(loop);
}

void WebMoviePlayer::GotoFrame(int frame)
{
    if (!CanStepFrames())
        return;
    m_playing = false;
    // With 10 frames, a request for 12 goes to 9. The inner max keeps the upper bound at 0 or
    // more, as std::clamp needs when the total is 0.
    emit m_bridge->gotoRequested(std::clamp(frame, 0, std::max(m_total - 1, 0)));
}

void WebMoviePlayer::Play()
{
    if (!m_open || m_playing)
        return;
    m_playing = true;
    emit m_bridge->playRequested();
}

void WebMoviePlayer::Stop()
{
    if (!m_open)
        return;
    m_playing = false;
    emit m_bridge->stopRequested();
}

void WebMoviePlayer::Back()
{
    if (CanStepFrames())
        GotoFrame(std::max(m_current - 1, 0));
}

void WebMoviePlayer::Rewind()
{
    GotoFrame(0);
}

void WebMoviePlayer::SetCaptureEveryFrame(bool on)
{
    m_capture = on;
    emit m_bridge->captureRequested(on);
}
