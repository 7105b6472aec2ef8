#pragma once
// The settings keywords of make_series and simulate, read through brimolax-cli's own
// option table (cli/settings.h, cli/simulation_answer.h): the same values, ranges and
// messages as the CLI, each option named by its Python keyword, then applied through
// the same entry point.
#include <pybind11/pybind11.h>

#include <string>

#include "cli/settings.h"
#include "cli/simulation_answer.h"

struct SettingsArguments {
    CliSettings settings;
    LocationOptions location;
};

// Reads the keywords (None: not given), those of the location parameters dialog too when
// `location` is set. TypeError for an unknown keyword or a value of the wrong kind,
// ValueError for a value the options refuse. `function` names the call in messages.
SettingsArguments readSettings(const pybind11::kwargs& keywords, const char* function, bool location);

// A message of the CLI's rules with every option named by its keyword: "--lost-data: 120
// is out of range 0..100" reads "lost_data: 120 is out of range 0..100".
std::string pythonWording(const std::string& text);
