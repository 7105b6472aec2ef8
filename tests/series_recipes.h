#pragma once
// The seeded recipes the equivalence tests draw their series and etalon lists from:
// small series (so that the references stay quick) whose geometry, noise and kept energy
// vary with the seed. The same seed always gives the same recipe.
#include <random>
#include <vector>

#include "model/pulse_bounds.h"
#include "model/series_header.h"
#include "model/task_codes.h"
#include "series_maker.h"

// Etalon numbers 1..20, one to `most` of them, now and then the first one again at the
// end, so that equal etalons meet.
template <class Number>
std::vector<Number> randomEtalons(std::mt19937& draw, unsigned most) {
    std::vector<Number> list(1 + draw() % most);
    for (Number& number : list) number = static_cast<Number>(1 + draw() % 20);
    if (list.size() > 2 && draw() % 3 == 0) list.back() = list.front();
    return list;
}

// How one family of recipes varies; each value is its base plus draw() % its spread.
struct RecipeRanges {
    uint32_t seedFactor;
    uint32_t length, lengthSpread;
    uint16_t tmin, tminSpread;
    uint16_t gap, gapSpread;  // tmax = tmin + gap + draw() % gapSpread
    uint32_t tightEvery;      // every so many seeds tmax is at most tmin + 2; 0: never
    int16_t noiseStep;
    uint32_t noiseSteps;  // noise = draw() % noiseSteps * noiseStep
    bool tuple;           // the series is built on a random tuple of up to 5 etalons
};

// Pulses of 12 samples, a count drawn from the admissible ones (a tight geometry that
// admits none is widened), cut-off types keeping 40..99 % of the energy.
inline SeriesRecipe smallRecipe(uint32_t seed, uint16_t seriesType, const RecipeRanges& r) {
    std::mt19937 draw(seed * r.seedFactor + seriesType);
    SeriesRecipe recipe;
    recipe.seriesType = seriesType;
    recipe.length = r.length + draw() % r.lengthSpread;
    recipe.tmin = static_cast<uint16_t>(r.tmin + draw() % r.tminSpread);
    const bool tight = r.tightEvery != 0 && seed % r.tightEvery == 0;
    recipe.tmax = static_cast<uint16_t>(recipe.tmin + (tight ? draw() % 3 : r.gap + draw() % r.gapSpread));
    PulseBounds bounds = computePulseBounds(recipe.length, 12, recipe.tmin, recipe.tmax).withLeastOne();
    while (bounds.wMax < bounds.wMin) {
        ++recipe.tmax;
        bounds = computePulseBounds(recipe.length, 12, recipe.tmin, recipe.tmax).withLeastOne();
    }
    recipe.pulses = static_cast<uint16_t>(bounds.wMin + draw() % (bounds.wMax - bounds.wMin + 1));
    recipe.noise = static_cast<int16_t>(draw() % r.noiseSteps * r.noiseStep);
    recipe.makingEnergy = static_cast<int16_t>(isCutOffSeries(seriesType) ? 40 + draw() % 60 : 100);
    if (r.tuple) recipe.subset = randomEtalons<int32_t>(draw, 5);
    return recipe;
}

// A candidate list of up to `most` etalons drawn from its own seed.
inline std::vector<uint16_t> candidatesFor(uint32_t seed, unsigned most) {
    std::mt19937 draw(seed);
    return randomEtalons<uint16_t>(draw, most);
}

// The recorded windows narrowed or shifted now and then, so that a processing meets
// empty ranges, ranges reaching outside the series and predecessor windows that miss a
// whole range.
inline void disturbWindows(uint32_t seed, SeriesHeader& series) {
    std::mt19937 draw(seed);
    for (int j = 0; j < series.wImpulseQuantity; ++j) {
        if (draw() % 4 != 0) continue;
        series.lpMinPositions[j] = static_cast<int16_t>(series.lpMinPositions[j] + draw() % 40 - 10);
        series.lpMaxPositions[j] = static_cast<int16_t>(series.lpMaxPositions[j] - draw() % 40 + 12);
    }
}
