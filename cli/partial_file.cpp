#include "cli/partial_file.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "stats/series_walk.h"

namespace {
const char kMagic[] = "brimolax-partial 1";

uint64_t checksum(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// One line "key v1 v2 ...", read strictly: the key, then exactly `count` values.
template <class T>
bool readLine(std::istringstream& in, const char* key, std::vector<T>& values, size_t count) {
    std::string line;
    if (!std::getline(in, line)) return false;
    std::istringstream fields(line);
    fields.exceptions(std::ios::badbit);  // a failed allocation is not a malformed line
    std::string word;
    if (!(fields >> word) || word != key) return false;
    values.assign(count, T{});
    for (T& value : values)
        if (!(fields >> value)) return false;
    return !(fields >> word);
}

// What `repeats` series can add up: each adds one 32-bit restoring error, a detection
// figure of at most 128 * 2^32 (its squared position errors, 2^32 at most per pulse, are
// averaged over the pulses) and at most one wrong recognition. Sums beyond these could
// only come from an altered file, and adding them up would overflow.
bool sumsSeriesCanMake(const CombinationSums& s) {
    const int64_t r = s.repeats;
    return s.restoring >= r * INT32_MIN && s.restoring <= r * INT32_MAX && s.detection >= 0 &&
           s.detection <= r * (int64_t(128) << 32) && s.recognition >= 0 && s.recognition <= r;
}

template <class T>
bool readValues(std::istringstream& in, const char* key, std::initializer_list<T*> targets) {
    std::vector<T> values;
    if (!readLine(in, key, values, targets.size())) return false;
    size_t i = 0;
    for (T* target : targets) *target = values[i++];
    return true;
}
}  // namespace

CellRange cellsTouched(long first, long end, int32_t repeats) {
    if (end <= first) return {size_t(first / repeats), size_t(first / repeats)};
    return {size_t(first / repeats), size_t((end - 1) / repeats) + 1};
}

uint64_t fingerprintWithVersion(uint64_t fingerprint, const std::string& version) {
    return checksum(hex(fingerprint) + ' ' + version);
}

std::string formatPartialResult(const PartialResult& p) {
    std::ostringstream out;
    out << kMagic << '\n'
        << "version " << p.version << '\n'
        << "fingerprint " << hex(p.fingerprint) << '\n'
        << "slice " << p.slice << ' ' << p.slices << '\n'
        << "series " << p.first << ' ' << p.end << ' ' << p.total << '\n'
        << "repeats " << p.repeats << '\n'
        << "axes " << p.pulses.size() << ' ' << p.levels.size() << '\n'
        << "pulses";
    for (int16_t v : p.pulses) out << ' ' << v;
    out << "\nnoise";
    for (int16_t v : p.levels) out << ' ' << v;
    out << '\n';
    const size_t firstCell = cellsTouched(p.first, p.end, p.repeats).first;
    for (size_t c = 0; c < p.cells.size(); ++c) {
        const CombinationSums& s = p.cells[c];
        if (s.repeats == 0) continue;
        out << "cell " << firstCell + c << ' ' << s.repeats << ' ' << s.restoring << ' ' << s.detection << ' '
            << s.recognition << '\n';
    }
    std::string text = out.str();
    return text + "check " + hex(checksum(text)) + '\n';
}

std::string parsePartialResult(const std::string& text, PartialResult& p) {
    const size_t checkAt = text.rfind("check ");
    if (text.rfind(std::string(kMagic) + '\n', 0) != 0) return "not a partial result file";
    if (checkAt == std::string::npos || (checkAt > 0 && text[checkAt - 1] != '\n') ||
        text.compare(checkAt, std::string::npos, "check " + hex(checksum(text.substr(0, checkAt))) + '\n') != 0)
        return "truncated or altered (checksum does not match)";

    std::istringstream in(text.substr(0, checkAt));
    // A stream takes a failed allocation for a malformed line unless told to pass it on.
    in.exceptions(std::ios::badbit);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> version;
    std::vector<std::string> fingerprint;
    size_t pulseCount = 0, levelCount = 0;
    if (!readLine(in, "version", version, 1) || !readLine(in, "fingerprint", fingerprint, 1) ||
        !readValues<long>(in, "slice", {&p.slice, &p.slices}) ||
        !readValues<long>(in, "series", {&p.first, &p.end, &p.total}) ||
        !readValues<int32_t>(in, "repeats", {&p.repeats}) ||
        !readValues<size_t>(in, "axes", {&pulseCount, &levelCount}) || pulseCount > 65535 || levelCount > 65535 ||
        !readLine(in, "pulses", p.pulses, pulseCount) || !readLine(in, "noise", p.levels, levelCount))
        return "its header lines are malformed";
    p.version = version[0];
    char* rest = nullptr;
    p.fingerprint = std::strtoull(fingerprint[0].c_str(), &rest, 16);
    if (fingerprint[0].size() != 16 || *rest != '\0') return "its fingerprint is malformed";
    if (p.slices < 1 || p.slice < 1 || p.slice > p.slices) return "its slice number is out of range";
    if (pulseCount == 0 || levelCount == 0) return "its table has no cells";
    if (p.repeats < 1 || p.repeats > 65535 || p.total != long(pulseCount) * long(levelCount) * p.repeats)
        return "its series count does not match its table";
    const SeriesRange range = sliceOfSeriesOrder(p.total, p.slice, p.slices);
    if (p.first != range.first || p.end != range.end) return "its series range is not that of its slice";

    // Each cell the slice touches, in order, with the repeats of it that lie in the slice:
    // one line each, counted before the cells are reserved.
    const CellRange cells = cellsTouched(p.first, p.end, p.repeats);
    const std::streamoff at = in.tellg();
    if (at < 0 || size_t(std::count(text.begin() + at, text.begin() + long(checkAt), '\n')) != cells.end - cells.first)
        return "its cells do not match its slice";
    p.cells.assign(cells.end - cells.first, CombinationSums{});
    size_t expected = cells.first;
    while (std::getline(in, line)) {
        std::istringstream one(line + '\n');
        one.exceptions(std::ios::badbit);
        CombinationSums s;
        long index = 0;
        std::string key, extra;
        if (!(one >> key >> index >> s.repeats >> s.restoring >> s.detection >> s.recognition) || key != "cell" ||
            (one >> extra))
            return "a cell line is malformed";
        // The place first: only a cell of the table bounds the products below.
        if (index != long(expected) || expected >= cells.end) return "its cells do not match its slice";
        const long covered =
            std::min(p.end, (index + 1) * long(p.repeats)) - std::max(p.first, index * long(p.repeats));
        if (s.repeats != covered) return "its cells do not match its slice";
        if (!sumsSeriesCanMake(s)) return "a cell holds sums its series cannot make";
        p.cells[expected - cells.first] = s;
        ++expected;
    }
    if (expected != cells.end) return "its cells do not match its slice";
    return "";
}
