#pragma once
// The initial list of required etalons: 1, 2, .., count.
#include <cstdint>

class Messages;

// Releases oldList (may be null) and returns a new list of count entries 1..count, or
// null after an allocation failure (reported; the old list is released all the same).
uint16_t* getRequiredList(Messages& messages, uint16_t count, uint16_t* oldList);
