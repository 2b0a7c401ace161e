#pragma once

#include "tools/ToolsEventBus.h"

// The effective design changed; views restyle.
struct EventDesignUpdate : Event {};
