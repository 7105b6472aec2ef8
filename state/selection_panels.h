#pragma once
// Storage of the subset and alphabet selection panels, and what assembling and accepting
// a selection does to it (storing it into the series is a shell command:
// shell/panel_commands.h). Drawing lays out the rectangles; the mouse code hit-tests them
// and calls the operations here. Etalon numbers and counts are 32-bit, as the panels
// hand them to the series (which keeps the low 16 bits).
#include <cstdint>

#include "platform/geometry.h"

class Messages;
struct AppState;

constexpr int32_t kPanelSlots = 10;  // entries per subset or alphabet, once prepared
constexpr int kPanelPaletteCells = 20;

// The panels' text buttons, in the order they are stored: the plain subset form has the
// first four, the tuple form six, the alphabet panel all seven.
enum PanelButton {
    kDeleteAllButton,
    kDeleteButton,
    kCancelButton,
    kOkButton,
    kAcceptButton,
    kClearAllButton,
    kQuickButton
};
constexpr const char* SubsetButtonTexts[] = {" Delete All ", " Delete ", " Cancel ", " OK ", nullptr};
constexpr const char* TupleSubsetButtonTexts[] = {" Delete All ", " Delete ",    " Cancel ", " OK ",
                                                  " Accept ",     " Clear All ", nullptr};
constexpr const char* AlphabetButtonTexts[] = {" Delete All ", " Delete ",    " Cancel ", " OK ",
                                               " Accept ",     " Clear All ", " Quick ",  nullptr};

// How much of a panel the last repaint laid out: the mouse code tests only these
// rectangles, and nothing while the panel was not drawn.
struct PanelLaidOut {
    int32_t paletteCells = 0;
    int32_t stripSlots = 0;  // slots of the strip; the strip itself when positive
    int32_t listRows = 0;    // frames and cells of the stored rows
};

struct SubsetPanel {
    int32_t subsetCapacity = 0;                   // kPanelSlots once prepared, 0 before
    InclusiveRect* possibleSubsetRect = nullptr;  // subsetCapacity slots of the strip
    int32_t* selectedSubset = nullptr;            // the subset being assembled
    int32_t* subsetMarks = nullptr;               // nonzero: marked; in selectedSubset's block
    int32_t subsetLength = 0;
    int32_t subsetRowCapacity = 0;                      // taken once from dwSubsetRows
    int32_t subsetRows = 0;                             // stored subsets in use
    int32_t* selectedSubsetArraySize = nullptr;         // length of each stored subset
    int32_t** selectedSubsetArray = nullptr;            // rows of subsetCapacity + 1 numbers
    InclusiveRect** possibleSubsetArrayRect = nullptr;  // per row: cells, then the row frame
    InclusiveRect* subsetLegendRect = nullptr;          // after the last row, same block
    int32_t currentSubsetRow = 0;                       // 1-based; 0 = none
    int32_t subsetRowsChanged = 0;
    InclusiveRect* ButtonsWhileSelectedSubsetRect = nullptr;
    int32_t subsetButtonCount = 0;  // buttons laid out by the last repaint
    InclusiveRect subsetEtalonRect[kPanelPaletteCells] = {};
    PanelLaidOut laidOut;
};

struct AlphabetPanel {
    int32_t alphabetCapacity = 0;
    InclusiveRect* possibleAlphabetRect = nullptr;
    int32_t* selectedAlphabet = nullptr;
    int32_t* alphabetMarks = nullptr;
    int32_t alphabetLength = 0;
    int32_t alphabetRowCapacity = 0;  // taken once from dwAlphabetRows
    int32_t alphabetRows = 0;
    int32_t* selectedAlphabetsSize = nullptr;
    int32_t** selectedAlphabetArray = nullptr;
    InclusiveRect** possibleAlphabetArrayRect = nullptr;
    InclusiveRect* alphabetLegendRect = nullptr;
    int32_t currentAlphabetRow = 0;
    int32_t alphabetRowsChanged = 0;
    InclusiveRect* ButtonsWhileSelectedAlphabetRect = nullptr;
    int32_t alphabetButtonCount = 0;  // buttons laid out by the last repaint
    InclusiveRect alphabetEtalonRect[kPanelPaletteCells] = {};
    PanelLaidOut laidOut;
};

// Allocate the storage on the first call; later calls return 1 at once. After a failure
// (reported) nothing of this call stays allocated and the next call tries again, so no
// panel is ever drawn from missing storage. The alphabet panel's preparation also sets
// quickAlphabets to quickAlphabetsDefault.
int prepareSubsetPanel(Messages& messages, AppState& state);
int prepareAlphabetPanel(Messages& messages, AppState& state);

// Release order of the window's destruction; both accept unprepared panels.
void freeSubsetPanel(SubsetPanel& panel);
void freeAlphabetPanel(AlphabetPanel& panel);

// Copies length entries into lists[row] and sets sizes[row] when row < rowCapacity and
// returns row + 1; otherwise returns row unchanged.
int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity);

// Removes the marked entries of an assembled selection, last first, so later entries move
// down over them. Calls removed(etalon) for each entry removed.
template <class OnRemoved>
void removeMarkedEntries(int32_t* entries, int32_t* marks, int32_t& length, OnRemoved removed) {
    for (int32_t j = length - 1; j >= 0; --j) {
        if (marks[j] == 0) continue;
        removed(entries[j]);
        for (int32_t k = j; k + 1 < length; ++k) {
            entries[k] = entries[k + 1];
            marks[k] = marks[k + 1];
        }
        --length;
        entries[length] = 0;
        marks[length] = 0;
    }
}

// Every entry and mark of an assembled selection cleared.
void clearEntries(int32_t* entries, int32_t* marks, int32_t capacity, int32_t& length);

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

// Alphabet panel. Bit 1 of EtalonFlags marks an etalon that is in the alphabet being
// assembled; it is kept at the etalon's own flag word (EtalonFlags[etalon - 1]), whatever
// the palette position, so that setting, testing and clearing always agree.
//
// " Accept ": the assembled alphabet (when not empty and a row is free) becomes the next
// stored row, made current, and the assembly is cleared (its etalons keep bit 1).
void acceptAlphabet(AppState& state);
