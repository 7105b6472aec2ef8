#pragma once
// What the module's calls share about the program they run: its etalon set, and how a
// failed allocation inside it reaches Python.
#include <pybind11/numpy.h>

class StartedWindow;
struct CliSettings;

// The program's etalons, one a row, as a read-only int16 array made from a started window.
pybind11::array programEtalons();

// MemoryError naming what could not be made, when an allocation failed since start-up.
void raiseOutOfMemory(const StartedWindow& window);

// Applies the settings read from a call's keywords to a started window, through the CLI's
// entry point: MemoryError when an allocation failed, ValueError when a setting is refused.
void applyKeywordSettings(StartedWindow& window, const CliSettings& settings);
