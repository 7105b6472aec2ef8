#pragma once
// The simulation run read word for word: one series header, one chains header, every
// repeat made, processed and scored in turn on the calling thread. The threaded run is
// checked against it.
#include "stats/simulation_run.h"

SimulationStatus referenceSimulation(Messages& messages, SimulationParameters& run, RestErrorHeader* table,
                                     SeriesHeader*& series);
