#pragma once
// What the module's calls share about the program they run: its etalon set, and how a
// failed allocation inside it reaches Python.
#include <pybind11/numpy.h>

class StartedWindow;

// The program's etalons, one a row, as a read-only int16 array made from a started window.
pybind11::array programEtalons();

// MemoryError naming what could not be made, when an allocation failed since start-up.
void raiseOutOfMemory(const StartedWindow& window);
