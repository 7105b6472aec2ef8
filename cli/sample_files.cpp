/*
 * Reads a series or a set of etalons from a text file or a NumPy array into a row-major table of
 * 16-bit samples. readSampleFile picks the reader by the file name's ending; both readers apply
 * the same row and column limits and pass the numbers they read to sampleFromNumber, so both
 * formats accept the same values. Problems travel back as text, with an empty text for success,
 * and a failed read leaves the table empty.
 */
#include "cli/sample_files.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/given_series.h"
#include "platform/printable_text.h"

namespace {

namespace fs = std::filesystem;

// A series holds at most kGivenLengthLimit samples, and an etalon no more than a series;
// a file with more is refused as soon as that shows, without reading the rest.
int64_t columnLimit(SampleShape shape) {
    return shape == SampleShape::Column ? 1 : kGivenLengthLimit;
}
int64_t rowLimit(SampleShape shape) {
    return shape == SampleShape::Column ? kGivenLengthLimit : kGivenEtalonsLimit;
}
// count: "40000", or "more than 32767" when reading stopped there.
std::string tooManyRows(SampleShape shape, const std::string& count) {
    if (shape == SampleShape::Column)
        return count + " samples; a series holds at most " + std::to_string(kGivenLengthLimit);
    return count + " etalons; at most " + std::to_string(kGivenEtalonsLimit) + " are taken";
}
std::string tooLongRows(const std::string& count) {
    return "etalons of " + count + " samples; an etalon is no longer than a series, at most " +
           std::to_string(kGivenLengthLimit);
}

// Tries the token as an integer, then as a floating-point number, and each try must use it up to
// its end. "12.0" stops the first at the point and passes the second as 12. An integer too long
// for 64 bits also falls through, to be refused as past the 16-bit range.
std::string parseSample(const std::string& token, int16_t& sample) {
    const std::string text = printableText(token);
    if (token.empty()) return "an empty value";
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
    const char* first = token.data() + (token[0] == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    long long whole = 0;
    if (const auto read = std::from_chars(first, last, whole); read.ptr == last && read.ec == std::errc())
        return sampleFromNumber(double(whole), text, sample);
    // A number too large for a double, such as 1e999, is still a number: HUGE_VAL stands in for
    // it, so the message speaks of the range and not of a malformed value.
    double value = 0;
    if (const auto read = std::from_chars(first, last, value);
        read.ptr == last && read.ec != std::errc::invalid_argument)
        return sampleFromNumber(read.ec == std::errc() ? value : HUGE_VAL, text, sample);
    return "'" + text + "' is not a number";
}

// One comma anywhere makes commas the only separators, so "1, ,2" has an empty middle value, which
// parseSample refuses, and "1 2,3" has the field "1 2", which is no number. Without a comma, runs
// of blanks separate. Trimming also takes off the carriage return of a CRLF line.
std::vector<std::string> splitValues(const std::string& line) {
    std::vector<std::string> values;
    const auto trimmed = [](const std::string& text) {
        const size_t from = text.find_first_not_of(" \t\r");
        if (from == std::string::npos) return std::string();
        return text.substr(from, text.find_last_not_of(" \t\r") - from + 1);
    };
    if (line.find(',') != std::string::npos) {
        std::string value;
        std::istringstream fields(line);
        while (std::getline(fields, value, ',')) values.push_back(trimmed(value));
        // std::getline gives no last empty field after a closing comma, so "1,2," would pass as
        // two values. Adding the empty one gets the line refused.
        if (line.back() == ',') values.emplace_back();
    } else {
        std::istringstream fields(line);
        std::string value;
        while (fields >> value) values.push_back(value);
    }
    return values;
}

std::string readText(const std::string& path, std::istream& in, SampleShape shape, SampleTable& table) {
    std::string line;
    // The number counts skipped lines too, so messages give the line an editor shows; table.rows
    // counts only lines that hold samples.
    for (long number = 1; std::getline(in, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string where = path + ": line " + std::to_string(number) + ": ";
        const std::vector<std::string> values = splitValues(line);
        if (shape == SampleShape::Column && values.size() != 1)
            return where + std::to_string(values.size()) + " values; a series is one value a line";
        if (int64_t(values.size()) > columnLimit(shape)) return where + tooLongRows(std::to_string(values.size()));
        // The first line with samples sets the row length and the later ones must match it, since
        // the table has a single column count.
        if (table.rows > 0 && int32_t(values.size()) != table.columns)
            return where + std::to_string(values.size()) + " values, the etalons above have " +
                   std::to_string(table.columns);
        // Tested before the line's values are parsed: reading stops at the first row past the
        // limit, when the full count is not known, hence "more than".
        if (table.rows == rowLimit(shape))
            return where + tooManyRows(shape, "more than " + std::to_string(rowLimit(shape)));
        for (const std::string& value : values) {
            int16_t sample = 0;
            if (const std::string problem = parseSample(value, sample); !problem.empty()) return where + problem;
            table.samples.push_back(sample);
        }
        table.columns = int32_t(values.size());
        ++table.rows;
    }
    // The loop ends both at the end of the file and on a read error; only the bad bit tells them
    // apart, and without this test a partly read file would pass as complete.
    if (in.bad()) return path + ": cannot be read";
    if (table.rows == 0) return path + ": no samples";
    return {};
}

// The NumPy format: "\x93NUMPY", two version bytes, the header's length (2 bytes in
// version 1, 4 after), then a Python dict literal with 'descr', 'fortran_order' and
// 'shape', then the elements.
struct NpyHeader {
    char order = '<';  // byte order: '<', '>', or '|' for single bytes
    char kind = 'i';   // 'i', 'u' or 'f'
    int size = 2;      // bytes per element
    bool fortran = false;
    std::vector<int64_t> shape;
};

// Finds a key's value by its first character: a quote or a parenthesis runs to its partner, which
// is kept, and anything else runs up to the next comma, which is dropped. From {'descr': '<i2',
// 'fortran_order': False, 'shape': (3, 4), } come '<i2' with its quotes, False, and (3, 4). A
// missing key gives an empty text.
std::string dictValue(const std::string& dict, const std::string& key) {
    const size_t at = dict.find("'" + key + "'");
    if (at == std::string::npos) return {};
    const size_t colon = dict.find(':', at);
    if (colon == std::string::npos) return {};
    const size_t from = dict.find_first_not_of(' ', colon + 1);
    if (from == std::string::npos) return {};
    const char open = dict[from];
    const char close = open == '\'' ? '\'' : open == '(' ? ')' : ',';
    const size_t to = dict.find(close, from + 1);
    if (to == std::string::npos) return dict.substr(from);
    return dict.substr(from, to - from + (close == ',' ? 0 : 1));
}

std::string parseNpyHeader(const std::string& dict, NpyHeader& header) {
    const std::string descr = dictValue(dict, "descr");
    // Four characters are the two quotes and the order and kind read by index below. A structured
    // type is a list, starts with a bracket and is refused here.
    if (descr.size() < 4 || descr.front() != '\'' || descr.back() != '\'') return "not an array of numbers";
    header.order = descr[1];
    header.kind = descr[2];
    if (!std::from_chars(descr.data() + 3, descr.data() + descr.size() - 1, header.size).ptr ||
        std::strchr("<>|=", header.order) == nullptr)
        return "not an array of numbers";
    // This list also keeps the size within 8 bytes, which elementValue relies on for its fixed
    // buffer.
    const bool supported = ((header.kind == 'i' || header.kind == 'u') &&
                            (header.size == 1 || header.size == 2 || header.size == 4 || header.size == 8)) ||
                           (header.kind == 'f' && (header.size == 4 || header.size == 8));
    if (!supported) return "elements of type " + printableText(descr) + "; integers or float32/float64 are read";
    header.fortran = dictValue(dict, "fortran_order").find("True") == 0;
    const std::string shape = dictValue(dict, "shape");
    if (shape.empty() || shape.front() != '(') return "no shape";
    // The parentheses are cut off and each piece between commas is one extent. The comma closing a
    // one-element tuple adds no dimension: "(5,)" gives just 5, and a blank piece is skipped.
    std::istringstream sizes(shape.substr(1, shape.size() - 2));
    std::string size;
    while (std::getline(sizes, size, ',')) {
        const size_t from = size.find_first_not_of(' ');
        if (from == std::string::npos) continue;
        int64_t extent = 0;
        const char* last = size.data() + size.size();
        if (std::from_chars(size.data() + from, last, extent).ptr != last || extent < 0) return "a damaged shape";
        header.shape.push_back(extent);
    }
    return {};
}

// Puts the element's bytes in little-endian order, then reads them as the type its kind and size
// name. The header must have passed parseNpyHeader, which limits the sizes that get here.
double elementValue(const unsigned char* bytes, const NpyHeader& header) {
    unsigned char ordered[8];
    // The machine is little-endian; '=' is this machine's order.
    const bool swap = header.order == '>';
    for (int b = 0; b < header.size; ++b) ordered[b] = bytes[swap ? header.size - 1 - b : b];
    // The argument serves only to choose the type. Copying the bytes avoids reading through a
    // pointer that may be misaligned for it.
    auto as = [&ordered](auto value) {
        std::memcpy(&value, ordered, sizeof value);
        // A 64-bit integer beyond 2^53 may be rounded here, but it stays far outside the 16-bit
        // range and is refused all the same.
        return double(value);
    };
    if (header.kind == 'f') return header.size == 4 ? as(float{}) : as(double{});
    if (header.kind == 'u') {
        switch (header.size) {
            case 1:
                return as(uint8_t{});
            case 2:
                return as(uint16_t{});
            case 4:
                return as(uint32_t{});
            default:
                return as(uint64_t{});
        }
    }
    switch (header.size) {
        case 1:
            return as(int8_t{});
        case 2:
            return as(int16_t{});
        case 4:
            return as(int32_t{});
        default:
            return as(int64_t{});
    }
}

// Written as Python prints a tuple, so one dimension of 5 reads "(5,)".
std::string shapeText(const std::vector<int64_t>& shape) {
    std::string text = "(";
    for (size_t d = 0; d < shape.size(); ++d) text += (d ? ", " : "") + std::to_string(shape[d]);
    return text + (shape.size() == 1 ? ",)" : ")");
}

std::string readNpy(const std::string& path, std::istream& in, SampleShape shape, SampleTable& table) {
    const auto damaged = [&path](const std::string& why) { return path + ": not a NumPy array file: " + why; };
    char magic[8];
    if (!in.read(magic, 8) || std::memcmp(magic, "\x93NUMPY", 6) != 0) return damaged("no NumPy signature");
    const int major = static_cast<unsigned char>(magic[6]);
    // Starting from zeros lets one formula serve both widths: version 1 fills two bytes and the
    // upper two add nothing.
    unsigned char lengthBytes[4] = {0, 0, 0, 0};
    if (!in.read(reinterpret_cast<char*>(lengthBytes), major == 1 ? 2 : 4)) return damaged("no header");
    const uint32_t length =
        lengthBytes[0] | lengthBytes[1] << 8 | uint32_t(lengthBytes[2]) << 16 | uint32_t(lengthBytes[3]) << 24;
    // The length is the file's own claim, so it is bounded before a buffer of that size is made.
    if (length > 65536) return damaged("a header too long");
    std::string dict(length, '\0');
    if (!in.read(dict.data(), length)) return damaged("a cut header");
    NpyHeader header;
    if (const std::string problem = parseNpyHeader(dict, header); !problem.empty()) return damaged(problem);
    const size_t dimensions = shape == SampleShape::Column ? 1 : 2;
    if (header.shape.size() != dimensions)
        return path + ": " +
               (shape == SampleShape::Column ? "a series is a one-dimensional array"
                                             : "etalons are a two-dimensional array, one etalon a row") +
               "; this one has shape " + shapeText(header.shape);
    // Extents are cut to one past the limit before they are narrowed to 32 bits: for a series
    // limited to 32767, a claimed 5000000000 becomes 32768, still too many, instead of wrapping to
    // a small number. The messages quote the uncut extent.
    table.rows = int32_t(std::min<int64_t>(header.shape[0], rowLimit(shape) + 1));
    table.columns = int32_t(dimensions == 1 ? 1 : std::min<int64_t>(header.shape[1], columnLimit(shape) + 1));
    if (table.rows > rowLimit(shape)) return path + ": " + tooManyRows(shape, std::to_string(header.shape[0]));
    if (table.columns > columnLimit(shape)) return path + ": " + tooLongRows(std::to_string(header.shape[1]));
    if (int64_t(table.rows) * table.columns == 0) return path + ": no samples";
    const size_t count = size_t(table.rows) * table.columns;
    // Both extents are within their limits by now, which bounds this buffer whatever the header
    // claims.
    std::vector<unsigned char> bytes(count * header.size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return damaged("fewer elements than its shape " + shapeText(header.shape) + " holds");
    // The elements must end exactly where the file does; peeking finds leftover bytes without
    // reading them.
    if (in.peek() != std::char_traits<char>::eof())
        return damaged("more bytes than its shape " + shapeText(header.shape) + " holds");
    table.samples.resize(count);
    for (int32_t r = 0; r < table.rows; ++r) {
        for (int32_t c = 0; c < table.columns; ++c) {
            // The file may be stored by columns while the table is always by rows. In a 2 by 3
            // array, element (0, 2) is the file's element 2*2+0 = 4 in Fortran order and 0*3+2 = 2
            // otherwise.
            const size_t at = header.fortran ? size_t(c) * table.rows + r : size_t(r) * table.columns + c;
            const double value = elementValue(bytes.data() + at * header.size, header);
            std::ostringstream text;
            // Seventeen significant digits identify any double exactly, so a value just off a
            // whole number is not shown as that number in a message.
            text.precision(17);
            text << value;
            if (const std::string problem =
                    sampleFromNumber(value, text.str(), table.samples[size_t(r) * table.columns + c]);
                !problem.empty())
                return path + ": index " +
                       (dimensions == 1 ? std::to_string(r)
                                        : "(" + std::to_string(r) + ", " + std::to_string(c) + ")") +
                       ": " + problem;
        }
    }
    return {};
}

}  // namespace

// NaN is tested first because it differs from its own floor and would be called not whole.
// Infinity equals its floor and is caught by the range. The conversion comes last, since
// converting a value outside the type's range is undefined; on a problem the sample is left as it
// was.
std::string sampleFromNumber(double value, const std::string& text, int16_t& sample) {
    if (std::isnan(value)) return "'" + text + "' is not a number";
    if (value != std::floor(value)) return "'" + text + "' is not a whole number";
    if (value < -32768 || value > 32767) return "'" + text + "' is past the 16-bit range -32768..32767";
    sample = int16_t(value);
    return {};
}

std::string readSampleFile(const std::string& path, SampleShape shape, SampleTable& table) {
    table = SampleTable{};
    // A device or a pipe may never end (/dev/zero): only a file of known size is read.
    std::error_code error;
    // A path that does not exist passes this test and is reported by the failed open below.
    if (fs::exists(path, error) && !fs::is_regular_file(path, error))
        return printableText(path) + ": not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return printableText(path) + ": cannot be read";
    const bool npy = path.size() >= 4 && path.compare(path.size() - 4, 4, ".npy") == 0;
    std::string problem =
        npy ? readNpy(printableText(path), in, shape, table) : readText(printableText(path), in, shape, table);
    // A reader may have stored rows before it met the problem, so they are dropped and no caller
    // sees a partial table.
    if (!problem.empty()) table = SampleTable{};
    return problem;
}
