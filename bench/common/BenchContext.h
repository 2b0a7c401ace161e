#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// 50 lines with modifiers and some compound lines, a known guest, loyalty with 10
// promotions and 4 recommendations: about the largest context a terminal sends.
// pictureBase (a URL ending in '/') points the pictures at files the caller provides
// (promo-<i>.png, dish-<i>.png, guest.png, greeting slides g1.png and g2.png); without it they name a host that is not there.
Json realisticContext(int lineCount = 50, const std::string& pictureBase = {});
