/*
 * Checks the application state and the window against the rules they must keep, and gathers the
 * rectangles that the mouse can hit. Each fault function reads its arguments without changing them
 * and returns the first broken rule as text, an empty string meaning that none was found. Order
 * counts inside the series, chain and panel checks: counts are compared with their capacities
 * before the loops that index arrays by them. stateFault joins the checks of the state,
 * windowFault looks at the framebuffer and repaint region, and laidOutRectangles walks the layout
 * counts that the panel checks bound.
 */
#include "session_invariants.h"

#include <algorithm>

#include "detect/chains_header.h"
#include "model/series_header.h"
#include "state/params_header.h"
#include "stats/rest_error_header.h"

namespace {

std::string str(long v) {
    return std::to_string(v);
}

// "name value above limit" when value > limit.
std::string over(const char* name, long value, long limit) {
    // Equality passes, and so does a negative value, so a field that could drop below zero needs a
    // test of its own. A value of 6 against a limit of 5 gives "pulses 6 above 5"; 5 against 5
    // gives an empty string.
    return value > limit ? std::string(name) + " " + str(value) + " above " + str(limit) : std::string();
}

// A pulse of etalon length n placed at `position` keeping samples begin..end lies inside
// a series of `length` samples. Found pulses may carry etalon 0: found, not identified.
std::string pulseFault(const char* what, int i, int etalon, int position, int begin, int end, int n, long length,
                       bool found) {
    const std::string where = std::string(what) + " " + str(i) + ": ";
    // The lower bound depends on the caller: a pulse of the made series must name an etalon from 1
    // up, a found one may carry 0.
    if (etalon < (found ? 0 : 1) || etalon > kEtalonSetSize) return where + "etalon " + str(etalon);
    // Both ends are inclusive sample indexes within the etalon, so with n = 40 the last valid end
    // is 39, and begin equal to end keeps a single sample.
    if (begin < 0 || end < begin || end >= n) return where + "kept samples " + str(begin) + ".." + str(end);
    // The position itself may be negative as long as the kept part lies inside: position -5 with
    // samples 5..39 covers 0..34 and fits a series of 35. The cast comes before the addition so
    // that the sum is formed as a long.
    if (long(position) + begin < 0 || long(position) + end >= length)
        return where + "samples " + str(long(position) + begin) + ".." + str(long(position) + end) +
               " outside a series of " + str(length);
    return {};
}

// The first found pulse stands for the whole array. Both marks must match before it counts as
// unwritten, since a processed pulse may carry etalon 0 too; position -1 with etalon 3 is taken as
// processed. Testing the count first keeps element 0 from being read when there are no found
// pulses.
bool seriesProcessed(const SeriesHeader& s) {
    return s.wFoundPulses > 0 && !(s.lpFoundPositions[0] == -1 && s.lpFoundEtalons[0] == 0);
}

std::string seriesFault(const AppState& state) {
    const SeriesHeader* s = state.lpSeriesHeader;
    if (!s) return {};
    std::string f;
    // These comparisons must stay ahead of the loops below, which use the subset, alphabet and
    // pulse counts as array bounds.
    if (!(f = over("series size", s->dwSeriesSize, s->dwReservedSize)).empty()) return f;
    if (!(f = over("pulses", s->wImpulseQuantity, s->wReservedQuantity)).empty()) return f;
    if (!(f = over("found pulses", s->wFoundPulses, s->wReservedQuantity)).empty()) return f;
    if (!(f = over("subset size", s->wSubsetSize, s->wReservedQuantity)).empty()) return f;
    if (!(f = over("pulse list", s->wPulsesListSize, s->wReservedEtalons)).empty()) return f;
    if (!(f = over("subsets", s->wSubsets, s->wReservedSubsets)).empty()) return f;
    if (!(f = over("alphabets", s->wAlphabets, s->wReservedAlphabets)).empty()) return f;
    // The limit here is the number of alphabets in use, not the reserved one, and a number equal
    // to that count is accepted.
    if (!(f = over("current alphabet", s->wAlphabetNumber, s->wAlphabets)).empty()) return f;
    if (s->wTupleGroups < 0 || s->wTupleGroups > s->wReservedQuantity) return "tuple groups " + str(s->wTupleGroups);
    for (int i = 0; i < s->wSubsets; ++i)
        if (s->selectedSubsetSize[i] < 0 || s->selectedSubsetSize[i] > s->wReservedSubsetLength)
            return "subset " + str(i) + " of " + str(s->selectedSubsetSize[i]) + " entries";
    for (int i = 0; i < s->wAlphabets; ++i)
        if (s->selectedAlphabetSize[i] < 0 || s->selectedAlphabetSize[i] > s->wReservedAlphabetLength)
            return "alphabet " + str(i) + " of " + str(s->selectedAlphabetSize[i]) + " entries";
    // The per-pulse arrays are examined only once a series has been made; the counts above are
    // checked in either case.
    if (!state.seriesMade) return {};
    const int n = s->wImpulseSize;
    for (int i = 0; i < s->wImpulseQuantity; ++i)
        if (!(f = pulseFault("pulse", i, s->lpEtalonNumbers[i], s->lpPositions[i], s->lpBegins[i], s->lpEnds[i], n,
                             long(s->dwSeriesSize), false))
                 .empty())
            return f;
    // Making a series marks its found pulses unwritten (position -1, etalon 0) and keeps
    // their count until processing writes them.
    for (int i = 0; i < s->wFoundPulses && seriesProcessed(*s); ++i)
        if (!(f = pulseFault("found pulse", i, s->lpFoundEtalons[i], s->lpFoundPositions[i], s->lpFoundBegins[i],
                             s->lpFoundEnds[i], n, long(s->dwSeriesSize), true))
                 .empty())
            return f;
    return {};
}

std::string chainsFault(const AppState& state) {
    const ChainsHeader* c = state.lpChainsHeader;
    if (!c) return {};
    std::string f;
    // Bounds the loop below, which reads pulsesNumber, beginsList and endsList for each chain.
    if (!(f = over("chains", c->wPretenders, c->wMaxSize)).empty()) return f;
    const SeriesHeader* s = state.lpSeriesHeader;
    for (int i = 0; i < c->wPretenders; ++i) {
        const int count = c->pulsesNumber[i];
        // The pulse count is checked even without a series header; the inner loop relies on it to
        // stay within the chain's lists.
        if (count < 0 || count > c->wMaxPulses) return "chain " + str(i) + " of " + str(count) + " pulses";
        // Where each pulse lies is checked for the series' own found pulses: the chains
        // belong to the last processing from the menu, while a simulation since then may
        // have left a series of another length.
        if (!s) continue;
        for (int j = 0; j < count; ++j)
            if (c->beginsList[i][j] < 0 || c->endsList[i][j] < c->beginsList[i][j] ||
                c->endsList[i][j] >= s->wImpulseSize)
                return "chain " + str(i) + ", pulse " + str(j) + ": kept samples outside the etalon";
    }
    return {};
}

std::string listsFault(const AppState& state) {
    std::string f;
    if (!(f = over("required etalons", state.wRequiredNumber, state.wRequiredCapacity)).empty()) return f;
    // A list that could not be made holds nothing.
    if (!state.lpRequiredList && state.wRequiredNumber > 0)
        return str(state.wRequiredNumber) + " required etalons without a list";
    // Past this test a null choice list implies a count of zero or less, so the loop over its
    // entries further down never dereferences it.
    if (!state.lpChoiceList && state.wChoiceNumber > 0) return str(state.wChoiceNumber) + " choices without a list";
    if (!state.lpEtalonSequence && state.wEtalonSequenceSize > 0) return "an etalon sequence size without a sequence";
    // The same etalons; the list may repeat one or keep the order the user typed. A list
    // that could not be made leaves the flags as they were.
    std::vector<uint16_t> flagged;
    // Etalon numbers start at 1 and their flags at index 0. Walking k upwards leaves the collected
    // numbers sorted and free of repeats, which the comparison with the list depends on.
    for (int k = 1; k <= state.wEtalonsNumber; ++k)
        if (state.EtalonFlags[k - 1] & kEtalonRequired) flagged.push_back(uint16_t(k));
    std::vector<uint16_t> listed;
    if (state.lpRequiredList) listed.assign(state.lpRequiredList, state.lpRequiredList + state.wRequiredNumber);
    // Sorting and dropping repeats puts the list into the same form as the flags: a list of 5 3 5
    // becomes 3 5 and matches flags set on etalons 3 and 5.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    if (state.lpRequiredList && listed != flagged) return "the required list differs from the required flags";
    // The choice list is a pointer into a list held elsewhere, so its address decides which
    // capacity limits the count: that of the required list here, that of an alphabet otherwise.
    if (state.lpChoiceList == state.lpRequiredList) {
        if (!(f = over("choice list", state.wChoiceNumber, state.wRequiredCapacity)).empty()) return f;
    } else {
        const SeriesHeader* s = state.lpSeriesHeader;
        bool inAlphabet = false;
        // Searches all reserved alphabets, not only those in use. Without a series header the loop
        // does not run and the return below is taken, so s is not null when its alphabet length is
        // read.
        for (int i = 0; s && i < s->wReservedAlphabets; ++i)
            if (state.lpChoiceList == s->selectedAlphabetList[i]) inAlphabet = true;
        if (!inAlphabet) return "the choice list points into no list";
        if (!(f = over("choice list", state.wChoiceNumber, s->wReservedAlphabetLength)).empty()) return f;
    }
    for (int k = 0; k < state.wChoiceNumber; ++k)
        if (state.lpChoiceList[k] < 1 || state.lpChoiceList[k] > state.wEtalonsNumber)
            return "choice list entry " + str(state.lpChoiceList[k]);
    for (int k = 0; k < state.wEtalonSequenceSize; ++k)
        if (state.lpEtalonSequence[k] < 1 || state.lpEtalonSequence[k] > state.wEtalonsNumber)
            return "etalon sequence entry " + str(k) + " is " + str(state.lpEtalonSequence[k]);
    return {};
}

std::string codesFault(const AppState& s) {
    const auto in = [](long v, std::initializer_list<long> set) {
        return std::find(set.begin(), set.end(), v) != set.end();
    };
    // The sets hold separate codes rather than ranges: 36 and 40 are valid series types, while 33
    // or 48 are not. A new menu code has to be added to the matching set here.
    if (!in(s.wSeriesType, {1, 2, 4, 8, 16, 32, 36, 40})) return "series type " + str(s.wSeriesType);
    if (!in(s.wTaskType, {1, 2, 4, 48, 64})) return "task type " + str(s.wTaskType);
    // A series-type command leaves the case to the next command that derives it.
    if (!in(s.wTaskCase, {1, 2, 4, 36, 40, 48, 64})) return "task case " + str(s.wTaskCase);
    if (!in(s.dwViewMode, {5, 6, 9, 10, 11})) return "view " + str(s.dwViewMode);
    if (!in(s.wResultView, {1, 2})) return "result view " + str(s.wResultView);
    // Also demands at least one etalon: with wEtalonsNumber at 0 no number can pass.
    if (s.dwEtalonNumber < 1 || s.dwEtalonNumber > s.wEtalonsNumber) return "etalon number " + str(s.dwEtalonNumber);
    for (int32_t choice : {s.dwSeriesLengthChoice, s.dwNoiseLevelChoice, s.dwLostDataLevelChoice})
        if (choice < 1 || choice > kValuePanelChoices) return "value panel choice " + str(choice);
    if (s.dwSeriesLength < 1 || s.dwSeriesLength > 32767) return "series length " + str(s.dwSeriesLength);
    return {};
}

std::string panelFault(const char* name, const SelectionPanel& panel) {
    const std::string p = std::string(name) + " ";
    std::string f;
    // The temporary string made for the name lives until the call ends, long enough because over
    // copies it into its result.
    if (!(f = over((p + "entries").c_str(), panel.length, panel.capacity)).empty()) return f;
    if (!(f = over((p + "rows").c_str(), panel.rows, panel.rowCapacity)).empty()) return f;
    // Negative counts slip through the comparisons above, so they are caught here, before the loop
    // over the rows.
    if (panel.length < 0 || panel.rows < 0) return p + "negative count";
    for (int32_t r = 0; r < panel.rows; ++r)
        if (panel.rowLengths[r] < 0 || panel.rowLengths[r] > panel.capacity)
            return p + "row " + str(r) + " of " + str(panel.rowLengths[r]);
    if (!(f = over((p + "buttons laid out").c_str(), panel.laidOut.buttons, 7)).empty()) return f;
    if (!(f = over((p + "palette laid out").c_str(), panel.laidOut.paletteCells, kPanelPaletteCells)).empty()) return f;
    if (!(f = over((p + "strip laid out").c_str(), panel.laidOut.stripSlots, panel.capacity)).empty()) return f;
    // Laid-out rows are held against the storage, not against the current row count, because the
    // layout may still describe more rows than the panel now has; laidOutRectangles takes the
    // smaller of the two.
    if (!(f = over((p + "rows laid out").c_str(), panel.laidOut.listRows, panel.rowCapacity)).empty()) return f;
    return {};
}

std::string panelsFault(const AppState& s) {
    const SelectionPanel& sp = s.subsetPanel;
    std::string f = panelFault("subset panel", sp);
    if (!f.empty()) return f;
    const SelectionPanel& ap = s.alphabetPanel;
    f = panelFault("alphabet panel", ap);
    if (!f.empty()) return f;
    for (int32_t k = 0; k < ap.length; ++k) {
        const int32_t e = ap.entries[k];
        // Must precede the flag test, which uses e - 1 as an index.
        if (e < 1 || e > s.wEtalonsNumber) return "alphabet entry " + str(e);
        if (!(s.EtalonFlags[e - 1] & kEtalonInAlphabet)) return "etalon " + str(e) + " assembled without its mark";
    }
    if (s.layout.subsetLegendsLaidOut > sp.rowCapacity) return "subset legends laid out beyond the rows";
    if (s.layout.alphabetLegendsLaidOut > ap.rowCapacity) return "alphabet legends laid out beyond the rows";
    // The parameter and error table headers are optional; a null one is passed over without a
    // fault.
    if (const ParamsHeader* p = s.lpParamsHeader)
        if (!(f = over("parameter panel areas", p->wAreas, p->wReservedAreas)).empty()) return f;
    if (const RestErrorHeader* t = s.lpRestErrorHeader) {
        if (!(f = over("error table columns", t->wVariousPulses, t->wReservedPulses)).empty()) return f;
        if (!(f = over("error table rows", t->wNoiseLevels, t->wReservedLevels)).empty()) return f;
    }
    return {};
}

// Shared edges count as inside, so a region covering the whole client area passes.
bool inside(const Rect& r, const Rect& client) {
    return r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom;
}

}  // namespace

// The braces build all five results before the first is looked at, so every check runs even when
// an earlier one has found a fault, and none may count on another having passed. The order only
// decides which fault is reported.
std::string stateFault(const AppState& state) {
    for (std::string f :
         {codesFault(state), listsFault(state), seriesFault(state), chainsFault(state), panelsFault(state)})
        if (!f.empty()) return f;
    return {};
}

std::string windowFault(const Host& host, const RepaintRegion& waiting) {
    const Rect client = host.clientRect();
    const PixelBuffer& frame = host.framebuffer();
    // Must match exactly in both directions; a framebuffer larger than the client area is a fault
    // as well.
    if (frame.width != client.width() || frame.height != client.height())
        return "framebuffer " + str(frame.width) + "x" + str(frame.height) + " for a client of " + str(client.width()) +
               "x" + str(client.height());
    for (const Rect& r : waiting.rects)
        if (!inside(r, client)) return "repaint region outside the client area";
    return {};
}

// A session event picks its target by number modulo the size of this list, so with 9 rectangles
// target 20 means index 2. Inserting, removing or reordering entries makes the same event hit
// another rectangle. The list is empty until the window has been laid out, and a caller must
// handle that before taking the modulo.
std::vector<InclusiveRect> laidOutRectangles(const AppState& s) {
    std::vector<InclusiveRect> rects;
    const WindowLayout& l = s.layout;
    if (!l.laidOut) return rects;
    for (const InclusiveRect& r : {l.exitButtonRect, l.nextButtonRect, l.restartButtonRect, l.upperButtonsRect,
                                   l.workAreaRect, l.seriesLengthPanelRect, l.noiseLevelPanelRect})
        rects.push_back(r);
    // Optional parts are added only when the last layout placed them, so the indexes of everything
    // after them shift with the state.
    if (l.selectionButtonLaidOut) {
        rects.push_back(l.selectAllButtonRect);
        rects.push_back(l.unselectAllButtonRect);
    }
    if (l.lostDataPanelLaidOut) {
        rects.push_back(l.lostDataPanelRect);
        rects.insert(rects.end(), l.lostDataItemRect, l.lostDataItemRect + kValuePanelChoices);
    }
    rects.insert(rects.end(), l.etalonCellRect, l.etalonCellRect + kLayoutEtalonCells);
    rects.insert(rects.end(), l.seriesLengthItemRect, l.seriesLengthItemRect + kValuePanelChoices);
    rects.insert(rects.end(), l.noiseLevelItemRect, l.noiseLevelItemRect + kValuePanelChoices);
    rects.push_back(s.panelBoxRect);

    const auto addPanel = [&](const SelectionPanel& panel, int32_t legendsLaidOut) {
        // A panel without capacity has no entries to offer, so its arrays are left untouched.
        if (panel.capacity <= 0) return;
        rects.insert(rects.end(), panel.paletteRects, panel.paletteRects + panel.laidOut.paletteCells);
        rects.insert(rects.end(), panel.slotRects, panel.slotRects + panel.laidOut.stripSlots);
        // Rows can disappear after a repaint: with 6 laid out and 4 left, only 4 are taken. Each
        // row contributes one rectangle more than the panel's capacity.
        for (int32_t r = 0; r < std::min(panel.laidOut.listRows, panel.rows); ++r)
            rects.insert(rects.end(), panel.rowRects[r], panel.rowRects[r] + panel.capacity + 1);
        rects.insert(rects.end(), panel.buttonRects, panel.buttonRects + panel.laidOut.buttons);
        rects.insert(rects.end(), panel.legendRects, panel.legendRects + legendsLaidOut);
    };
    addPanel(s.subsetPanel, l.subsetLegendsLaidOut);
    addPanel(s.alphabetPanel, l.alphabetLegendsLaidOut);
    if (const ParamsHeader* p = s.lpParamsHeader) {
        for (const InclusiveRect& r :
             {p->diagramRect, p->aPlusHandle, p->bMinusHandle, p->plotRect, p->paramsCancelRect, p->paramsOkRect})
            rects.push_back(r);
        // The areas array may be absent although the header exists; the count is used only when
        // the array is there.
        if (p->pulsesSelectedAreas)
            rects.insert(rects.end(), p->pulsesSelectedAreas, p->pulsesSelectedAreas + p->wAreas);
    }
    return rects;
}
