#pragma once
// Messages that echo what the user typed (a file name, an option's value) stay one
// line: control characters are shown as escapes.
#include <string>
#include <string_view>

// \n, \r, \t as such, every other byte below 0x20 and 0x7F as \xNN, a backslash as is.
std::string printableText(std::string_view text);
