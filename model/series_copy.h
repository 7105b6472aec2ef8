#pragma once
// A series handed to another header: what a processing run reads and writes and what a
// series view shows, so that a series can be processed away from the header it was made
// in and its processed state handed back.
struct SeriesHeader;

// Copies the samples, the per-pulse arrays (as many entries as both headers hold), the
// scalar fields and the etalon pointers; the selected subset and alphabet blocks and the
// capacities stay the target's own. The target holds at least dwSeriesSize samples.
void copySeriesContent(const SeriesHeader& from, SeriesHeader& to);

// The same without the samples: everything a series carries besides them, so that a
// header reused for many series can start each one from the same state.
void copySeriesFields(const SeriesHeader& from, SeriesHeader& to);
