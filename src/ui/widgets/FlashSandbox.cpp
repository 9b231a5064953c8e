/*
 * Builds a web engine profile and page that confine a Flash player to its own folder.
 * MakeSandboxedProfile prepares the engine, creates the profile and hangs a LocalOnlyInterceptor
 * on it, which passes or blocks the profile's requests by URL and keeps a list of both outcomes.
 * SandboxedPage works one level higher, deciding on navigations and new windows. The engine's
 * environment must be prepared before the profile exists.
 */
#include "ui/widgets/FlashSandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QtDebug>
#include <unistd.h>

// The canonical path is empty for a folder that does not exist, and IsAllowed then refuses every
// file URL.
LocalOnlyInterceptor::LocalOnlyInterceptor(const QString& playerDir, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), m_playerDir(QDir(playerDir).canonicalPath())
{
}

bool LocalOnlyInterceptor::IsAllowed(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    if (scheme == QLatin1String("qrc"))
        return url.path().startsWith(QLatin1String("/qtwebchannel/"));
    // A file URL with a host names another machine's share, so it is refused.
    if (scheme != QLatin1String("file") || m_playerDir.isEmpty() || !url.host().isEmpty())
        return false;
    // Resolving links and ".." first stops a path from leaving the folder by a detour; a missing
    // file gives an empty path and is refused. The added slash keeps a sibling out: with /a/player
    // as the folder, /a/player2/x does not match.
    const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !path.isEmpty() && path.startsWith(m_playerDir + QLatin1Char('/'));
}

void LocalOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (IsAllowed(url)) {
        m_allowed.append(url);
        return;
    }
    info.block(true);
    m_refused.append(url);
    qInfo("Flash player: refused request %s", qPrintable(url.toDisplayString()));
}

SandboxedPage::SandboxedPage(QWebEngineProfile* profile, const QUrl& playerPage, QObject* parent)
    : QWebEnginePage(profile, parent), m_playerPage(playerPage)
{
}

// Only the fragment of the requested URL is dropped before comparing, so m_playerPage must be
// given without one. Subframes are refused whatever their URL.
bool SandboxedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // The player page itself, and nothing after it.
    return isMainFrame && url.adjusted(QUrl::RemoveFragment) == m_playerPage;
}

QWebEnginePage* SandboxedPage::createWindow(WebWindowType)
{
    return nullptr;
}

void SandboxedPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                             const QString& source)
{
    if (level == ErrorMessageLevel)
        qDebug("Flash player page: %s (%s:%d)", qPrintable(message), qPrintable(source), line);
}

QWebEngineProfile* MakeSandboxedProfile(const QString& playerDir, QObject* parent,
                                        LocalOnlyInterceptor** interceptor)
{
    PrepareWebEngineForRoot();
    auto* profile = new QWebEngineProfile(parent);  // no storage name: off the record
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    auto* guard = new LocalOnlyInterceptor(playerDir, profile);
    profile->setUrlRequestInterceptor(guard);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The player page is itself a file and loads its neighbours; the interceptor still limits
    // which files pass.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Lets a movie start its sound without a click first.
    s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    if (interceptor)
        *interceptor = guard;
    return profile;
}

void PrepareWebEngineForRoot()
{
    // A value already in the environment wins, whatever it is.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
