/*
 * Turns a click on the subset or alphabet panel into a change of the panel's state and a command
 * that repaints it or moves on. Each entry point tries the etalon palette, the strip, the buttons
 * and the list of rows in that order, and the first hit takes the click. A return of false tells
 * the caller that the click fell on none of them. The state is changed before the command is sent,
 * because the command handler works on that same state.
 */
#include "shell/selection_panel_clicks.h"

#include "resources/command_ids.h"
#include "shell/command_handler.h"
#include "shell/panel_commands.h"
#include "state/app_state.h"

namespace {

// The index of the first of `count` rectangles that holds the point, or -1.
int32_t hitIndex(const InclusiveRect* rects, int32_t count, Point at) {
    // A null array counts as a miss, so callers need not test for it.
    if (rects == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (rects[i].contains(at)) return i;
    return -1;
}

// The stored row whose frame holds the point, or -1.
int32_t hitRow(InclusiveRect* const* rows, int32_t count, int32_t frame, Point at) {
    // The callers pass the panel's capacity as the frame index, so every row needs capacity + 1
    // rectangles, the frame being the one at index capacity.
    if (rows == nullptr) return -1;
    for (int32_t i = 0; i < count; ++i)
        if (rows[i][frame].contains(at)) return i;
    return -1;
}

// A click in the strip: every mark cleared, then the entry whose slot holds the point
// marked alone.
void markSlotAt(Point at, const InclusiveRect* slots, int32_t laidOut, int32_t length, int32_t* marks,
                int32_t capacity) {
    // Clears the whole capacity, not just the current length, so that no mark lingers beyond the
    // entries in use.
    for (int32_t i = 0; i < capacity; ++i) marks[i] = 0;
    // Only slots that are both laid out and filled can be hit: with 5 entries and 3 slots, 3 are
    // tested. A click on an empty slot leaves nothing marked.
    const int32_t j = hitIndex(slots, length < laidOut ? length : laidOut, at);
    if (j >= 0) marks[j] = 1;
}

void send(Host& host, int command, AppState& state) {
    onCommand(host, command, state);
}

// The panels go on to the result view with the three value panels left alone.
void clearValuePanelFlags(AppState& state) {
    state.dwLengthPanelChanged = 0;
    state.dwNoisePanelChanged = 0;
    state.dwLostDataPanelChanged = 0;
}

// Tuple recognition works with the list of subset rows, the other task cases with the single
// subset being edited; Cancel and OK branch on that.
void onSubsetButton(Host& host, int32_t button, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    const bool tuples = state.wTaskCase == kTaskCaseTupleRecognition;
    switch (button) {
        case kDeleteAllButton:
            clearSubset(panel);
            send(host, cmdRepaintSubsetBox, state);
            break;
        case kDeleteButton:
            deleteMarkedSubsetEntries(panel);
            send(host, cmdRepaintSubsetBox, state);
            break;
        case kCancelButton:
            clearSubset(panel);
            state.dwViewMode = kViewResult;
            clearValuePanelFlags(state);
            // Only tuple recognition loses its rows on Cancel; in the other task cases the count
            // stays as it is.
            if (tuples) panel.subsetRows = 0;
            send(host, cmdNextData, state);
            break;
        case kOkButton: {
            bool stored = false;
            // At most one of the two stores runs, as their conditions on the task case exclude
            // each other. With nothing to store, neither runs and stored stays false.
            if (!tuples && panel.subsetLength > 0) stored = storeSingleSubset(host, state) != 0;
            if (tuples && panel.subsetRows > 0) stored = storeAllSubsets(host, state) != 0;
            // An empty selection and a store that returned 0 end alike: the panel is repainted and
            // the view mode stays unchanged.
            if (!stored) {
                send(host, cmdRepaintSubsets, state);
                break;
            }
            // These fields are set only once the store has succeeded, and before cmdNextData goes
            // out.
            state.dwButtonBandChanged = 1;
            state.dwViewMode = kViewResult;
            state.dwLostDataPanelChanged = 0;
            send(host, cmdNextData, state);
            break;
        }
        case kAcceptButton:
            acceptSubset(panel);
            send(host, cmdRepaintSubsets, state);
            break;
        case kClearAllButton:
            panel.subsetRowsChanged = 1;
            panel.subsetRows = 0;
            send(host, cmdRepaintSubsets, state);
            break;
        default:
            break;
    }
}

void onAlphabetButton(Host& host, int32_t button, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    switch (button) {
        case kDeleteAllButton:
            clearAlphabet(host, state);
            send(host, cmdRepaintAlphabetBox, state);
            break;
        case kDeleteButton:
            deleteMarkedAlphabetEntries(host, state);
            send(host, cmdRepaintAlphabetBox, state);
            break;
        case kCancelButton:
        case kOkButton:
            // Without any alphabet rows nothing is stored and the view does not move on.
            if (panel.alphabetRows <= 0) {
                send(host, cmdRepaintAlphabets, state);
                break;
            }
            storeAlphabets(host, state);
            state.dwButtonBandChanged = 1;
            state.dwLostDataPanelChanged = 0;
            send(host, cmdNextData, state);
            break;
        case kAcceptButton:
            acceptAlphabet(state);
            send(host, cmdRepaintAlphabets, state);
            break;
        case kClearAllButton:
            clearStoredAlphabets(host, state);
            send(host, cmdRepaintAlphabets, state);
            break;
        case kQuickButton:
            makeQuickAlphabets(host, state);
            send(host, cmdRepaintAlphabets, state);
            break;
        default:
            break;
    }
}

}  // namespace

bool onSubsetPanelClick(Host& host, Point at, AppState& state) {
    SubsetPanel& panel = state.subsetPanel;
    // With fewer than kPanelSlots slots the click is declined before any rectangle or mark array
    // is read.
    if (panel.subsetCapacity < kPanelSlots) return false;
    const PanelLaidOut& laidOut = panel.laidOut;

    // Limits the search to cells that are laid out and also have an etalon: 12 required etalons in
    // 10 cells leave 10 to test.
    const int32_t required =
        state.wRequiredNumber < laidOut.paletteCells ? state.wRequiredNumber : laidOut.paletteCells;
    const int32_t cell = hitIndex(panel.subsetEtalonRect, required, at);
    // The cell index doubles as the index into the required list, so the cells must follow that
    // list's order. Without a list the click goes on to the tests below.
    if (cell >= 0 && state.lpRequiredList != nullptr) {
        addEtalonToSubset(state.lpRequiredList[cell], panel);
        send(host, cmdRepaintSubsetBox, state);
        return true;
    }
    // Any click inside the box is taken, even between slots, where it just clears the marks.
    if (laidOut.stripSlots > 0 && state.panelBoxRect.contains(at)) {
        markSlotAt(at, panel.possibleSubsetRect, laidOut.stripSlots, panel.subsetLength, panel.subsetMarks,
                   panel.subsetCapacity);
        send(host, cmdRepaintSubsetBox, state);
        return true;
    }
    // The rectangle's index is passed on as the button code, so the rectangles must stand in the
    // order of the button constants.
    const int32_t button = hitIndex(panel.ButtonsWhileSelectedSubsetRect, panel.subsetButtonCount, at);
    if (button >= 0) {
        onSubsetButton(host, button, state);
        return true;
    }
    // Rows beyond those laid out are not tested, however many are stored.
    const int32_t rows = panel.subsetRows < laidOut.listRows ? panel.subsetRows : laidOut.listRows;
    const int32_t row = hitRow(panel.possibleSubsetArrayRect, rows, panel.subsetCapacity, at);
    if (row >= 0) {
        // The current row is counted from 1, so a hit at index 0 makes it 1.
        panel.currentSubsetRow = row + 1;
        send(host, cmdRepaintSubsets, state);
        return true;
    }
    return false;
}

bool onAlphabetPanelClick(Host& host, Point at, AppState& state) {
    AlphabetPanel& panel = state.alphabetPanel;
    if (panel.alphabetCapacity < kPanelSlots) return false;
    const PanelLaidOut& laidOut = panel.laidOut;

    // Same limit as in the subset panel: no cell without an etalon and no etalon without a cell is
    // tested.
    const int32_t required =
        state.wRequiredNumber < laidOut.paletteCells ? state.wRequiredNumber : laidOut.paletteCells;
    const int32_t cell = hitIndex(panel.alphabetEtalonRect, required, at);
    if (cell >= 0 && state.lpRequiredList != nullptr) {
        // An etalon already in an alphabet ignores the click.
        if (addEtalonToAlphabet(host, state.lpRequiredList[cell], state)) send(host, cmdRepaintAlphabetBox, state);
        return true;
    }
    if (laidOut.stripSlots > 0 && state.panelBoxRect.contains(at)) {
        markSlotAt(at, panel.possibleAlphabetRect, laidOut.stripSlots, panel.alphabetLength, panel.alphabetMarks,
                   panel.alphabetCapacity);
        send(host, cmdRepaintSubsetBox, state);
        return true;
    }
    // Tested after the palette and the strip, so where rectangles overlap, those two win over a
    // button.
    const int32_t button = hitIndex(panel.ButtonsWhileSelectedAlphabetRect, panel.alphabetButtonCount, at);
    if (button >= 0) {
        onAlphabetButton(host, button, state);
        return true;
    }
    const int32_t rows = panel.alphabetRows < laidOut.listRows ? panel.alphabetRows : laidOut.listRows;
    const int32_t row = hitRow(panel.possibleAlphabetArrayRect, rows, panel.alphabetCapacity, at);
    if (row >= 0) {
        // Counted from 1 here as well.
        panel.currentAlphabetRow = row + 1;
        send(host, cmdRepaintAlphabets, state);
        return true;
    }
    return false;
}
