#pragma once
// What the events of a session mean on either backend: where a click on a laid-out
// rectangle or a drag lands, the values of a simulation, the path a picture is saved to.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "session_random.h"
#include "shell/rules/simulation_values.h"
#include "state/app_state.h"

// Where the session saves pictures: a directory of its own (holding a directory named
// folder.bmp), removed at the end.
struct ScratchDirectory {
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::filesystem::path path;
};

// A good name of each format, or a bad one (missing folder, a folder, no or another
// extension, empty, overlong, not writable), or none (the user cancels).
std::optional<std::string> randomSavePath(SessionRandom& random, const std::filesystem::path& dir);

// Mostly a small run that can take place, sometimes values the command must refuse.
SimulationDialogValues randomSimulationValues(SessionRandom& random);

// A point at thousandths of a rectangle (inclusive edges).
Point pointIn(const InclusiveRect& r, int x, int y);

// Where a drag may start: the parameter panel's two lines and two handles first, then
// every laid-out rectangle.
std::vector<InclusiveRect> dragTargets(const AppState& state);
