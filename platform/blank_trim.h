#pragma once
// The program's captions, menu texts and button texts carry blanks around them (" Exit",
// " Cancel "); a line that quotes one (the status bar, a tooltip) shows it without them.
#include <string_view>

// The text without its leading and trailing blanks.
std::string_view withoutBlanks(std::string_view text);
