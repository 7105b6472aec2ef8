/*
 * Merges partial results in three stages: the set of parts is checked, their cells are added up in
 * one array covering the whole table, and the table is built and filled from that array. The
 * checks come first because the later stages take the axes and repeats from the first part on
 * behalf of all of them. A failure returns no table, and noMemory tells a shortage of memory from
 * parts that do not fit.
 */
#include "cli/part_merge.h"

#include <algorithm>
#include <map>

#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {

// The slice number, the range and the cells are left out of the comparison, since these are what
// differs between slices of one simulation.
bool sameSimulation(const PartialResult& a, const PartialResult& b) {
    return a.version == b.version && a.fingerprint == b.fingerprint && a.slices == b.slices && a.total == b.total &&
           a.repeats == b.repeats && a.pulses == b.pulses && a.levels == b.levels;
}

// The axes are made the way the simulation command makes them, and must come out as
// the parts say.
MergedTable tableOf(const PartialResult& axes, const std::vector<CombinationSums>& cells) {
    HeadlessHost host{Rect{0, 0, 1, 1}};
    const long failedBefore = failedAllocationCount();
    const auto pulses = uint16_t(axes.pulses.size());
    const auto levels = uint16_t(axes.levels.size());
    // The axis is described by its first value and the gap to its second: {10, 15, 20} gives 5,
    // and a single value gives 1. {10, 15, 25} gives 5 too, which is why the finished axes are
    // compared with the whole lists below.
    auto step = [](const std::vector<int16_t>& axis) {
        return axis.size() > 1 ? uint16_t(axis[1] - axis[0]) : uint16_t(1);
    };
    MergedTable merged;
    merged.table.reset(getRestErrHeader(host, pulses, levels, axes.repeats, nullptr));
    // The order of the conditions matters: the table must exist before it is initialised, and be
    // initialised before its axes are compared.
    if (merged.table &&
        initRestErrHeader(host, pulses, uint16_t(axes.pulses[0]), step(axes.pulses), levels, uint16_t(axes.levels[0]),
                          step(axes.levels), axes.repeats, merged.table.get()) &&
        std::equal(axes.pulses.begin(), axes.pulses.end(), merged.table->wPulseValues) &&
        std::equal(axes.levels.begin(), axes.levels.end(), merged.table->lpNoiseLevel)) {
        storeSimulationSums(cells, axes.repeats, *merged.table);
        return merged;
    }
    merged.table.reset();
    // The failure count tells the two causes apart: if it has moved, memory ran out and the
    // recorded messages say where; otherwise the axes did not match.
    if (failedAllocationCount() != failedBefore) {
        merged.noMemory = true;
        for (const RecordedMessage& message : host.messages)
            merged.error += (merged.error.empty() ? "" : "; ") + message.text;
        merged.error = "out of memory: " + merged.error;
    } else {
        merged.error = "the table's axes in the parts are not those of a simulation";
    }
    return merged;
}

MergedTable refused(const std::string& error) {
    MergedTable merged;
    merged.error = error;
    return merged;
}

}  // namespace

void TableRelease::operator()(RestErrorHeader* table) const {
    // The host that the table was made with is local to tableOf and gone by now, so the release
    // brings its own recorder for messages.
    MessageRecorder host;
    freeRestErrHeader(host, table);
}

MergedTable mergeParts(const std::vector<NamedPart>& parts) {
    std::map<long, const NamedPart*> bySlice;
    for (const NamedPart& part : parts) {
        const NamedPart& first = parts.front();
        if (!sameSimulation(part.result, first.result))
            return refused(part.name + ": a slice of another simulation than " + first.name +
                           (part.result.version != first.result.version ? " (another program version)" : ""));
        // emplace keeps the earlier entry when the slice number is already there, so the message
        // can name both parts.
        const auto [at, fresh] = bySlice.emplace(part.result.slice, &part);
        if (!fresh)
            return refused(part.name + ": slice " + std::to_string(part.result.slice) + "/" +
                           std::to_string(part.result.slices) + " given twice (also " + at->second->name + ")");
    }
    const PartialResult& axes = parts.front().result;
    // Only the lowest missing slice is named: with parts 1 and 3 of 3, the message says 2/3 is
    // missing and lists the two given.
    for (long slice = 1; slice <= axes.slices; ++slice) {
        if (bySlice.count(slice)) continue;
        std::string given;
        for (const auto& [number, part] : bySlice)
            given += (given.empty() ? "" : ", ") + part->name + " (" + std::to_string(number) + "/" +
                     std::to_string(axes.slices) + ")";
        return refused("slice " + std::to_string(slice) + "/" + std::to_string(axes.slices) +
                       " is missing; given: " + given);
    }
    // Every slice is here, so the table is no larger than what their cells add up to.
    std::vector<CombinationSums> cells(axes.pulses.size() * axes.levels.size());
    for (const NamedPart& part : parts) {
        // A part holds cells only for its own range, so its cell c belongs at first + c of the
        // full array. Where two parts both hold a cell, their sums are added together there.
        const size_t first = cellsTouched(part.result.first, part.result.end, part.result.repeats).first;
        for (size_t c = 0; c < part.result.cells.size(); ++c)
            addCombinationSums(part.result.cells[c], cells[first + c]);
    }
    MergedTable merged = tableOf(axes, cells);
    // The axes came from the first part, so a mismatch is reported under its name; a lack of
    // memory is not blamed on a part.
    if (!merged.table && !merged.noMemory) merged.error = parts.front().name + ": " + merged.error;
    return merged;
}
