#pragma once
// View 5: the work area framed, and every etalon in its cell with its number, energy and
// curve; required etalons (flag word exactly 1) in bright blue inside a triple grey frame.
#include "platform/surface.h"

struct AppState;

void drawEtalonSetView(Surface& surface, const AppState& state);
