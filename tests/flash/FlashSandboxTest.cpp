// The player stays off the network: its interceptor lets through only the
// player's own files, and a movie that tries to load or open URLs reaches nothing
// and still plays.
#include "FlashFixture.h"
#include "media/SwfWriter.h"
#include "support/CaseNames.h"
#include "ui/widgets/FlashSandbox.h"

#include <QDir>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Looks at the scheme alone, so a file URL outside the player folder counts as local here;
// ThePageLoadedOnlyThePlayersOwnFiles checks the folder.
bool IsLocal(const QUrl& url)
{
    const QString s = url.scheme();
    return s == QLatin1String("file") || s == QLatin1String("qrc") || s == QLatin1String("data") ||
           s == QLatin1String("blob");
}

// Frame 1's actions: loadMovieNum, getURL to a new window, loadVariables and a
// GetURL2 load, all to remote addresses.
QByteArray NetworkActions()
{
    using namespace Avm1;
    QByteArray code;
    // The explicit length matters: built from the bare literal, the array would end at the first
    // zero byte and lose the target name.
    code += Action(GetUrl, QByteArray("http://example.invalid/a.swf\0_level5\0", 38));
    // 32 characters of URL, a zero, the 6 of _blank and a closing zero make 40.
    code += Action(GetUrl, QByteArray("http://example.invalid/page.html\0_blank\0", 40));
    // GetUrl2 takes its URL and target from the stack, so both are pushed first, the URL below the
    // target; the action's own body is one flag byte.
    code += PushValues({QStringLiteral("http://example.invalid/vars.txt"), QStringLiteral("_root")}) +
            Action(GetUrl2, QByteArray(1, char(0xC0)));
    code += PushValues({QStringLiteral("https://example.invalid/x.txt"), QStringLiteral("_level2")}) +
            Action(GetUrl2, QByteArray(1, char(0x40)));
    return code;
}

class SandboxTest : public FlashFixture
{
};

TEST_F(SandboxTest, AMovieThatReachesForTheNetworkGetsNothingAndPlaysOn)
{
    SwfMovieSpec spec;
    spec.fps = 30;
    spec.firstFrameActions = NetworkActions();
    // The interceptor may already have logged the page's own requests, so both list sizes are
    // noted before the movie opens and the loops below start from them.
    const int allowedBefore = int(Player().Interceptor()->Allowed().size());
    const int refusedBefore = int(Player().Interceptor()->Refused().size());
    ASSERT_TRUE(Open(WriteMovie(QStringLiteral("net.swf"), BuildTestMovie(spec))));
    QList<int> frames;
    // The lambda writes to a local list by reference, so the connection is kept and cut before the
    // list goes out of scope.
    auto c = QObject::connect(&Player(), &MoviePlayer::FrameShown, [&](int frame) { frames.append(frame); });
    // Connected before Play() so that no stop signal is missed.
    QSignalSpy ended(&Player(), &MoviePlayer::PlayingStopped);
    Player().Play();
    ASSERT_TRUE(ended.wait(5000));
    QObject::disconnect(c);
    // The spec sets only speed and actions, so nine frames rests on the defaults of SwfMovieSpec.
    EXPECT_EQ(frames.size(), 9);
    // Nothing but local files went through; anything else was refused.
    const QList<QUrl> allowed = Player().Interceptor()->Allowed();
    for (qsizetype i = allowedBefore; i < allowed.size(); ++i)
        EXPECT_TRUE(IsLocal(allowed[i])) << qPrintable(allowed[i].toString());
    // The reverse check: a refused local URL would mean the guard blocks something IsLocal
    // accepts.
    const QList<QUrl> refused = Player().Interceptor()->Refused();
    for (qsizetype i = refusedBefore; i < refused.size(); ++i)
        EXPECT_FALSE(IsLocal(refused[i])) << qPrintable(refused[i].toString());
    // The page is still the player's own.
    EXPECT_EQ(Player().View()->url().fileName(), QStringLiteral("player.html"));
    // Refusals must stay silent, with no prompt to the user.
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(SandboxTest, ThePageLoadedOnlyThePlayersOwnFiles)
{
    const QString dir = WebMoviePlayer::PlayerDirectory();
    // No movie is opened here. Only file URLs have a folder to compare; the other schemes are
    // skipped.
    for (const QUrl& url : Player().Interceptor()->Allowed()) {
        if (url.scheme() == QLatin1String("file")) {
            EXPECT_TRUE(url.toLocalFile().startsWith(dir)) << qPrintable(url.toString());
        }
    }
}

struct UrlCase
{
    const char* name;
    QString url;  // "@" stands for the player folder
    bool allowed;
};

class InterceptorUrls : public FlashFixture, public ::testing::WithParamInterface<UrlCase>
{
};

TEST_P(InterceptorUrls, PassOnlyWhenLocalToThePlayer)
{
    const QString dir = WebMoviePlayer::PlayerDirectory();
    LocalOnlyInterceptor guard(dir, nullptr);
    QString text = GetParam().url;
    text.replace(QLatin1Char('@'), dir);
    EXPECT_EQ(guard.IsAllowed(QUrl(text)), GetParam().allowed) << qPrintable(text);
}

// The scheme alone does not decide. ClimbingOut begins with the player folder as text, so a plain
// prefix test would pass it; RemoteFileHost has the right path but a host; MissingFile lies in the
// folder but does not exist; and of the two qrc addresses only the web channel script passes.
INSTANTIATE_TEST_SUITE_P(
    Urls, InterceptorUrls,
    ::testing::Values(UrlCase{"PlayerPage", QStringLiteral("file://@/player.html"), true},
                      UrlCase{"Emulator", QStringLiteral("file://@/ruffle/ruffle.js"), true},
                      UrlCase{"OutsideThePlayer", QStringLiteral("file:///etc/passwd"), false},
                      UrlCase{"ClimbingOut", QStringLiteral("file://@/../../etc/passwd"), false},
                      UrlCase{"MissingFile", QStringLiteral("file://@/nothing-here.js"), false},
                      UrlCase{"RemoteFileHost", QStringLiteral("file://example.invalid/@/player.html"), false},
                      UrlCase{"Http", QStringLiteral("http://example.invalid/a.swf"), false},
                      UrlCase{"Https", QStringLiteral("https://example.invalid/x.txt"), false},
                      UrlCase{"WebSocket", QStringLiteral("ws://example.invalid/"), false},
                      UrlCase{"Ftp", QStringLiteral("ftp://example.invalid/"), false},
                      UrlCase{"Channel", QStringLiteral("qrc:///qtwebchannel/qwebchannel.js"), true},
                      UrlCase{"OtherResource", QStringLiteral("qrc:///other/file.js"), false},
                      UrlCase{"Blob", QStringLiteral("blob:file:///1234-5678"), true},
                      UrlCase{"Data", QStringLiteral("data:text/plain,hello"), true}),
    NameOfCase());

}  // namespace
