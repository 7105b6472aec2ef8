/*
 * Turns output text into JSON objects, one a line, and checks one such object at a time against
 * the expected fields. The checks are gtest expectations that do not stop the test, so one call
 * can report several wrong fields. Array sizes are compared with counts read from the same object,
 * which means those counts must be numbers: get throws on another kind.
 */
#pragma once
// Reading brimolax-cli run output: one JSON object a line, each with every field the
// command promises.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

// Throws json::parse_error at the first line that is not JSON, an empty one included. A newline at
// the end of the text adds no entry.
inline std::vector<json> jsonLines(const std::string& text) {
    std::vector<json> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(json::parse(line));
    return lines;
}

// An empty array passes. An entry written 3.0 does not, because the parser keeps it as a float.
inline bool isIntArray(const json& value) {
    if (!value.is_array()) return false;
    for (const json& entry : value) {
        if (!entry.is_number_integer()) return false;
    }
    return true;
}

// Every field cli.md names, with its kind; arrays hold one entry per pulse in use.
inline void expectEveryField(const json& line) {
    for (const char* key : {"run", "task_case", "series_type"}) EXPECT_TRUE(line[key].is_number_integer()) << key;
    const json& series = line["series"];
    for (const char* key :
         {"length", "tmin", "tmax", "impulse_size", "quantity", "min_pulses", "max_pulses", "noise_level"}) {
        EXPECT_TRUE(series[key].is_number_integer()) << key;
    }
    EXPECT_TRUE(isIntArray(series["pure"]));
    EXPECT_EQ(series["pure"].size(), series["length"].get<size_t>());
    EXPECT_EQ(series["noisy"].size(), series["length"].get<size_t>());
    for (const char* key : {"etalons", "positions", "begins", "ends", "min_positions", "max_positions"}) {
        EXPECT_TRUE(isIntArray(series[key])) << key;
        EXPECT_EQ(series[key].size(), series["quantity"].get<size_t>()) << key;
    }
    const json& found = line["found"];
    for (const char* key : {"count", "alphabet", "tuple"}) EXPECT_TRUE(found[key].is_number_integer()) << key;
    for (const char* key : {"etalons", "positions", "begins", "ends"}) {
        EXPECT_TRUE(isIntArray(found[key])) << key;
        EXPECT_EQ(found[key].size(), found["count"].get<size_t>()) << key;
    }
    EXPECT_TRUE(found["groups"].is_array());
    // Only presence is checked, so the value may be of any kind, null included.
    EXPECT_TRUE(line.contains("result"));
    EXPECT_TRUE(line["chains"]["seeking"].is_number_integer());
    // An empty list passes; for each chain the arrays are checked by size alone.
    for (const json& chain : line["chains"]["list"]) {
        for (const char* key : {"distance", "count", "alphabet"}) EXPECT_TRUE(chain[key].is_number_integer()) << key;
        for (const char* key : {"etalons", "positions", "begins", "ends"}) {
            EXPECT_EQ(chain[key].size(), chain["count"].get<size_t>()) << key;
        }
    }
    EXPECT_TRUE(line["restore_error"].is_number_integer());
    EXPECT_TRUE(line["true_distance"].is_number_integer());
    EXPECT_TRUE(line["messages"].is_array());
}
