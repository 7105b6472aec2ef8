// The checksum line the program ends a partial file with, over everything before it: the
// tests forge partial files with it, so that a forged file is read line by line instead of
// refused whole for its seal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string sealed(const std::string& body) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return body + "check " + hex + "\n";
}
