#pragma once
// One JSON Lines record of brimolax-cli run: the series, what processing found, the
// chain list, the result view's figures and the message boxes of the step.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/headless_host.h"

struct AppState;
struct ChainsHeader;
struct SeriesHeader;

// result: what the processing algorithm returned, none when no algorithm ran.
nlohmann::ordered_json describeRun(int run, std::optional<int32_t> result, const std::vector<RecordedMessage>& messages,
                                   const AppState& state);

// The series ("series"), its restored chain ("found") and the chain list ("chains"), as a
// line of `run` holds them; `process` prints the last two, the Python module reads all.
nlohmann::ordered_json describeSeries(const SeriesHeader& series);
nlohmann::ordered_json describeFound(const SeriesHeader& series);
nlohmann::ordered_json describeChains(const ChainsHeader& chains);
