// The Python module `brimolax`: the engine of the window program and brimolax-cli,
// called from Python with NumPy arrays in and out.
#include "python/bindings.h"
#include "python/program.h"

PYBIND11_MODULE(brimolax, module) {
    module.doc() =
        "Brimolax from Python: the etalons, series made as the program makes them, the optimal chain of known "
        "pulses in any series (your own recordings included), and statistical simulations, sharded and merged "
        "when they are spread over machines. The same engine as the window program and brimolax-cli, with the "
        "same results bit for bit.";
    bindRecords(module);
    const pybind11::array etalons = programEtalons();
    bindSeries(module, etalons);
    bindProcess(module, etalons);
    bindSimulation(module);
}
