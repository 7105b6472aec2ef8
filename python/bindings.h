#pragma once
// The parts of the Python module `brimolax`, each adding its functions or classes to it.
#include <pybind11/numpy.h>

void bindRecords(pybind11::module_& module);
// etalons: the program's etalon set (python/program.h).
void bindSeries(pybind11::module_& module, const pybind11::array& etalons);
void bindProcess(pybind11::module_& module, const pybind11::array& etalons);
void bindSimulation(pybind11::module_& module);
