#pragma once
// The wiring as a line of text that assertions compare.
#include "document/LinePoint.h"

#include <string>

// The records in list order as "port:index@col,row" (0-based ports), separated by
// spaces.
std::string LampsText(const LinePointList& wiring);
