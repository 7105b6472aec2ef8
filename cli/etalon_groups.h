#pragma once
// Groups of etalon numbers as the options write them: "a,b;c,d" is {{a, b}, {c, d}}.
#include <string>
#include <vector>

using EtalonGroups = std::vector<std::vector<int>>;

// Empty when read; else one line naming the option. Every entry is an etalon number
// within 1..largest, and no group is empty.
std::string parseEtalonGroups(const std::string& option, const std::string& text, int largest, EtalonGroups& groups);
