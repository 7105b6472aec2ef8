#pragma once
// What the panels' selections do beyond their storage: the alphabet palette's etalons
// taken in and released with their cells repainted, the quick alphabets, and storing the
// subsets and alphabets into the series.
#include <cstdint>

class Host;
struct AppState;

// The assembled subset into the series as its current subset (setSelectedSubset), with
// wSubsetEmployment and wSubsetInitPosition.
int storeSingleSubset(Host& host, AppState& state);
// Every stored subset into the series (addSomeSelectedSubsetToSeriesHeader), the row
// currentSubsetRow becoming the current subset.
int storeAllSubsets(Host& host, AppState& state);
// What Subset settings stores after its dialog: all stored subsets for tuple recognition
// (task case 40), the assembled subset otherwise.
void storeSubsetSelection(Host& host, AppState& state);

// Alphabet panel (bit 1 of EtalonFlags: see state/selection_panels.h).
// A click on the palette cell of an etalon: ignored (false) when the etalon carries bit 1;
// otherwise the marked entries go, the etalon is appended when a slot is free, it gets
// bit 1 and its cell is repainted. The panel must be prepared.
bool addEtalonToAlphabet(Host& host, int32_t etalon, AppState& state);
// " Delete ": the marked entries go; their etalons lose bit 1 and their cells are repainted.
void deleteMarkedAlphabetEntries(Host& host, AppState& state);
// " Delete All ": every entry goes and its etalon is released as by " Delete ".
void clearAlphabet(Host& host, AppState& state);
// " Clear All ": when alphabets are stored, their etalons and those of the alphabet being
// assembled are released and the assembly is dropped; then no alphabet is stored.
void clearStoredAlphabets(Host& host, AppState& state);
// " Quick ": quickAlphabets alphabets (at most the row capacity) made from the required
// list, alphabet k taking the pairs of entries that start at 2k, 2k + 2q, 2k + 4q, ...
// (a last odd entry alone) as long as it has room; alphabets that would be empty are not
// made. They become the stored alphabets,
// the last one current. The alphabets stored or assembled before are released first.
void makeQuickAlphabets(Host& host, AppState& state);
// Every stored alphabet into the series (addSelectedAlphabetsToSeriesHeader), the row
// currentAlphabetRow becoming the series' current alphabet.
int storeAlphabets(Host& host, AppState& state);
