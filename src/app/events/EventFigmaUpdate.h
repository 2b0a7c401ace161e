#pragma once

#include "tools/ToolsEventBus.h"

// The design-tool overlay settings changed.
struct EventFigmaUpdate : Event {};
