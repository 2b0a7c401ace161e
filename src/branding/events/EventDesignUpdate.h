#pragma once

#include "support/tools/ToolsEventBus.h"

// The effective design changed; views restyle.
struct EventDesignUpdate : Event {};
