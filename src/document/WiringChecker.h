#pragma once
// The check of an LED wiring: the lamps of each port are renumbered after the port's
// first lamp, cells that carry two lamps are resolved by the user, and gaps in the
// port numbers are closed when the user agrees. The questions and the report go
// through the prompt seam; the list and overlay are changed in place.
//
// Records whose cell lies off the grid are skipped: they stay in the list as they
// are, take no part in the numbering and never index the overlay.
#include "document/Frame.h"
#include "document/LinePoint.h"

struct WiringCheckOutcome
{
    bool changed = false;  // an index or port was changed
    bool removed = false;  // a record was deleted
};

// Runs the check until it passes or the user stops asking for another round.
WiringCheckOutcome CheckLedWiring(LinePointList& list, Frame* overlay, int rows, int cols);
