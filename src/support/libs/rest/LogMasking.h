#pragma once

// LogMasking lives beside the logger; this name stays until its last include is moved.
#include "support/libs/logger/LogMasking.h"
