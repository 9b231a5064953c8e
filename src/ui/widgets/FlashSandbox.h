#pragma once
// What keeps a Flash movie inside the player: an off-the-record profile whose
// requests pass only when they are the player's own local files, and a page that
// navigates nowhere and opens no window.
#include <QList>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // playerDir: the folder of the player page and the emulator.
    LocalOnlyInterceptor(const QString& playerDir, QObject* parent);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    // True for the URLs a player page may load.
    bool IsAllowed(const QUrl& url) const;

    QList<QUrl> Allowed() const { return m_allowed; }
    QList<QUrl> Refused() const { return m_refused; }

private:
    QString m_playerDir;
    QList<QUrl> m_allowed;
    QList<QUrl> m_refused;
};

class SandboxedPage : public QWebEnginePage
{
    Q_OBJECT
public:
    SandboxedPage(QWebEngineProfile* profile, const QUrl& playerPage, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    QUrl m_playerPage;
};

// An off-the-record profile that keeps nothing, downloads nothing and lets local
// content reach no remote URL; the interceptor is its child.
QWebEngineProfile* MakeSandboxedProfile(const QString& playerDir, QObject* parent,
                                        LocalOnlyInterceptor** interceptor);

// The web engine refuses to start as root with its sandbox on (as in CI); there,
// and only there, it runs without it. Call before the first profile is made.
void PrepareWebEngineForRoot();
