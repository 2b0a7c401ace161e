#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QString>

// A dish image was fetched and its colour taken.
struct EventDishImageLoaded : Event {
  explicit EventDishImageLoaded(QString url) : url(std::move(url)) {}
  QString url;
};
