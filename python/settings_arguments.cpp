/*
 * Turns Python keyword arguments into a synthetic command line, lets CLI11 parse it, and hands
 * back the filled structs. One keyword table serves both directions: readSettings goes from Python
 * name to option, and pythonWording goes from option back to Python name in error texts. Kind
 * mistakes surface while the argument texts are built, before the parser runs; values the options
 * refuse surface from the parse itself.
 */
#include "python/settings_arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <vector>

#include "python/arguments.h"

namespace py = pybind11;

namespace {

// Picks the converter in optionText, and so which Python values a keyword accepts.
enum class Kind { Number, Numbers, Groups };

struct Keyword {
    const char* name;    // the Python keyword
    const char* option;  // the CLI option
    Kind kind;
    bool location;  // of the location parameters dialog: simulate only
};

// Python cannot take `from` as a keyword: the pulse range reads pulses_from .. pulses_to.
constexpr Keyword kKeywords[] = {
    {"series_type", "--series-type", Kind::Number, false},
    {"task", "--task", Kind::Number, false},
    {"length", "--length", Kind::Number, false},
    {"tmin", "--tmin", Kind::Number, false},
    {"tmax", "--tmax", Kind::Number, false},
    {"pulses", "--pulses", Kind::Number, false},
    {"noise", "--noise", Kind::Number, false},
    {"lost_data", "--lost-data", Kind::Number, false},
    {"required", "--required", Kind::Numbers, false},
    {"alphabets", "--alphabets", Kind::Groups, false},
    {"current_alphabet", "--current-alphabet", Kind::Number, false},
    {"subsets", "--subsets", Kind::Groups, false},
    {"current_subset", "--current-subset", Kind::Number, false},
    {"subset", "--subset", Kind::Numbers, false},
    {"subset_mode", "--subset-mode", Kind::Number, false},
    {"subset_position", "--subset-position", Kind::Number, false},
    {"subset_proceeding", "--subset-proceeding", Kind::Number, false},
    {"pulses_from", "--from", Kind::Number, true},
    {"pulses_to", "--to", Kind::Number, true},
    {"pulses_incr", "--incr", Kind::Number, true},
    {"noise_initial", "--noise-initial", Kind::Number, true},
    {"noise_steps", "--noise-steps", Kind::Number, true},
    {"noise_incr", "--noise-incr", Kind::Number, true},
    {"repeats", "--repeats", Kind::Number, true},
};

std::string optionText(const Keyword& keyword, py::handle value) {
    switch (keyword.kind) {
        case Kind::Number:
            return numberText(value, keyword.name);
        case Kind::Numbers:
            return numbersText(value, keyword.name);
        case Kind::Groups:
            return groupsText(value, keyword.name);
    }
    // Reached only for a value outside the enumerators, as each of them returns above.
    return {};
}

}  // namespace

SettingsArguments readSettings(const py::kwargs& keywords, const char* function, bool location) {
    // CLI11 takes argv[0] as the program name and not as an argument, so the function name fills
    // that place.
    std::vector<std::string> arguments{function};
    for (const auto& [key, value] : keywords) {
        const std::string name = py::str(key);
        const Keyword* keyword =
            std::find_if(std::begin(kKeywords), std::end(kKeywords), [&](const Keyword& k) { return name == k.name; });
        // A location keyword given where it does not apply gets the same TypeError as an unknown
        // one.
        if (keyword == std::end(kKeywords) || (keyword->location && !location))
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + name + "'");
        if (value.is_none()) continue;
        // One argument each, so that a value starting with '-' is never taken for an option.
        arguments.push_back(std::string(keyword->option) + "=" + optionText(*keyword, value));
    }
    SettingsArguments read;
    CLI::App parser;
    addSettingOptions(parser, read.settings);
    // Without the location options, read.location keeps its initial values.
    if (location) addLocationOptions(parser, read.location);
    std::vector<const char*> argv;
    // The pointers borrow from the strings in arguments, which must not change or grow until the
    // parse is done.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    try {
        parser.parse(int(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        throw py::value_error(pythonWording(error.what()));
    }
    return read;
}

std::string pythonWording(const std::string& text) {
    std::string worded;
    for (size_t at = 0; at < text.size();) {
        const size_t dashes = text.find("--", at);
        if (dashes == std::string::npos) {
            worded += text.substr(at);
            break;
        }
        // The option runs to the first character that is neither a lowercase letter nor a dash, so
        // "--noise-initial" is looked up whole and not as "--noise". In "--from: 3" the run stops
        // at the colon, index 6, and "--from" becomes "pulses_from".
        const size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", dashes + 2);
        const std::string option = text.substr(dashes, end == std::string::npos ? std::string::npos : end - dashes);
        const Keyword* keyword = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                              [&](const Keyword& k) { return option == k.option; });
        // An option missing from the table stays as it was written. Moving past the whole option,
        // at least two characters, guarantees that the loop ends.
        worded += text.substr(at, dashes - at) + (keyword == std::end(kKeywords) ? option : keyword->name);
        at = dashes + option.size();
    }
    return worded;
}
