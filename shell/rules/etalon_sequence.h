#pragma once
// The etalons a series is made of: the numbers that name an etalon, and the arrays of
// etalon numbers the state owns (the sequence of the next series and the one edited in
// the series-structure dialog), which grow and never shrink.
#include <cstdint>

#include "shell/rules/setting_problem.h"

class Messages;
struct AppState;

// The etalon numbers of the set, 1..wEtalonsNumber: the etalon number of Create series
// and every entry of its sequence.
SettingRange etalonNumberRange(const AppState& state);

// Makes list hold at least `entries` numbers: a larger block keeps the old entries in
// front and fills the rest with `fill`; size becomes `entries`. A list that is large
// enough is left alone. Allocation failure: message "Нет памяти для <name>!", list and
// size unchanged, false.
bool growEtalonSequence(Messages& messages, uint16_t entries, uint16_t fill, const char* name, uint16_t*& list,
                        uint16_t& size);
