#pragma once

#include "support/tools/ToolsEventBus.h"

// The design-tool overlay settings changed.
struct EventFigmaUpdate : Event {};
