/*
 * Copies the etalons of a started state into one row-major table; where a buffer is absent or
 * shorter than the common size, the zeros filled in first remain.
 */
#include "cli/program_etalons.h"

#include "state/app_state.h"

EtalonTable etalonTable(const AppState& state) {
    EtalonTable table;
    table.count = state.wEtalonsNumber;
    table.size = state.wEtalonSize;
    table.samples.assign(std::size_t(table.count) * table.size, 0);
    for (int32_t e = 0; e < table.count; ++e) {
        const PulseHeader& etalon = state.Etalons[e];
        for (int32_t i = 0; i < table.size && i < etalon.wSize && etalon.lpData; ++i)
            table.samples[std::size_t(e) * table.size + i] = etalon.lpData[i];
    }
    return table;
}
