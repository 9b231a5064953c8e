#pragma once
// One web player for the whole test program (starting the web engine is the slow
// part), its movies written by the test movie builder into a temporary folder.
#include "support/AppFixture.h"
#include "support/SwfBuilder.h"
#include "ui/widgets/WebMoviePlayer.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

class FlashFixture : public AppFixture
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    static WebMoviePlayer& Player() { return *s_player; }
    // Writes the movie into the temporary folder and returns its path.
    QString WriteMovie(const QString& name, const QByteArray& bytes) const;
    // Loads the file and waits for the player's answer; true when it opened.
    bool Open(const QString& path);
    // Goes to the frame and waits until it is shown.
    bool ShowFrame(int frame);
    // Waits for the next frame shown, at most ms.
    bool WaitForFrame(int ms = 5000);

    // The colour in the middle of the right half (away from the square).
    static QRgb StageColor(const QImage& image);
    // The left edge of the white square in row 20, or -1.
    static int SquareX(const QImage& image);

public:
    static QWidget* s_host;
    static WebMoviePlayer* s_player;
    static QTemporaryDir* s_movies;
};
