/*
 * Turns a series and the chains of its last run into the caption lines, the etalon grid and the
 * result table around the graphs. PulseList gives pulses from different sources one shape, so the
 * same builders can print them; the builders return strings, which the draw functions place.
 * drawCaptionBlock comes before drawResultTables, because it returns the letters flag that the
 * table takes. Both carry a local y down the page line by line, so a line added or left out moves
 * those below it.
 */
#include "draw/series_texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "detect/chains_header.h"
#include "draw/drawing_helpers.h"
#include "model/series_header.h"
#include "model/task_codes.h"

namespace {

constexpr int kListedPulses = 19;  // a list stops with an ellipsis after this many entries
constexpr int kListedChains = 6;

// Appends at most 255 characters per call, as vsnprintf cuts the piece to the buffer. Text of open
// length, such as the names in runCaption, is therefore joined as strings instead. The arguments
// must match the format, as with printf.
void appendf(std::string& text, const char* format, ...) {
    char piece[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(piece, sizeof piece, format, arguments);
    va_end(arguments);
    text += piece;
}

// 1 gives a and 26 gives z; the number is not checked, so only that range yields letters.
char etalonLetter(int32_t etalon) {
    return static_cast<char>(etalon + 96);
}
// A dash where no alphabet is known (none stored, none recognised).
char alphabetLetter(int32_t alphabet) {
    return alphabet > 0 ? static_cast<char>(alphabet + 64) : '-';
}

}  // namespace

// The list only borrows the series' arrays, so it must not outlive them or be kept while they are
// replaced. The same holds for the two functions below.
PulseList truePulses(const SeriesHeader& s) {
    return {s.wImpulseQuantity, s.lpEtalonNumbers, s.lpPositions, s.lpBegins, s.lpEnds};
}

PulseList foundPulses(const SeriesHeader& s) {
    return {s.wFoundPulses, s.lpFoundEtalons, s.lpFoundPositions, s.lpFoundBegins, s.lpFoundEnds};
}

// A chain whose recorded number of pulses exceeds wMaxPulses is listed only up to wMaxPulses. The
// row is not checked: it must be below the number of chains held.
PulseList chainPulses(const ChainsHeader& c, int row) {
    int32_t count = c.pulsesNumber[row];
    if (count > c.wMaxPulses) count = c.wMaxPulses;
    return {count, c.pulsesList[row], c.positionsList[row], c.beginsList[row], c.endsList[row]};
}

std::string captionPulsesLine(const PulseList& pulses, bool letters, bool cutOff) {
    std::string text = " pulses:";
    for (int p = 0; p < pulses.count; ++p) {
        // Tested before printing, so exactly 19 pulses appear without an ellipsis and a 20th is
        // replaced by it. The etalons are read only with letters and the begins and ends only with
        // cutOff, so a caller that leaves a flag off need not supply those arrays.
        if (p == kListedPulses) {
            text += "...";
            break;
        }
        appendf(text, " %d", pulses.positions[p]);
        if (letters) text += etalonLetter(pulses.etalons[p]);
        if (cutOff) appendf(text, "[%d..%d] ", pulses.begins[p], pulses.ends[p]);
    }
    return text;
}

std::string requiredGridCaption(const Surface& surface, int32_t count, bool alphabetTask, const SeriesViewLayout& v) {
    std::string text;
    appendf(text, alphabetTask ? " United alphabet, %d items " : " Alphabet, %d items ", count);
    // Drops the plural s: the text ends in "items ", and its last two characters, s and space,
    // become a single space.
    if (count == 1) text.replace(text.size() - 2, 2, " ");
    // The caption starts 7 pixels into the frame and may reach past it to the work area's
    // edge (as it does on the largest screens), never over the panels beyond it.
    const int32_t room = v.gridWidth + v.lm - 8;
    // The full caption needs both a grid at least 100 wide and a text that fits the room as
    // measured in the surface's font; otherwise the short form is used, without measuring it.
    if (v.gridWidth >= 100 && surface.textExtent(text).cx <= room) return text;
    text.clear();
    appendf(text, " Alph: %d ", count);
    return text;
}

std::string detectedLine(const SeriesHeader& series, uint16_t runTask, bool letters, bool cutOff) {
    std::string text;
    appendf(text, "Detected %d", series.wFoundPulses);
    // The true number appears in brackets only where it differs, and the noun follows the number
    // found: 1 found of 3 reads "Detected 1 (3) pulse".
    if (series.wFoundPulses != series.wImpulseQuantity) appendf(text, " (%d)", series.wImpulseQuantity);
    text += series.wFoundPulses == 1 ? " pulse" : " pulses";
    if (runTask == kTaskAlphabet && series.wFoundAlphabet > 0)
        appendf(text, " from alphabet %c", alphabetLetter(series.wFoundAlphabet));
    text += ": ";
    if (isTupleTask(runTask)) {
        for (int k = 0; k < series.wTupleGroups; ++k) {
            // Group bounds are 1-based and inclusive; a is the first index from 0 and z the index
            // after the last. A group from 3 to 5 gives a = 2 and z = 5, so indices 2, 3 and 4 are
            // printed. z is held to wFoundPulses so that the loop stays within the pulses found.
            const int32_t a = series.lpTupleGroupFirst[k] - 1;
            const int32_t z =
                series.lpTupleGroupLast[k] < series.wFoundPulses ? series.lpTupleGroupLast[k] : series.wFoundPulses;
            // The limit is applied per tuple: one that starts at index 19 or later becomes the
            // ellipsis, while one that starts earlier is printed whole, even past the 19th pulse.
            if (a > kListedPulses - 1) {
                text += " ... ";
                break;
            }
            text += " {";
            for (int32_t i = a < 0 ? 0 : a; i < z; ++i) {
                appendf(text, "%d", series.lpFoundPositions[i]);
                if (letters) text += etalonLetter(series.lpFoundEtalons[i]);
                text += ' ';
            }
            // The last space closes the tuple; an empty one closes right after its brace.
            if (text.back() == ' ') text.pop_back();
            text += "} ";
        }
        // Tuple tasks end here, so their lines carry no kept parts even when cutOff is set.
        return text;
    }
    for (int p = 0; p < series.wFoundPulses; ++p) {
        if (p == kListedPulses) {
            text += " ... ";
            break;
        }
        appendf(text, " %d", series.lpFoundPositions[p]);
        if (letters) text += etalonLetter(series.lpFoundEtalons[p]);
        if (cutOff) appendf(text, "[%d..%d]", series.lpFoundBegins[p], series.lpFoundEnds[p]);
    }
    return text;
}

std::string chainPositionsText(const PulseList& pulses, bool letters, bool cutOff) {
    std::string text;
    for (int j = 0; j < pulses.count; ++j) {
        if (j == kListedPulses) {
            text += " ... ";
            break;
        }
        appendf(text, "  %d", pulses.positions[j]);
        if (letters) text += etalonLetter(pulses.etalons[j]);
        if (cutOff) appendf(text, " [%d..%d] ", pulses.begins[j], pulses.ends[j]);
    }
    return text;
}

// The row is padded to two characters and the distance to seven, so headings of one table have the
// same number of characters until a value outgrows its field. A letter of 0 leaves out the whole
// letter piece, not just the character.
std::string chainRowHeading(int32_t row, char letter, int32_t distance) {
    std::string text;
    appendf(text, "%2d. ", row);
    if (letter != 0) appendf(text, " %c ", letter);
    appendf(text, "  %7d", distance);
    return text;
}

std::string runCaption(const ChainsHeader& chains) {
    // Series processing has no name of its own among the runs' descriptions.
    const char* task = chains.lpTaskName ? chains.lpTaskName : "series processing";
    // Without a series type name the caption stops after the task, so no dangling "for series
    // with" is printed.
    if (!chains.lpSeriesTypeName) return std::string(" ") + task + " ";
    return std::string(" ") + task + " for series with " + chains.lpSeriesTypeName + " ";
}

bool drawCaptionBlock(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                      const ChainsHeader& chains, const SeriesHeader& series, const TextRoom& room) {
    const uint16_t runTask = chains.wTaskType;
    // This value stands only when no described run exists; otherwise the task decides, and every
    // task but detection shows letters. The first found etalon is read only when wReservedQuantity
    // is above 0.
    bool letters = series.wReservedQuantity > 0 && series.lpFoundEtalons[0] != 0;
    int32_t y = workArea.top - v.lh / 2;
    const int32_t x = v.x0;
    // Without a described run the caption line is skipped and y stays put, so the lines that
    // follow start one line higher.
    if (chains.wDescribed > 1) {
        room.textOut(surface, x, y, runCaption(chains));
        y += v.lh + 1;
        letters = runTask != kTaskDetection;
    }

    // Energies of the series, of all its noise, and of the noise under the true pulses.
    int64_t es = 0, en = 0, ep = 0;
    // Samples are widened to 64 bits before squaring and summing, as 32 bits are soon too few:
    // 100000 samples of 200 already add up to 4000000000.
    for (uint32_t i = 0; i < series.dwSeriesSize; ++i) {
        const int64_t pure = series.lpPureData[i];
        const int64_t noise = series.lpNoisyData[i] - pure;
        es += pure * pure;
        en += noise * noise;
    }
    for (int p = 0; p < series.wImpulseQuantity; ++p) {
        for (int j = 0; j < series.wImpulseSize; ++j) {
            // A pulse may begin before the series or run past its end, and those samples are
            // skipped: at position −2 the first two are left out. A sample covered by two pulses
            // is counted once for each, so ep can exceed the plain sum over covered samples.
            const int64_t i = static_cast<int64_t>(series.lpPositions[p]) + j;
            if (i < 0 || i >= series.dwSeriesSize) continue;
            const int64_t noise = series.lpNoisyData[i] - series.lpPureData[i];
            ep += noise * noise;
        }
    }
    // Both ratios divide by the energy of the whole pure series, so they can be compared: es 1000,
    // en 250 and ep 40 give 0.25 and 0.04. A series with no energy gives 0 instead of a division
    // by zero.
    const double allRatio = es > 0 ? static_cast<double>(en) / static_cast<double>(es) : 0.0;
    const double pulseRatio = es > 0 ? static_cast<double>(ep) / static_cast<double>(es) : 0.0;
    std::string text;
    appendf(text, " series length %d, ", series.dwSeriesSize);
    appendf(text, "Tmin=%d, Tmax=%d, ", series.wTmin, series.wTmax);
    appendf(text, " amplitude %d, noise level %d, all N/S %.3g,  N/S %.3g", S, series.wNoiseLevel, allRatio,
            pulseRatio);
    room.textOut(surface, x, y, text);
    y += v.lh;

    text.clear();
    appendf(text, " pulses number %d [%d-%d], length %d", series.wImpulseQuantity, series.wMinPulses, series.wMaxPulses,
            series.wImpulseSize);
    if (chains.wDescribed > 1 && isCutOffSeries(chains.wSeriesType))
        appendf(text, ", saved energy level for making/processing %d/%d", chains.wMakingEnergyLevel,
                chains.wProcessingEnergyLevel);
    room.textOut(surface, x, y, text);
    y += v.lh;

    room.textOut(surface, x, y, captionPulsesLine(truePulses(series), letters, isCutOffSeries(chains.wSeriesType)));
    return letters;
}

void drawRequiredGrid(Surface& surface, const SeriesViewLayout& v, int16_t S, int32_t requiredCount,
                      const uint16_t* requiredList, const ChainsHeader& chains, const SeriesHeader& series) {
    surface.rectangle(v.gridLeft, v.gridTop, v.gridLeft + v.gridWidth + 1, v.gridTop + v.gridHeight + 1);
    surface.textOut(v.gridLeft + 7, v.gridTop - (3 * v.lh) / 4,
                    requiredGridCaption(surface, requiredCount, chains.wTaskType == kTaskAlphabet, v));
    // The frame and its caption are already drawn, so a missing list leaves an empty grid on the
    // view.
    if (requiredList == nullptr) return;
    // The best chain is row 0. Its first etalon is read further down only if there is a chain and
    // it has a pulse, which is what the last two conditions secure.
    const bool recognition =
        chains.wTaskType == kTaskRecognition && chains.wPretenders > 0 && chains.pulsesNumber[0] > 0;
    const int32_t x = v.gridLeft + v.lm;
    const int32_t y = v.gridTop - (3 * v.lh) / 4 + 2 * v.tm;
    for (int32_t r = 0; r < v.gridRows; ++r) {
        for (int32_t c = 0; c < 2; ++c) {
            // With 8 rows, row 2 shows items 2 and 10. Items from 2 · gridRows on have no cell and
            // are not drawn.
            const int32_t i = c * v.gridRows + r;
            // Leaves only the current row: with 10 items in 8 rows, row 2 has no second cell, yet
            // rows 3 to 7 still draw their first.
            if (i >= requiredCount) break;
            const int32_t etalon = requiredList[i];
            // An etalon number without a stored etalon leaves its cell blank; the other items keep
            // their places.
            if (etalon < 1 || etalon > series.wPulsesListSize || series.lpPulsesList[etalon - 1] == nullptr) continue;
            const int32_t left = x + c * (v.tw + 2 * v.lm);
            const int32_t top = y + r * (v.th + v.tm2 + v.lh);
            const bool best = recognition && chains.pulsesList[0][0] == etalon;
            drawEtalonThumbnail(surface, *series.lpPulsesList[etalon - 1], S, best ? kThumbnailGrey : kThumbnailPlain,
                                {left, top, left + v.tw, top + v.th}, v.lh);
        }
    }
}

void drawResultTables(Surface& surface, const SeriesViewLayout& v, bool letters, int32_t restoreError,
                      int32_t trueDistance, const ChainsHeader& chains, const SeriesHeader& series,
                      const TextRoom& room) {
    const uint16_t runTask = chains.wTaskType;
    const bool cutOff = isCutOffSeries(chains.wSeriesType);
    if (runTask == kTaskRecognition) letters = false;  // recognition seeks one etalon: the letters say nothing
    const int32_t x = v.x0;
    int32_t y = v.textTop;
    room.textOut(surface, x, y, detectedLine(series, runTask, letters, cutOff));
    y += v.lh;
    std::string text;
    appendf(text, "Restore Error %d. ", restoreError);
    room.textOut(surface, x, y, text);
    y += v.lh;

    // The first column's texts: the header, one heading per chain, then row 0.
    const int32_t rows = chains.wPretenders < kListedChains ? chains.wPretenders : kListedChains;
    // All headings are built before anything is drawn, because the second column's position
    // depends on the widest of them. Index 0 is the header, r + 1 the chain r, and the last entry
    // the true configuration; the drawing below relies on that order.
    std::vector<std::string> headings;
    text = " n ";
    if (runTask == kTaskRecognition) text += "  et  ";
    if (runTask == kTaskAlphabet) text += "alph ";
    text += " measure ";
    headings.push_back(text);
    for (int r = 0; r < rows; ++r) {
        char letter = 0;
        if (runTask == kTaskRecognition) letter = etalonLetter(chains.pulsesList[r][0]);
        if (runTask == kTaskAlphabet) letter = alphabetLetter(chains.alphabetNumber[r]);
        headings.push_back(chainRowHeading(r + 1, letter, chains.distance[r]));
    }
    char letter = 0;
    if (runTask == kTaskRecognition) letter = etalonLetter(series.wImpulseQuantity > 0 ? series.lpEtalonNumbers[0] : 0);
    if (runTask == kTaskAlphabet) letter = alphabetLetter(series.wAlphabetNumber);
    headings.push_back(chainRowHeading(0, letter, trueDistance));

    // The second column starts 100 pixels in, or further where a heading needs it.
    int32_t second = x + 100;
    const int32_t space = surface.textExtent(" ").cx;
    // With x = 10 the column starts at 110; a heading 120 wide and a space of 4 move it to 134.
    for (const std::string& heading : headings) second = std::max(second, x + surface.textExtent(heading).cx + space);

    surface.textOut(x, y, headings[0]);
    text = "  positions";
    if (letters) text += " and names";
    text += " of etalons in series";
    room.textOut(surface, second, y, text);
    y += v.lh + 1;

    for (int r = 0; r < rows; ++r) {
        // The heading goes straight to the surface, since the column start already leaves room for
        // it; only the open-ended list of positions is cut to its room.
        surface.textOut(x, y, headings[size_t(r) + 1]);
        room.textOut(surface, second, y, chainPositionsText(chainPulses(chains, r), letters, cutOff));
        y += v.lh;
    }

    // Sets the true configuration apart by a quarter of a line, rounded up: a line height of 14
    // gives 17 / 4 = 4.
    y += (v.lh + 3) / 4;
    surface.textOut(x, y, headings.back());
    room.textOut(surface, second, y, chainPositionsText(truePulses(series), letters, cutOff));
}
