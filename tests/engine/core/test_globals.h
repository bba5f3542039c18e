// tests/engine/core/test_globals.h
// TestGlobals: the shared state generated from test_globals.def, for the engine's tests.
#pragma once

#define RITMO_GLOBALS_NAME TestGlobals
#define RITMO_GLOBALS_FILE "tests/engine/core/test_globals.def"
#include "engine/core/globals_gen.h"
