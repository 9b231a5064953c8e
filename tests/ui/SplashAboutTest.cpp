/*
 * Drives the splash screen and the about box by calling OnInitDialog and OnTimer directly instead
 * of waiting for real timers. Where the program runs a dialog itself, a handler queued in
 * m_prompter receives it, acts on it and supplies the result. The about box draws on the settings
 * file, the language file and theApp.m_language, so each test puts these in place before
 * OnInitDialog. CurrentSeams() holds the switches for showing the splash and for opening links.
 */
#include "support/AppFixture.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/widgets/LinkStatic.h"
#include "ui/dialogs/SplashDlg.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

class SplashTest : public AppFixture {};

TEST_F(SplashTest, OpacityRisesByFortyThenStaysAndTheSplashEndsAtTheTwentyFifthTick)
{
    CSplashDlg splash;
    splash.OnInitDialog();
    EXPECT_EQ(splash.Alpha(), 5);
    EXPECT_TRUE(splash.TimerActive());
    EXPECT_EQ(splash.size(), splash.Picture().size());
    // Window opacity is a fraction of 1, so it is scaled back to 0..255 and rounded to keep
    // floating-point error out of the comparison.
    EXPECT_EQ(std::lround(splash.windowOpacity() * 255), 5);

    const int opacities[] = {45, 85, 125, 165, 205, 245};
    for (int expected : opacities) {
        splash.OnTimer();
        EXPECT_EQ(std::lround(splash.windowOpacity() * 255), expected);
    }
    // A seventh step of 40 would give 285, past the full 255, so the opacity holds at 245 while
    // Alpha counts on.
    for (int tick = 7; tick <= 24; ++tick) {
        splash.OnTimer();
        EXPECT_EQ(std::lround(splash.windowOpacity() * 255), 245) << tick;
        EXPECT_TRUE(splash.TimerActive()) << tick;
    }
    EXPECT_EQ(splash.Alpha(), 5 + 24 * 40);
    // Alpha is also what times the end: 965 after 24 ticks still runs, 5 + 25 * 40 = 1005 stops
    // the timer and accepts the dialog.
    splash.OnTimer();
    EXPECT_EQ(splash.Alpha(), 1005);
    EXPECT_FALSE(splash.TimerActive());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST_F(SplashTest, ShowSplashRunsTheDialogUntilItClosesItselfUnlessSwitchedOff)
{
    // The environment belongs to the whole process, so the old value is kept and put back for the
    // tests that run later.
    const QByteArray saved = qgetenv("QUORVEL_NO_SPLASH");
    qunsetenv("QUORVEL_NO_SPLASH");
    int ticks = 0;
    m_prompter.dialogHandlers.push_back([&ticks](QDialog* d) {
        auto* splash = qobject_cast<CSplashDlg*>(d);
        EXPECT_NE(splash, nullptr);
        // EXPECT_NE does not leave the handler, so the loop tests the pointer again before using
        // it.
        while (splash && splash->TimerActive()) {
            splash->OnTimer();
            ++ticks;
        }
        return d->result();
    });
    CurrentSeams().splashEnabled = true;
    ShowSplash();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_EQ(ticks, 25);

    CurrentSeams().splashEnabled = false;
    ShowSplash();
    // With the flag on again, only the environment variable can hold back the next call, so each
    // switch is tested alone.
    CurrentSeams().splashEnabled = true;
    qputenv("QUORVEL_NO_SPLASH", "1");
    ShowSplash();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1) << "switched off twice";
    // A null array means the variable was not set, which differs from being set to an empty value.
    if (saved.isNull())
        qunsetenv("QUORVEL_NO_SPLASH");
    else
        qputenv("QUORVEL_NO_SPLASH", saved);
}

class AboutTest : public AppFixture {};

TEST_F(AboutTest, LinksGetTheHomeTargetAndTheMailAddressOfTheSettings)
{
    struct Case { QByteArray ini; QString target; QString text; } cases[] = {
        {QByteArray(), QString(), QStringLiteral("给我们写信")},
        {"[main]\nMail= someone@example.org \n", QStringLiteral("mailto:someone@example.org"),
         QStringLiteral("someone@example.org")},
    };
    for (const Case& c : cases) {
        // The case without settings has to come first, because a file written here stays for the
        // cases after it.
        if (!c.ini.isEmpty())
            WriteAppFile("Quorvel.ini", c.ini);
        CAboutDlg about;
        about.OnInitDialog();
        EXPECT_EQ(about.HomeLink()->URL(), QString(17, QLatin1Char(' ')));
        EXPECT_FALSE(about.HomeLink()->Underline());
        EXPECT_EQ(about.MailLink()->URL(), c.target);
        EXPECT_EQ(about.MailLink()->text(), c.text);
        EXPECT_FALSE(about.MailLink()->Underline());
        EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Lumivox"));
    }
}

TEST_F(AboutTest, LinksWithoutTargetArePlainTextAndDoNothing)
{
    // This opener reports success, so a false from OpenLink below shows that the link stopped
    // before reaching it.
    CurrentSeams().openLink = [](const QUrl&) { return true; };
    CAboutDlg about;
    about.OnInitDialog();
    // The home link's target is blanks; no mail address is set.
    for (CLinkStatic* link : {about.HomeLink(), about.MailLink()}) {
        EXPECT_FALSE(link->HasTarget()) << link->text().toStdString();
        EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor) << link->text().toStdString();
        EXPECT_EQ(link->palette().color(QPalette::WindowText), about.palette().color(QPalette::WindowText));
        EXPECT_FALSE(link->OpenLink()) << link->text().toStdString();
    }
    EXPECT_TRUE(m_prompter.prompts.isEmpty());
}

TEST_F(AboutTest, EnglishTextsComeFromTheLanguageFile)
{
    WriteAppFile("English.ini",
                 "[About]\nTitle=About Lumivox\nVersion=Quorvel version %s\nDescription=Editor\n"
                 "HomeLabel=Home page:\nHomeLink=Quorvel home\nMailLabel=Mail:\nMailLink=Write to us\n"
                 "ButtonOK=OK\n");
    theApp.m_language = LangEnglish;
    CAboutDlg about;
    about.OnInitDialog();
    EXPECT_EQ(about.windowTitle(), "About Lumivox");
    EXPECT_TRUE(about.VersionLabel()->text().startsWith("Quorvel version "));
    // The %s of the Version text must have been replaced by the version.
    EXPECT_FALSE(about.VersionLabel()->text().contains('%'));
    EXPECT_EQ(about.DescriptionLabel()->text(), "Editor");
    EXPECT_EQ(about.HomeLabel()->text(), "Home page:");
    EXPECT_EQ(about.HomeLink()->text(), "Quorvel home");
    EXPECT_EQ(about.MailLabel()->text(), "Mail:");
    EXPECT_EQ(about.MailLink()->text(), "Write to us");
    EXPECT_EQ(about.OkButton()->text(), "OK");
}

TEST_F(AboutTest, RunAboutBoxRunsItModally)
{
    QString title;
    // The title is read while the dialog is being run and kept in a string outside the handler.
    m_prompter.dialogHandlers.push_back([&title](QDialog* d) {
        title = d->windowTitle();
        return int(QDialog::Accepted);
    });
    theApp.OnAppAbout();
    EXPECT_EQ(m_prompter.Count(RecordedPrompt::Dialog), 1);
    EXPECT_EQ(title, QStringLiteral("关于 Lumivox"));
}

}  // namespace

namespace {

// Also counts CJK punctuation and full-width forms, so a leftover "：" (U+FF1A) is found even with
// no ideograph beside it.
bool HasCjk(const QString& s)
{
    for (const QChar ch : s) {
        const ushort u = ch.unicode();
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

TEST_F(AboutTest, TheShippedEnglishFileLeavesNoChineseInTheAboutBox)
{
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini");
    QFile file(shipped);
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no English.ini beside the build";
    WriteAppFile("English.ini", file.readAll());
    theApp.m_language = LangEnglish;
    CAboutDlg about;
    about.OnInitDialog();
    // Texts are gathered by widget type, so a label or button added later is checked without a
    // change here.
    QStringList texts{about.windowTitle()};
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : about.findChildren<QPushButton*>())
        texts << button->text();
    for (const QString& t : texts)
        EXPECT_FALSE(HasCjk(t)) << t.toStdString();
    // Empty texts would pass the loop above; the exact title shows that the file was really used.
    EXPECT_EQ(about.windowTitle(), "About Lumivox");
}

}  // namespace
