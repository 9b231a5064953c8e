#pragma once
// The control movie: a one-frame ActionScript 2 movie of the user's stage size,
// rate and background that loads the user's movie, unchanged, into level 1 and
// gives the player the frame operations the emulator lacks, as callbacks:
// qGoto(n), qPlay(), qStop(), qPrev(), qCur(), qTotal(). Every player tick it calls
// __qvTick(current frame) in the page, just before the frame is drawn.
#include "media/SwfFile.h"

#include <QByteArray>

// The control movie for a movie described by info; it reads the movie from the
// URL in its variable "movieUrl".
QByteArray BuildSwfControlMovie(const SwfInfo& info);
