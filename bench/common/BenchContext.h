#pragma once

#include "support/libs/json/JsonReader.h"

// 50 lines with modifiers and some compound lines, a known guest, loyalty with 10
// promotions and 4 recommendations: about the largest context a terminal sends.
Json realisticContext();
