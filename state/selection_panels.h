#pragma once
// Storage of the two selection panels, the subset panel (view 9) and the alphabet panel
// (view 11), one record for both: what tells them apart is data (SelectionPanelKind).
// Drawing lays out the rectangles; the mouse code hit-tests them and changes the
// selection (shell/commands/panel_commands.h), which then goes into the series. Etalon numbers and
// counts are 32-bit, as the panels hand them to the series (which keeps the low 16 bits).
#include <cstdint>

#include "platform/geometry.h"

class Messages;
struct AppState;

constexpr int32_t kPanelSlots = 10;  // entries per subset or alphabet, once prepared
constexpr int kPanelPaletteCells = 20;

enum class PanelKind { Subsets, Alphabets };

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

// One form of a panel as it is drawn.
struct PanelForm {
    const char* const* captions;  // null-ended, in the order of PanelButton
    int32_t buttonRoom;           // button rectangles allocated when this form is drawn first
    // Ten slots, Accept and Clear All after Delete, Cancel and OK at the strip's right edge,
    // and the list of stored rows below. Without it the strip has a slot per pulse the
    // series admits (at most ten) and the buttons run from the left edge.
    bool keepsRows;
    // Why OK, Next and the value panels wait while the panel holds nothing to go on with:
    // no stored row where the form keeps rows, else no assembled entry.
    const char* nothingToGoOnWith;
};

// What tells the subset panel from the alphabet panel.
struct SelectionPanelKind {
    int32_t AppState::*rowSetting;  // the setting the row capacity is taken from, once
    // The preparation's messages: slot rectangles, assembled entries, row lengths, row
    // table of rectangles, rectangle block, rows of entries.
    const char* noMemoryFor[6];
    const char* noMemoryForButtons;
    const char* listCaption;  // printf form taking the row capacity
    PanelForm form;           // every task case but tuple recognition
    PanelForm tupleRecognitionForm;
    // An etalon stands in one selection at most: bit 1 of its EtalonFlags word says it does
    // (kept at the etalon's own word, whatever its palette position), its palette cell then
    // ignores clicks and is drawn dimmed, and an accepted selection leaves the strip empty.
    bool etalonsTakenOnce;
    // Cancel keeps the stored rows and goes on as OK does; otherwise it drops the selection
    // and goes on without it.
    bool cancelActsAsOk;
};

const SelectionPanelKind& kindOf(PanelKind kind);
const PanelForm& formOf(PanelKind kind, uint16_t taskCase);

// How much of a panel the last repaint laid out: the mouse code tests only these
// rectangles, and nothing while the panel was not drawn.
struct PanelLaidOut {
    int32_t paletteCells = 0;
    int32_t stripSlots = 0;  // slots of the strip; the strip itself when positive
    int32_t buttons = 0;     // subsetButtonCount, alphabetButtonCount
    int32_t listRows = 0;    // frames and cells of the stored rows
};

// One selection panel. Each field holds what the specified names of the subset panel and
// of the alphabet panel hold (subset's / alphabet's).
struct SelectionPanel {
    explicit SelectionPanel(PanelKind panelKind) : kind(panelKind) {}

    PanelKind kind;
    int32_t capacity = 0;                  // subsetCapacity / alphabetCapacity: kPanelSlots once prepared
    InclusiveRect* slotRects = nullptr;    // possibleSubsetRect / possibleAlphabetRect
    int32_t* entries = nullptr;            // selectedSubset / selectedAlphabet: the one being assembled
    int32_t* marks = nullptr;              // subsetMarks / alphabetMarks: nonzero marked; in entries' block
    int32_t length = 0;                    // subsetLength / alphabetLength
    int32_t rowCapacity = 0;               // subsetRowCapacity / alphabetRowCapacity
    int32_t rows = 0;                      // subsetRows / alphabetRows: stored rows in use
    int32_t* rowLengths = nullptr;         // selectedSubsetArraySize / selectedAlphabetsSize
    int32_t** rowEntries = nullptr;        // selectedSubsetArray / selectedAlphabetArray: capacity + 1 each
    InclusiveRect** rowRects = nullptr;    // possibleSubsetArrayRect / possibleAlphabetArrayRect: cells, frame
    InclusiveRect* legendRects = nullptr;  // subsetLegendRect / alphabetLegendRect: after the last row
    int32_t currentRow = 0;                // currentSubsetRow / currentAlphabetRow: 1-based, 0 none
    int32_t rowsChanged = 0;               // subsetRowsChanged / alphabetRowsChanged
    InclusiveRect* buttonRects = nullptr;  // ButtonsWhileSelectedSubsetRect / ButtonsWhileSelectedAlphabetRect
    InclusiveRect paletteRects[kPanelPaletteCells] = {};  // subsetEtalonRect / alphabetEtalonRect
    PanelLaidOut laidOut;
};

// Allocate the storage on the first call; later calls return 1 at once. After a failure
// (reported) nothing of this call stays allocated and the next call tries again, so no
// panel is ever drawn from missing storage. The alphabet panel's preparation also sets
// quickAlphabets to quickAlphabetsDefault.
int prepareSelectionPanel(Messages& messages, SelectionPanel& panel, AppState& state);

// Release order of the window's destruction; accepts an unprepared panel.
void freeSelectionPanel(SelectionPanel& panel);

// Copies length entries into lists[row] and sets sizes[row] when row < rowCapacity and
// returns row + 1; otherwise returns row unchanged.
int32_t storeRow(const int32_t* entries, int32_t length, int32_t* sizes, int32_t* const* lists, int32_t row,
                 int32_t rowCapacity);

// Every entry and mark of the assembled selection cleared.
void clearEntries(SelectionPanel& panel);

// " Accept ": the assembled selection (when not empty and a row is free) becomes the next
// stored row, which is made current. It stays assembled, unless the panel's etalons are
// taken once (its etalons keep bit 1).
void acceptSelection(SelectionPanel& panel);
