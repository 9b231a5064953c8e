/*
 * Translates a failed header check into the player's opening error, with NotAMovie as the result
 * for everything else.
 */
#include "media/MoviePlayer.h"

MovieOpenError OpenErrorOf(SwfError error)
{
    switch (error) {
    case SwfError::Empty:
        return MovieOpenError::Empty;
    case SwfError::Truncated:
        return MovieOpenError::Truncated;
    case SwfError::NotAMovie:
    case SwfError::None:
        break;
    }
    return MovieOpenError::NotAMovie;
}
