#pragma once
// Option values the way a Unix tool takes them: whole numbers in decimal only (no hex,
// no octal from a leading zero), checked against their range or their allowed values,
// with messages that say what is wrong in one line ("--from: '6.5' is not a whole
// number", "--length: 40000 is out of range 1..32767").
#include <optional>
#include <string>
#include <vector>

#include "shell/rules/setting_problem.h"

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

// lo..hi; the value handed on is the canonical decimal text.
CLI::Validator wholeNumberIn(long long lo, long long hi);
// One of `allowed`.
CLI::Validator wholeNumberOf(const std::vector<int>& allowed);

// A file name: an empty one names no file and is refused.
CLI::Validator fileName();

// A whole-number option named N in the help.
CLI::Option* addNumber(CLI::App& command, const std::string& name, std::optional<int>& target, const std::string& help,
                       long long lo, long long hi);
CLI::Option* addNumber(CLI::App& command, const std::string& name, int& target, const std::string& help, long long lo,
                       long long hi);
// The same within the range of the setting's rule, which the help names after `what`:
// "what, lo..hi (note)".
CLI::Option* addNumber(CLI::App& command, const std::string& name, std::optional<int>& target, const std::string& what,
                       SettingRange range, const std::string& note = "");

// Arguments a command did not take: empty, or one line naming the first of them
// ("unknown option --bogus", "unexpected argument 'x'"). The commands allow extras so
// that this, not the parser's list, is what the user reads.
std::string unexpectedArguments(const CLI::App& command);
