/*
 * Keeps one web player, its host widget and a movie folder in static pointers that outlive the
 * suites, and wraps the player's signals in calls that wait. The first suite creates all three,
 * SetUp puts the player's settings back before each test, and a global environment deletes them
 * when the program's tests are over. The waiting helpers attach their spies before they ask the
 * player for anything.
 */
#include "FlashFixture.h"

#include <QFile>
#include <QSignalSpy>

QWidget* FlashFixture::s_host = nullptr;
WebMoviePlayer* FlashFixture::s_player = nullptr;
QTemporaryDir* FlashFixture::s_movies = nullptr;

void FlashFixture::SetUpTestSuite()
{
    if (s_player)
        return;
    s_host = new QWidget;
    s_host->resize(400, 300);
    s_host->show();
    s_player = new WebMoviePlayer(s_host);
    s_player->SetViewSize(QSize(200, 150));
    s_player->View()->show();
    s_movies = new QTemporaryDir;
}

void FlashFixture::TearDownTestSuite()
{
    // The player stays for the next suite; the environment below ends it.
}

namespace {

// Ends the shared player before the application goes, page before profile.
class PlayerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // The player goes before the host widget it was made on. Cleared pointers let
        // SetUpTestSuite build everything anew if the tests are repeated.
        delete FlashFixture::s_player;
        FlashFixture::s_player = nullptr;
        delete FlashFixture::s_host;
        FlashFixture::s_host = nullptr;
        delete FlashFixture::s_movies;
        FlashFixture::s_movies = nullptr;
    }
};

// Registered during static initialisation, hence before the tests run; GoogleTest takes ownership
// of the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

}  // namespace

void FlashFixture::SetUp()
{
    AppFixture::SetUp();
    ASSERT_FALSE(WebMoviePlayer::PlayerDirectory().isEmpty()) << "the Flash player files are not in the build";
    // The player is shared, so whatever the previous test left playing, capturing or looping is
    // undone here.
    s_player->Stop();
    s_player->SetCaptureEveryFrame(false);
    s_player->SetLoop(false);
    s_player->SetFrameRateOverride(0);
    s_player->SetViewSize(QSize(200, 150));
}

QString FlashFixture::WriteMovie(const QString& name, const QByteArray& bytes) const
{
    const QString path = s_movies->filePath(name);
    QFile f(path);
    // An unopened file or a short write gives an empty path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

bool FlashFixture::Open(const QString& path)
{
    QSignalSpy opened(s_player, &MoviePlayer::MovieOpened);
    QSignalSpy failed(s_player, &MoviePlayer::OpenFailed);
    s_player->Load(path);
    // Up to 300 waits of 50 ms, 15 seconds in all; a failure is noticed within one step.
    for (int i = 0; i < 300 && opened.isEmpty() && failed.isEmpty(); ++i)
        opened.wait(50);
    return !opened.isEmpty();
}

bool FlashFixture::ShowFrame(int frame)
{
    QSignalSpy shown(s_player, &MoviePlayer::FrameShown);
    s_player->GotoFrame(frame);
    return shown.wait(5000);
}

bool FlashFixture::WaitForFrame(int ms)
{
    QSignalSpy shown(s_player, &MoviePlayer::FrameShown);
    return shown.wait(ms);
}

QRgb FlashFixture::StageColor(const QImage& image)
{
    // For 200 x 150 this reads pixel (180, 120); 0xDEAD marks a missing picture.
    return image.isNull() ? 0xDEAD : image.pixel(image.width() * 9 / 10, image.height() * 8 / 10) & 0xFFFFFF;
}

int FlashFixture::SquareX(const QImage& image)
{
    if (image.isNull())
        return -1;
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, 20) & 0xFFFFFF) == 0xFFFFFF)
            return x;
    return -1;
}
