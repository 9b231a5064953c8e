// Capturing every frame of a 500-frame movie while it plays: the time per captured
// frame against the movie's own frame time (24 fps), then the rates reached with
// the player's frame rate raised. Every capture is checked against its frame.
#include "support/SwfBuilder.h"
#include "ui/widgets/WebMoviePlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Result of one playback. A wrong frame is counted in captured too, and all fields stay 0 when the
// movie does not open.
struct Run
{
    int captured = 0;
    int wrong = 0;
    double msPerFrame = 0;
};

// Turns the player's signals into a blocking call by running a local event loop. True comes only
// from MovieOpened; OpenFailed or 20 seconds without an answer gives false.
bool OpenMovie(WebMoviePlayer& player, const QString& path)
{
    QEventLoop loop;
    bool ok = false;
    auto a = QObject::connect(&player, &MoviePlayer::MovieOpened, [&] { ok = true; loop.quit(); });
    auto b = QObject::connect(&player, &MoviePlayer::OpenFailed, [&] { loop.quit(); });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    player.Load(path);
    loop.exec();
    // The handlers refer to locals of this function while the player lives on, so they must be
    // gone before the return.
    QObject::disconnect(a);
    QObject::disconnect(b);
    return ok;
}

Run CaptureAll(WebMoviePlayer& player, const QString& path, double frameRate)
{
    Run run;
    player.SetFrameRateOverride(frameRate);
    if (!OpenMovie(player, path))
        return run;
    QEventLoop loop;
    QElapsedTimer clock;
    // Checks one pixel, well inside the 200 x 150 view, against the colour expected for the frame
    // number. The mask drops the alpha byte that QImage::pixel returns. A null picture counts as
    // wrong.
    auto shown = QObject::connect(&player, &MoviePlayer::FrameShown, [&](int frame) {
        const QImage picture = player.LastFrame();
        if (picture.isNull() || (picture.pixel(180, 130) & 0xFFFFFF) != MovieColor(frame))
            ++run.wrong;
        ++run.captured;
    });
    auto ended = QObject::connect(&player, &MoviePlayer::PlayingStopped, &loop, &QEventLoop::quit);
    // Limits a run whose end signal does not come. At 24 fps the 500 frames need about 21 seconds.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    player.SetCaptureEveryFrame(true);
    clock.start();
    player.Play();
    loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    player.SetCaptureEveryFrame(false);
    // The same player serves the next run, and this handler writes to the local run, so it must
    // not outlive the call.
    QObject::disconnect(shown);
    QObject::disconnect(ended);
    // Divides by the frames seen, not the frames expected, so a run cut short still gives a time
    // per frame.
    run.msPerFrame = run.captured ? ms / run.captured : 0;
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants this attribute set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (WebMoviePlayer::PlayerDirectory().isEmpty()) {
        std::printf("the Flash player files are not in the build\n");
        return 1;
    }
    constexpr int kFrames = 500;
    constexpr double kFps = 24;
    QTemporaryDir dir;
    SwfMovieSpec spec;
    spec.frames = kFrames;
    spec.fps = kFps;
    const QString path = dir.filePath(QStringLiteral("movie.swf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(BuildTestMovie(spec)) < 0)
        return 1;
    // Closing flushes the buffered bytes, so the player finds the whole movie on disk.
    file.close();

    QWidget host;
    host.resize(220, 170);
    // Declared after the host it is given, so it is destroyed first.
    WebMoviePlayer player(&host);
    player.SetViewSize(QSize(200, 150));
    host.show();

    double fastest = 0;
    for (double raised : {60.0, 120.0, 240.0}) {
        const Run r = CaptureAll(player, path, raised);
        const double reached = r.msPerFrame > 0 ? 1000.0 / r.msPerFrame : 0;
        std::printf("frame rate raised to %.0f: %d frames captured, %d wrong, %.2f ms per frame (%.1f fps)\n", raised,
                    r.captured, r.wrong, r.msPerFrame, reached);
        // A rate counts only if all 500 frames arrived and matched; if no run manages that, the
        // result stays 0.
        if (r.captured == kFrames && r.wrong == 0)
            fastest = std::max(fastest, reached);
    }
    std::printf("fastest rate with every frame right: %.1f fps\n", fastest);

    // An override of 0 stands for the movie's own rate here.
    const Run own = CaptureAll(player, path, 0);
    const double frameTime = 1000.0 / kFps;
    std::printf("at the movie's own %.0f fps: %d frames captured, %d wrong, %.2f ms per frame (frame time %.2f ms)\n",
                kFps, own.captured, own.wrong, own.msPerFrame, frameTime);
    if (own.captured != kFrames || own.wrong != 0)
        std::printf("not every frame was captured right\n");
    // One frame lasts 1000 / 24 = 41.67 ms, so 1.0 means capture keeps pace with the movie and a
    // larger value means it falls behind.
    std::printf("ratio: %.3f\n", own.msPerFrame / frameTime);
    return 0;
}
