#pragma once
// The texts of the series view: the caption block above the graphs, the grid of required
// etalons, the result lines and the table of the best chains with the true configuration
// under it. The text builders are separate so that what a line says can be checked
// without a font. Letters: etalon e is the character e + 96, alphabet a is a + 64.
#include <cstdint>
#include <string>

#include "draw/series_view_layout.h"
#include "draw/text_layout.h"
#include "platform/surface.h"

struct ChainsHeader;
struct SeriesHeader;

// One list of pulses as the view prints them: count entries with etalon numbers,
// positions and kept parts. Index type int16_t as the series and chains keep them.
struct PulseList {
    int32_t count = 0;
    const int16_t* etalons = nullptr;
    const int16_t* positions = nullptr;
    const int16_t* begins = nullptr;
    const int16_t* ends = nullptr;
};

PulseList truePulses(const SeriesHeader& series);
PulseList foundPulses(const SeriesHeader& series);
PulseList chainPulses(const ChainsHeader& chains, int row);

bool isCutOffSeriesType(uint16_t seriesType);

// " pulses: 12a 80b ..." with at most 19 positions, then "...".
std::string captionPulsesLine(const PulseList& pulses, bool letters, bool cutOff);
// " Alphabet, 20 items ", " United alphabet, 1 item ", or " Alph: 3 " on a grid too narrow
// for those in the surface's font.
std::string requiredGridCaption(const Surface& surface, int32_t count, bool alphabetTask, const SeriesViewLayout& v);
// "Detected 7 (8) pulses: 12a 80b ..." (run task 36 and 40: the found tuples in braces);
// alphabet recognition names the alphabet found, when there is one.
std::string detectedLine(const SeriesHeader& series, uint16_t runTask, bool letters, bool cutOff);
// The second column of a chain row: "  12a  80b ..." with at most 19 pulses, then " ... ".
std::string chainPositionsText(const PulseList& pulses, bool letters, bool cutOff);
// " recognition for series with known number of whole pulses ": what the last run was.
std::string runCaption(const ChainsHeader& chains);
// The first column of a chain row: "%2d. ", the letter piece " %c " when letter is not 0,
// and "  %7d".
std::string chainRowHeading(int32_t row, char letter, int32_t distance);

// The caption block from half a line above the work area: what the last run was, the
// series and its noise, the pulse counts and the true pulses, each line cut to its room.
// Returns the letters flag the rest of the view goes on with.
bool drawCaptionBlock(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                      const ChainsHeader& chains, const SeriesHeader& series, const TextRoom& room);

// The framed grid of required etalons at the top right, two columns filled column by
// column; in recognition the etalon of the best chain on grey.
void drawRequiredGrid(Surface& surface, const SeriesViewLayout& v, int16_t S, int32_t requiredCount,
                      const uint16_t* requiredList, const ChainsHeader& chains, const SeriesHeader& series);

// The two result lines from the text top, then the chain table (at most 6 chains, then
// row 0 for the true configuration). restoreError and trueDistance are printed as given.
// The positions column starts right of the widest heading; the lines are cut to their room.
void drawResultTables(Surface& surface, const SeriesViewLayout& v, bool letters, int32_t restoreError,
                      int32_t trueDistance, const ChainsHeader& chains, const SeriesHeader& series,
                      const TextRoom& room);
