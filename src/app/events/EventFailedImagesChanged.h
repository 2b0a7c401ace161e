#pragma once

#include "support/tools/ToolsEventBus.h"

// A picture was added to the failed-image list: views that leave such pictures out
// rebuild. The order context itself did not change, so this is not EventAppContextChanged.
struct EventFailedImagesChanged : Event {};
