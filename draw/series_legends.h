#pragma once
// The legends of the series view that the mouse reads: the band of alphabets above the
// graphs in alphabet recognition, and the box of pattern tuples of tuple series. Each
// legend shows its etalons as thumbnails: on red the alphabet or subset the series was
// made from (or that is chosen for the next one), on grey the one recognised (grey wins).
#include <cstdint>
#include <optional>

#include "draw/series_view_layout.h"
#include "platform/surface.h"

struct SeriesHeader;

// How many of `count` alphabets go into the band's first row: the first half, and for an
// odd count also the middle one unless the first half is larger than the last.
int32_t alphabetsInFirstRow(const int16_t* sizes, int32_t count);

// The band with one box per alphabet of the series. Writes the box of alphabet k into
// legends[k] for k < capacity (legends may be null) and returns how many it wrote.
int32_t drawAlphabetBand(Surface& surface, const SeriesViewLayout& v, int16_t S, const SeriesHeader& series,
                         InclusiveRect* legends, int32_t capacity);

// The pattern tuple of a tuple series (one box), or, for tuple recognition, all its
// subsets, one row each, the row currentSubsetRow marked for the next series. Writes the
// rows into legends as drawAlphabetBand does and returns how many it wrote.
int32_t drawPatternTuples(Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v, int16_t S,
                          uint16_t runTask, int32_t currentSubsetRow, const SeriesHeader& series,
                          InclusiveRect* legends, int32_t capacity);

// The box drawPatternTuples draws, caption included; nothing when it draws none. The
// texts of the view keep out of it.
std::optional<Rect> patternTuplesArea(const Surface& surface, const InclusiveRect& workArea, const SeriesViewLayout& v,
                                      uint16_t runTask, const SeriesHeader& series);
