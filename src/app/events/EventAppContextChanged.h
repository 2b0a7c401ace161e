#pragma once

#include "support/tools/ToolsEventBus.h"

// The order context was replaced, or the failed-image list grew.
struct EventAppContextChanged : Event {};
