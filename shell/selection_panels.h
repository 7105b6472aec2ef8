#pragma once
// Storage of the subset and alphabet selection panels, and what assembling, accepting and
// storing a selection does to it. Drawing lays out the rectangles; the mouse code hit-tests
// them and calls the operations here. Etalon numbers and counts are 32-bit, as the panels
// hand them to the series (which keeps the low 16 bits).
#include <cstdint>

#include "platform/geometry.h"

class Host;
struct AppState;

constexpr int32_t kPanelSlots = 10;  // entries per subset or alphabet, once prepared
constexpr int kPanelPaletteCells = 20;

// The panels' text buttons, in the order they are stored: the plain subset form has the
// first four, the tuple form six, the alphabet panel all seven.
enum PanelButton { kDeleteAllButton, kDeleteButton, kCancelButton, kOkButton, kAcceptButton, kClearAllButton,
                   kQuickButton };
constexpr const char* SubsetButtonTexts[] = {" Delete All ", " Delete ", " Cancel ", " OK ", nullptr};
constexpr const char* TupleSubsetButtonTexts[] = {" Delete All ", " Delete ",  " Cancel ",   " OK ",
                                                  " Accept ",     " Clear All ", nullptr};
constexpr const char* AlphabetButtonTexts[] = {" Delete All ", " Delete ",    " Cancel ", " OK ",
                                               " Accept ",     " Clear All ", " Quick ",  nullptr};

// How much of a panel the last repaint laid out: the mouse code tests only these
// rectangles, and nothing while the panel was not drawn.
struct PanelLaidOut {
    int32_t paletteCells = 0;
    int32_t stripSlots = 0;  // slots of the strip; the strip itself when positive
    int32_t listRows = 0; // frames and cells of the stored rows
};

struct SubsetPanel {
    int32_t subsetCapacity = 0;                      // kPanelSlots once prepared, 0 before
    InclusiveRect* possibleSubsetRect = nullptr;     // subsetCapacity slots of the strip
    int32_t* selectedSubset = nullptr;               // the subset being assembled
    int32_t* subsetMarks = nullptr;                  // nonzero: marked; in selectedSubset's block
    int32_t subsetLength = 0;
    int32_t subsetRowCapacity = 0;                   // taken once from dwSubsetRows
    int32_t subsetRows = 0;                          // stored subsets in use
    int32_t* selectedSubsetArraySize = nullptr;      // length of each stored subset
    int32_t** selectedSubsetArray = nullptr;         // rows of subsetCapacity + 1 numbers
    InclusiveRect** possibleSubsetArrayRect = nullptr;  // per row: cells, then the row frame
    InclusiveRect* subsetLegendRect = nullptr;       // after the last row, same block
    int32_t currentSubsetRow = 0;                    // 1-based; 0 = none
    int32_t subsetRowsChanged = 0;
    InclusiveRect* ButtonsWhileSelectedSubsetRect = nullptr;
    int32_t subsetButtonCount = 0;                   // buttons laid out by the last repaint
    InclusiveRect subsetEtalonRect[kPanelPaletteCells] = {};
    PanelLaidOut laidOut;
};

struct AlphabetPanel {
    int32_t alphabetCapacity = 0;
    InclusiveRect* possibleAlphabetRect = nullptr;
    int32_t* selectedAlphabet = nullptr;
    int32_t* alphabetMarks = nullptr;
    int32_t alphabetLength = 0;
    int32_t alphabetRowCapacity = 0;                 // taken once from dwAlphabetRows
    int32_t alphabetRows = 0;
    int32_t* selectedAlphabetsSize = nullptr;
    int32_t** selectedAlphabetArray = nullptr;
    InclusiveRect** possibleAlphabetArrayRect = nullptr;
    InclusiveRect* alphabetLegendRect = nullptr;
    int32_t currentAlphabetRow = 0;
    int32_t alphabetRowsChanged = 0;
    InclusiveRect* ButtonsWhileSelectedAlphabetRect = nullptr;
    int32_t alphabetButtonCount = 0;                 // buttons laid out by the last repaint
    InclusiveRect alphabetEtalonRect[kPanelPaletteCells] = {};
    PanelLaidOut laidOut;
};

// Allocate the storage on the first call; later calls return 1 at once. After a failure
// (reported) nothing of this call stays allocated and the next call tries again, so no
// panel is ever drawn from missing storage. The alphabet panel's preparation also sets
// quickAlphabets to quickAlphabetsDefault.
int prepareSubsetPanel(Host& host, AppState& state);
int prepareAlphabetPanel(Host& host, AppState& state);

// Release order of the window's destruction; both accept unprepared panels.
void freeSubsetPanel(SubsetPanel& panel);
void freeAlphabetPanel(AlphabetPanel& panel);

// Copies length entries into lists[row] and sets sizes[row] when row < rowCapacity and
// returns row + 1; otherwise returns row unchanged.
int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity);

// Subset panel. A click on a palette cell: the marked entries go, then the etalon is
// appended unmarked when a slot is free. The panel must be prepared.
void addEtalonToSubset(int32_t etalon, SubsetPanel& panel);
// " Delete All ": every entry and mark cleared.
void clearSubset(SubsetPanel& panel);
// " Delete ": the marked entries go, the later ones moving down.
void deleteMarkedSubsetEntries(SubsetPanel& panel);
// " Accept ": the assembled subset (when not empty and a row is free) becomes the next
// stored row, which is made current; it stays assembled.
void acceptSubset(SubsetPanel& panel);
// The assembled subset into the series as its current subset (setSelectedSubset), with
// wSubsetEmployment and wSubsetInitPosition.
int storeSingleSubset(Host& host, AppState& state);
// Every stored subset into the series (addSomeSelectedSubsetToSeriesHeader), the row
// currentSubsetRow becoming the current subset.
int storeAllSubsets(Host& host, AppState& state);
// What Subset settings stores after its dialog: all stored subsets for tuple recognition
// (task case 40), the assembled subset otherwise.
void storeSubsetSelection(Host& host, AppState& state);

// Alphabet panel. Bit 1 of EtalonFlags marks an etalon that is in the alphabet being
// assembled; it is kept at the etalon's own flag word (EtalonFlags[etalon - 1]), whatever
// the palette position, so that setting, testing and clearing always agree.
//
// A click on the palette cell of an etalon: ignored (false) when the etalon carries bit 1;
// otherwise the marked entries go, the etalon is appended when a slot is free, it gets
// bit 1 and its cell is repainted. The panel must be prepared.
bool addEtalonToAlphabet(Host& host, int32_t etalon, AppState& state);
// " Delete ": the marked entries go; their etalons lose bit 1 and their cells are repainted.
void deleteMarkedAlphabetEntries(Host& host, AppState& state);
// " Delete All ": every entry goes and its etalon is released as by " Delete ".
void clearAlphabet(Host& host, AppState& state);
// " Accept ": the assembled alphabet (when not empty and a row is free) becomes the next
// stored row, made current, and the assembly is cleared (its etalons keep bit 1).
void acceptAlphabet(AppState& state);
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
