/*
 * Converts a series, its found chain and the candidate chains into JSON, with describeRun joining
 * them into one record with the figures and messages. The three smaller functions take references
 * and need an existing object; describeRun does the null checks for them. The JSON type keeps
 * insertion order, so the order of the assignments is the order of the keys in the output.
 */
#include "cli/state_json.h"

#include <algorithm>

#include "detect/chain_reading.h"
#include "detect/chains_header.h"
#include "model/series_header.h"
#include "state/app_state.h"
#include "stats/result_figures.h"

namespace {

using Json = nlohmann::ordered_json;

// A null pointer gives an empty list, as does a count of zero or less, so arrays that were not
// allocated need no check by the caller.
template <class T>
Json values(const T* data, int64_t count) {
    Json list = Json::array();
    for (int64_t i = 0; i < count && data != nullptr; ++i) list.push_back(data[i]);
    return list;
}

Json values(std::span<const int16_t> entries) {
    return values(entries.data(), int64_t(entries.size()));
}

}  // namespace

nlohmann::ordered_json describeSeries(const SeriesHeader& series) {
    // The arrays are read only as far as they were reserved. With a size of 1000 and 800 reserved,
    // the data lists get 800 entries while "length" still says 1000.
    const int64_t length = std::min(series.dwSeriesSize, series.dwReservedSize);
    // The same limit for the arrays with one entry per pulse; "quantity" keeps the uncut number.
    const int64_t pulses = std::min(series.wImpulseQuantity, series.wReservedQuantity);
    Json json;
    json["length"] = series.dwSeriesSize;
    json["tmin"] = series.wTmin;
    json["tmax"] = series.wTmax;
    json["impulse_size"] = series.wImpulseSize;
    json["quantity"] = series.wImpulseQuantity;
    json["min_pulses"] = series.wMinPulses;
    json["max_pulses"] = series.wMaxPulses;
    json["noise_level"] = series.wNoiseLevel;
    json["pure"] = values(series.lpPureData, length);
    json["noisy"] = values(series.lpNoisyData, length);
    json["etalons"] = values(series.lpEtalonNumbers, pulses);
    json["positions"] = values(series.lpPositions, pulses);
    json["begins"] = values(series.lpBegins, pulses);
    json["ends"] = values(series.lpEnds, pulses);
    json["min_positions"] = values(series.lpMinPositions, pulses);
    json["max_positions"] = values(series.lpMaxPositions, pulses);
    return json;
}

nlohmann::ordered_json describeFound(const SeriesHeader& series) {
    const FoundChain found = foundChain(series);
    Json json;
    json["count"] = found.count;
    json["etalons"] = values(found.etalons);
    json["positions"] = values(found.positions);
    json["begins"] = values(found.begins);
    json["ends"] = values(found.ends);
    json["alphabet"] = found.alphabet;
    json["tuple"] = found.tuple;
    Json list = Json::array();
    // Since list is already an array, the braces append a two-element array: a group from 0 to 4
    // becomes [0,4]. groupLast is read with the same index, so it must be at least as long as
    // groupFirst.
    for (size_t k = 0; k < found.groupFirst.size(); ++k) list.push_back({found.groupFirst[k], found.groupLast[k]});
    json["groups"] = list;
    return json;
}

nlohmann::ordered_json describeChains(const ChainsHeader& chains) {
    Json list = Json::array();
    for (const CandidateChain& candidate : candidateChains(chains)) {
        Json chain;
        chain["distance"] = candidate.distance;
        chain["count"] = candidate.count;
        chain["alphabet"] = candidate.alphabet;
        chain["etalons"] = values(candidate.etalons);
        chain["positions"] = values(candidate.positions);
        chain["begins"] = values(candidate.begins);
        chain["ends"] = values(candidate.ends);
        list.push_back(std::move(chain));
    }
    Json json;
    json["seeking"] = chains.wSeekingPulsesQuantity;
    json["list"] = list;
    return json;
}

nlohmann::ordered_json describeRun(int run, std::optional<int32_t> result, const std::vector<RecordedMessage>& messages,
                                   const AppState& state) {
    const SeriesHeader* series = state.lpSeriesHeader;
    const ChainsHeader* chains = state.lpChainsHeader;
    Json json;
    json["run"] = run;
    json["task_case"] = state.wTaskCase;
    json["series_type"] = state.wSeriesType;
    // A default Json is null, so the key stays in the record even without a series, and readers
    // find the same keys in each line.
    json["series"] = series != nullptr ? describeSeries(*series) : Json();
    json["found"] = series != nullptr ? describeFound(*series) : Json();
    // Tests whether a result is present, not its value: a returned 0 is written as 0, and null
    // means there was none.
    json["result"] = result ? Json(*result) : Json();
    json["chains"] = chains != nullptr ? describeChains(*chains) : Json();
    // Only the series is checked here; chains may still be null when it is passed on.
    json["restore_error"] = series != nullptr ? Json(restoreError(chains, series)) : Json();
    json["true_distance"] = series != nullptr ? Json(trueChainDistance(series)) : Json();
    Json boxes = Json::array();
    for (const RecordedMessage& message : messages) {
        // Pairs that begin with a string make the braces an object rather than an array. A box
        // without a caption gets null, which keeps it apart from an empty caption.
        boxes.push_back({{"caption", message.caption ? Json(*message.caption) : Json()}, {"text", message.text}});
    }
    json["messages"] = boxes;
    return json;
}
