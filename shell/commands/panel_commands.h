#pragma once
// What the panels' clicks do to a selection beyond its storage, and storing the subsets
// and alphabets into the series. On a panel whose etalons are taken once (the alphabet
// panel, see SelectionPanelKind) bit 1 of an etalon's EtalonFlags word follows it into and
// out of the selection, and each change repaints the etalon's palette cell.
#include <cstdint>

class Host;
struct AppState;
struct SelectionPanel;

// A click on the palette cell of an etalon: ignored (false) when the panel is not
// prepared, the number is outside the set, or the etalon is taken already. Otherwise the
// marked entries go, the etalon is appended when a slot is free and it is taken.
bool addEtalonToSelection(Host& host, int32_t etalon, SelectionPanel& panel, AppState& state);
// " Delete ": the marked entries go, the later ones moving down.
void deleteMarkedEntries(Host& host, SelectionPanel& panel, AppState& state);
// " Delete All ": every entry goes.
void clearSelection(Host& host, SelectionPanel& panel, AppState& state);
// " Clear All ": no row is stored any more. Where etalons are taken once and rows were
// stored, their etalons and those of the assembled selection are released and the
// assembly goes too.
void clearStoredRows(Host& host, SelectionPanel& panel, AppState& state);
// " Quick ": quickAlphabets alphabets (at most the row capacity) made from the required
// list, alphabet k taking the pairs of entries that start at 2k, 2k + 2q, 2k + 4q, ...
// (a last odd entry alone) as long as it has room; alphabets that would be empty are not
// made. They become the stored alphabets, the last one current. The alphabets stored or
// assembled before are released first.
void makeQuickAlphabets(Host& host, AppState& state);

// The assembled subset into the series as its current subset (setSelectedSubset), with
// wSubsetEmployment and wSubsetInitPosition.
int storeSingleSubset(Host& host, AppState& state);
// Every stored subset into the series (addSomeSelectedSubsetToSeriesHeader), the current
// row becoming the current subset.
int storeAllSubsets(Host& host, AppState& state);
// What Subset settings stores after its dialog: all stored subsets for tuple recognition
// (task case 40), the assembled subset otherwise.
void storeSubsetSelection(Host& host, AppState& state);
// Every stored alphabet into the series (addSelectedAlphabetsToSeriesHeader), the current
// row becoming the series' current alphabet.
int storeAlphabets(Host& host, AppState& state);

// Whether the panel holds what OK goes on with: a stored row where its form keeps rows,
// else an assembled entry. When it does not, the one line saying why is shown.
bool holdsSelectionToGoOn(Host& host, const SelectionPanel& panel, const AppState& state);
