/*
 * Connects a started window with Python: it copies out the etalon set, applies keyword settings,
 * and turns the window's failures into exceptions. Memory is checked right after start-up and
 * again after the settings, since either step may run out. These functions touch Python objects,
 * so they need the GIL.
 */
#include "python/program.h"

#include "cli/program_etalons.h"
#include "cli/settings.h"
#include "cli/started_window.h"
#include "python/settings_arguments.h"

namespace py = pybind11;

py::array programEtalons() {
    StartedWindow window;
    raiseOutOfMemory(window);
    const EtalonTable table = etalonTable(window.state);
    // Given no base object, pybind11 copies the samples, so the array outlives `window`.
    py::array_t<int16_t> etalons({py::ssize_t(table.count), py::ssize_t(table.size)}, table.samples.data());
    // Shared by every call that is given no etalons: nobody may change it.
    etalons.attr("setflags")(py::arg("write") = false);
    return etalons;
}

void raiseOutOfMemory(const StartedWindow& window) {
    if (!window.allocationFailed()) return;
    PyErr_SetString(PyExc_MemoryError, window.outOfMemory().c_str());
    throw py::error_already_set();
}

void applyKeywordSettings(StartedWindow& window, const CliSettings& settings) {
    raiseOutOfMemory(window);
    const SettingsOutcome outcome = applySettings(window.host, settings, window.state);
    // Comes before the refusal check, so that a failed allocation is raised as MemoryError even if
    // `outcome` also holds an error.
    raiseOutOfMemory(window);
    if (!outcome.error.empty()) throw py::value_error(pythonWording(outcome.error));
}
