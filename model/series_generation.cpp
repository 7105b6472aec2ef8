/*
 * Builds a synthetic series in a prepared header: checks the arguments, chooses where each pulse
 * starts and which part of its etalon is kept, and writes those samples. getUnfixedSeries draws
 * the number of pulses and passes it to getCutOffSeries, which obtains the header and calls
 * makeExtSeries. The choices come from separate states in SignalSeeds, so the order and number of
 * draws decide what given seeds yield. Noise is a later step, computed from the pure samples.
 */
#include "model/series_generation.h"

#include <algorithm>
#include <cstdio>

#include "model/signal_seeds.h"
#include "model/subset_placement.h"
#include "platform/allocation.h"
#include "platform/messages.h"

namespace {
constexpr const char* kMakeCaption = " makeExtSeries ";

int16_t cut16(int64_t value) {
    return static_cast<int16_t>(value);
}

void showIncompatible(Messages& messages, uint32_t seriesSize, uint16_t impulseSize, PulseBounds bounds,
                      uint16_t quantity, const SeriesHeader& header) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "Несовместимые входные параметры!\n\n"
                  "dwSeriesSize: %d [%d]\n"
                  "wImpulseSize: %d [%d]\n"
                  "wMinPulses: %d [%d]\n"
                  "wMaxPulses: %d [%d]\n"
                  "wImpulseQuantity: %d\n\n",
                  static_cast<int>(seriesSize), static_cast<int>(header.dwSeriesSize), impulseSize, header.wImpulseSize,
                  bounds.wMin, header.wMinPulses, bounds.wMax, header.wMaxPulses, quantity);
    messages.messageBox(text, kMakeCaption, MessageIcon::Warning);
}

// The arguments must fit what getExtSeriesHeader prepared: otherwise the pulses would be
// written beyond the header's blocks or read from etalons that are not there.
bool headerFits(Messages& messages, uint16_t etalonsNumber, const PulseHeader* etalons, uint32_t seriesSize,
                PulseBounds bounds, const uint16_t* sequence, const SeriesHeader& header) {
    if (etalonsNumber >= 1 && etalons && sequence && seriesSize <= header.dwReservedSize &&
        bounds.wMax <= header.wReservedQuantity && etalonsNumber <= header.wReservedEtalons)
        return true;
    messages.messageBox("Ряд не подготовлен для этих параметров!", kMakeCaption, MessageIcon::Warning);
    return false;
}

struct PulsePlan {
    int64_t seriesSize;
    int64_t quantity;
    int64_t n;
    int64_t tmin;
    int64_t tmax;
};

// Start of pulse p: a draw inside its admissible window, narrowed to [nearLo, nearHi],
// the starts that keep tmin..tmax from the neighbour placed before it.
int16_t placeStart(const PulsePlan& plan, int64_t p, int64_t nearLo, int64_t nearHi, RandomState& positionSeed,
                   SeriesHeader& header) {
    const PulseWindow window = pulseStartWindow(plan.seriesSize, plan.quantity, plan.n, plan.tmin, plan.tmax, p);
    header.lpMinPositions[p] = cut16(window.lo);
    header.lpMaxPositions[p] = cut16(window.hi);
    // With length 100, 3 pulses, n 10 and distances 20..30, pulse 1 has the window 40..50; a left
    // neighbour at 13 permits 33..43, which leaves 40..43.
    const int64_t from = std::max(nearLo, window.lo);
    const int64_t to = std::min(nearHi, window.hi);
    // The shifted draw is 0..8191. The range is not empty while quantity lies within pulseCounts,
    // n <= tmax and tmin <= tmax, so the divisor is at least 1.
    return cut16(from + (getRandom15(positionSeed) >> 2) % (to - from + 1));
}

// Copies the kept part of pulse p into the pure samples: a random run of the etalon whose
// energy is above savedEnergy percent of the whole, unless it is the whole etalon.
// energy: n + 1 entries, 64-bit because squares of full-scale samples overflow 32 bits.
void placeKeptPart(const PulseHeader& etalon, int32_t n, int16_t savedEnergy, int64_t* energy, int32_t p,
                   SignalSeeds& seeds, SeriesHeader& header) {
    // An etalon without a buffer, or shorter than n, reads as zeros past its end, so the loops
    // below stay inside lpData.
    auto sample = [&etalon](int32_t i) -> int32_t { return etalon.lpData && i < etalon.wSize ? etalon.lpData[i] : 0; };
    energy[0] = 0;
    // Prefix sums: samples a..b hold energy[b + 1] - energy[a], which lets both searches below
    // test a run by one subtraction.
    for (int32_t j = 0; j < n; ++j) energy[j + 1] = energy[j] + static_cast<int64_t>(sample(j)) * sample(j);
    const int64_t total = energy[n];
    const int64_t threshold = savedEnergy * total / 100;
    // k is the last begin whose remaining energy still exceeds the threshold. Samples 1, 2, 2, 1
    // at 50 percent give energy 0, 1, 5, 9, 10 and threshold 5: after sample 1 the rest is 5, so k
    // = 1 and begin is 0 or 1.
    int32_t k = n - 1;
    for (int32_t i = 0; i < n; ++i) {
        if (total - energy[i + 1] <= threshold) {
            k = i;
            break;
        }
    }
    const int32_t begin = getRandom15(seeds.wBeginSeed) % (k + 1);
    // Finds the shortest run for this begin: j moves left while the run without sample j is still
    // above the threshold. In the example begin 1 gives 8 > 5 at j = 3, then 4 at j = 2, so
    // samples 1..2 are the least kept. At 100 percent nothing exceeds the threshold and the whole
    // etalon stays.
    int32_t j = n - 1;
    while (j > begin && energy[j] - energy[begin] > threshold) --j;
    const int32_t end = j + getRandom15(seeds.wEndSeed) % (n - j);
    const int32_t start = header.lpPositions[p];
    // Samples are assigned, not added, so where starts closer than n make runs overlap, the pulse
    // placed later decides.
    for (int32_t i = begin; i <= end; ++i) header.lpPureData[start + i] = static_cast<int16_t>(sample(i));
    header.lpBegins[p] = static_cast<int16_t>(begin);
    header.lpEnds[p] = static_cast<int16_t>(end);
}
}  // namespace

bool makeExtSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                   uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t quantity, uint16_t* sequence,
                   int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds) {
    if (!header || !checkSeriesGeometry(messages, impulseSize, tmin, tmax, seriesSize, kMakeCaption)) return false;
    const PulseBounds bounds = computePulseBounds(seriesSize, impulseSize, tmin, tmax).withLeastOne();
    if (quantity < bounds.wMin || quantity > bounds.wMax) {
        showIncompatible(messages, seriesSize, impulseSize, bounds, quantity, *header);
        return false;
    }
    if (!headerFits(messages, etalonsNumber, etalons, seriesSize, bounds, sequence, *header)) return false;

    const int32_t n = impulseSize;
    const int32_t count = quantity;
    // The argument checks all come before this line: until here header, sequence and seeds are
    // unchanged.
    header->dwSeriesSize = seriesSize;
    header->wMaxPulses = bounds.wMax;
    header->wMinPulses = bounds.wMin;
    header->wNoiseLevel = 0;
    header->wAmplitude = amplitude;
    header->wCutBegin = 0;
    header->wCutEnd = static_cast<int16_t>(n - 1);

    placeSubset(*header, quantity, sequence, seeds);
    for (int32_t p = 0; p < count; ++p) {
        // Numbers outside 1..etalonsNumber, including those above 32767 that turn negative here,
        // become 1 in the caller's sequence itself; the later indexing with sequence[p] - 1 relies
        // on it.
        const int32_t v = static_cast<int16_t>(sequence[p]);
        if (v < 1 || v > etalonsNumber) sequence[p] = 1;
        header->lpEtalonNumbers[p] = static_cast<int16_t>(sequence[p]);
        header->lpFoundEtalons[p] = 0;
        header->lpFoundBegins[p] = 0;
        header->lpFoundEnds[p] = 0;
        header->lpBegins[p] = 0;
        header->lpEnds[p] = static_cast<int16_t>(n - 1);
    }
    header->wPulsesListSize = etalonsNumber;
    for (uint16_t i = 0; i < etalonsNumber; ++i) header->lpPulsesList[i] = &etalons[i];
    std::fill_n(header->lpPureData, seriesSize, int16_t{0});

    // One block serves every pulse. Failure here returns with the header already partly rewritten,
    // so false does not mean it kept its former contents.
    int64_t* energy = allocateArray<int64_t>(static_cast<std::size_t>(n) + 1);
    if (!energy) {
        messages.messageBox("Нет памяти для PartialEnergy!", nullptr, MessageIcon::None);
        return false;
    }
    const PulsePlan plan{seriesSize, count, n, tmin, tmax};
    auto place = [&](int32_t p, int64_t nearLo, int64_t nearHi) {
        // The position must be stored before placeKeptPart runs, which reads it as the write
        // offset.
        header->lpPositions[p] = placeStart(plan, p, nearLo, nearHi, seeds.wPositionSeed, *header);
        header->lpFoundPositions[p] = -1;
        placeKeptPart(etalons[sequence[p] - 1], n, savedEnergy, energy, p, seeds, *header);
    };
    // The starting pulse, then the later ones each after its left neighbour, then the
    // earlier ones each before its right neighbour.
    const int32_t startPulse = (getRandom15(seeds.wPositionSeed) >> 2) % count;
    // The extreme limits stand for no neighbour, leaving the window alone to bound this start.
    place(startPulse, INT64_MIN, INT64_MAX);
    for (int32_t p = startPulse + 1; p < count; ++p) {
        const int64_t left = header->lpPositions[p - 1];
        place(p, left + tmin, left + tmax);
    }
    for (int32_t p = startPulse - 1; p >= 0; --p) {
        const int64_t right = header->lpPositions[p + 1];
        place(p, right - tmax, right - tmin);
    }

    header->wTmin = tmin;
    header->wTmax = tmax;
    header->wImpulseSize = impulseSize;
    header->wImpulseQuantity = quantity;
    std::copy_n(header->lpPureData, seriesSize, header->lpNoisyData);
    header->lpFirstPulse = header->lpPulsesList[sequence[0] - 1];
    releaseBlock(energy);
    return true;
}

SeriesHeader* getCutOffSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                              uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t quantity, uint16_t* sequence,
                              int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds,
                              bool* made) {
    if (made) *made = false;
    // A refused geometry returns the given header untouched, so a caller that assigns the result
    // keeps its block; made stays false.
    if (!checkSeriesGeometry(messages, impulseSize, tmin, tmax, seriesSize, " getCutOffSeries ")) return header;
    header = getExtSeriesHeader(messages, etalonsNumber, impulseSize, tmin, tmax, seriesSize, header);
    if (!header) {
        messages.messageBox("Не могу выделить память для lpSeriesHeader!", " getCutOffSeries ", MessageIcon::Warning);
        return nullptr;
    }
    const bool done = makeExtSeries(messages, etalonsNumber, etalons, impulseSize, tmin, tmax, seriesSize, quantity,
                                    sequence, amplitude, savedEnergy, header, seeds);
    if (made) *made = done;
    return header;
}

SeriesHeader* getUnfixedSeries(Messages& messages, uint16_t etalonsNumber, PulseHeader* etalons, uint16_t impulseSize,
                               uint16_t tmin, uint16_t tmax, uint32_t seriesSize, uint16_t, uint16_t* sequence,
                               int16_t amplitude, int16_t savedEnergy, SeriesHeader* header, SignalSeeds& seeds,
                               bool* made) {
    if (made) *made = false;
    if (!checkSeriesGeometry(messages, impulseSize, tmin, tmax, seriesSize, " getUnfixedSeries ")) return header;
    const PulseBounds bounds = computePulseBounds(seriesSize, impulseSize, tmin, tmax).withLeastOne();
    if (bounds.wMax < bounds.wMin) {
        // No count fits this length. Null tells the caller there is no series; the header
        // goes with it, since the caller replaces its pointer by the result.
        freeSeriesHeader(messages, header);
        return nullptr;
    }
    const int32_t span = bounds.wMax - bounds.wMin + 1;
    // Bounds 3..5 give span 3; a draw of 100 is shifted to 25, 25 % 3 = 1, hence 4 pulses.
    const auto quantity = static_cast<uint16_t>(bounds.wMin + (getRandom15(seeds.wCountSeed) >> 2) % span);
    return getCutOffSeries(messages, etalonsNumber, etalons, impulseSize, tmin, tmax, seriesSize, quantity, sequence,
                           amplitude, savedEnergy, header, seeds, made);
}

void addNoiseToSeries(Messages&, int16_t level, SeriesHeader* header, RandomState& state) {
    if (!header) return;
    // Starting from the pure samples makes a repeated call replace earlier noise instead of adding
    // to it; the state advances twelve draws per sample, even at level 0.
    for (uint32_t i = 0; i < header->dwSeriesSize; ++i)
        header->lpNoisyData[i] = static_cast<int16_t>(header->lpPureData[i] + getNoiseSample(state, 0, level));
    header->wNoiseLevel = level;
}
