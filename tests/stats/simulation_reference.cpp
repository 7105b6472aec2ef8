/*
 * Runs a whole simulation in plain nested loops: for each pulse count, noise level and repeat it
 * makes a series, adds noise, processes it and scores the result. The scores of one combination
 * are summed and stored in the table before the next begins. One series header, one chains header
 * and the caller's seeds go through all series in turn, so the nesting of the loops belongs to the
 * result. The etalon sequence and step threshold, by contrast, start afresh with each combination.
 */
#include "simulation_reference.h"

#include <algorithm>
#include <vector>

#include "detect/chains_header.h"
#include "detect/processing_dispatch.h"
#include "model/series_generation.h"
#include "model/series_header.h"
#include "stats/error_measures.h"
#include "stats/rest_error_header.h"

SimulationStatus referenceSimulation(Messages& messages, SimulationParameters& run, RestErrorHeader* table,
                                     SeriesHeader*& series) {
    // Saved because tasks 1, 2 and 40 overwrite the subset size during the run; it is put back at
    // the end.
    const uint16_t savedSubsetSize = series->wSubsetSize;
    const uint16_t tmin = series->wTmin, tmax = series->wTmax, maxPulses = series->wMaxPulses;
    const uint32_t length = series->dwSeriesSize;
    ChainsHeader* chains = getChainsHeader(messages, 10, maxPulses, nullptr);
    addToChainsHeader(messages, run.seriesType, run.taskType, run.makingLevel, run.processingLevel, chains);
    addInitRestErrHeader(messages, run.seriesType, run.taskType, run.makingLevel, run.processingLevel, table);
    const uint16_t required = run.requiredNumber;
    // The sequence may be handed over as the candidate list with required entries, so it must be
    // that long even when there are fewer pulses. counter has maxPulses entries, which no pulse
    // count in the table may exceed.
    std::vector<uint16_t> sequence(std::max(maxPulses, required), 1), counter(maxPulses, 1);

    const bool tuplesType = run.seriesType == 36 || run.seriesType == 40;
    std::vector<int32_t> subset;
    std::vector<int32_t> sizes;
    std::vector<std::vector<int32_t>> rows;
    std::vector<const int32_t*> rowPointers;
    const uint16_t T = series->wSubsets;
    if (tuplesType) {
        // Copied before makeCurrent starts writing to lpSubset, so processing keeps getting the
        // original selection.
        subset.assign(series->lpSubset, series->lpSubset + series->wSubsetSize);
        if (run.taskType == 40) {
            int32_t W = 0;
            for (int t = 0; t < T; ++t) W = std::max<int32_t>(W, series->selectedSubsetSize[t]);
            for (int t = 0; t < T; ++t) {
                sizes.push_back(series->selectedSubsetSize[t]);
                // Rows are copied at the width of the largest subset, so each source list must
                // hold W readable entries: sizes 2, 4 and 1 read 4 from each.
                rows.emplace_back(series->selectedSubsetList[t], series->selectedSubsetList[t] + W);
            }
            for (auto& row : rows) rowPointers.push_back(row.data());
        }
    }
    // Subset numbers start at 1. This replaces the series' own subset, which the next
    // getCutOffSeries call receives. Task 40 needs series type 36 or 40, or there are no rows to
    // read.
    auto makeCurrent = [&](int e) {
        for (int i = 0; i < sizes[e - 1]; ++i) series->lpSubset[i] = int16_t(rows[e - 1][i]);
        series->wSubsetSize = uint16_t(sizes[e - 1]);
    };

    const ProcessingAlgorithm algorithm =
        chooseProcessingAlgorithm(ProcessingCaller::Simulation, run.taskType, run.seriesType);
    const int64_t R = uint16_t(table->repeats);
    const uint16_t n = run.etalons[run.requiredList[0] - 1].wSize;
    for (int j = 0; j < table->wVariousPulses; ++j) {
        const int M = table->wPulseValues[j];
        for (int k = 0; k < table->wNoiseLevels; ++k) {
            int64_t B = 0;
            int e = 0;
            switch (run.taskType) {
                case 1:
                    series->wSubsetSize = 0;
                    break;
                case 2:
                    // R / required rounded to nearest: 20 etalons and 110 repeats give 240 / 40 =
                    // 6. With few repeats it is 0, which means a step before each one.
                    B = (required + 2 * R) / (2 * required);
                    series->wSubsetSize = 0;
                    break;
                case 36:
                    B = R;
                    break;
                case 40:
                    B = (T + 2 * R) / (2 * T);
                    e = 1;
                    // The previous combination may have ended on another subset.
                    makeCurrent(1);
                    break;
                default:
                    // A threshold in pulses: 100 repeats of 2 pulses give 200 >> 2 = 50. The
                    // remainder keeps the shift count below 32.
                    B = int32_t(R * M) >> (M % 32);
                    break;
            }
            int64_t E = B;
            for (int m = 0; m < M; ++m) {
                counter[m] = 1;
                sequence[m] = run.requiredList[0];
            }
            CombinationSums sums;
            for (int64_t l = 0; l < R; ++l) {
                if (run.taskType == 2 && l >= E) {
                    for (int m = 0; m < M; ++m) {
                        counter[m] = uint16_t(counter[m] + 1);
                        if (counter[m] > required) counter[m] = 1;
                        sequence[m] = run.requiredList[counter[m] - 1];
                    }
                    E += B;
                } else if (run.taskType == 4 && l * M >= E) {
                    E += B;
                    ++counter[0];
                    // Carries like an odometer: with 3 required etalons, {3, 1} becomes {4, 1} and
                    // then {1, 2}. The loop stops at the first counter in range, and a carry
                    // beyond pulse M is dropped.
                    for (int m = 0; m < M && counter[m] > required; ++m) {
                        counter[m] = 1;
                        if (m + 1 < M) ++counter[m + 1];
                    }
                    for (int m = 0; m < M; ++m) sequence[m] = run.requiredList[counter[m] - 1];
                } else if (run.taskType == 40 && l >= E) {
                    e = e + 1 > T ? 1 : e + 1;
                    makeCurrent(e);
                    E += B;
                }
                // The returned header replaces the caller's pointer, so later code must use series
                // and keep no older copy.
                series = getCutOffSeries(messages, run.etalonsNumber, run.etalons, n, tmin, tmax, length, uint16_t(M),
                                         sequence.data(), run.amplitude, run.makingLevel, series, *run.signalSeeds);
                addNoiseToSeries(messages, table->lpNoiseLevel[k], series, *run.noiseSeed);
                ProcessingInputs in;
                in.etalons = run.etalons;
                in.etalonsNumber = run.etalonsNumber;
                in.wTmin = tmin;
                in.wTmax = tmax;
                in.savedEnergy = uint16_t(run.processingLevel);
                in.candidateCount = required;
                const bool unknown = run.seriesType == 4 || run.seriesType == 8;
                // Recognition and the two unknown-number types get the current sequence as
                // candidates; the others get the full required list.
                in.candidates = run.taskType == 2 || unknown ? sequence.data() : run.requiredList;
                in.subsetLength = int32_t(subset.size());
                in.selectedSubset = subset.data();
                in.subsetRows = int32_t(sizes.size());
                in.subsetSizes = sizes.data();
                in.subsetLists = rowPointers.data();
                in.wSubsetProceeding = run.subsetProceeding;
                const ProcessingOutcome outcome = runProcessingAlgorithm(messages, algorithm, in, chains, series);
                sums.restoring += int32_t(getRestoringError(*series));
                sums.detection += detectionFigure(*series, chains->wSeekingPulsesQuantity);
                // Counts misses: the processing result is compared with the number of the subset
                // the series was made from.
                if (run.taskType == 40 && outcome.result != e) ++sums.recognition;
            }
            storeCombination(sums, int32_t(R), uint16_t(k), uint16_t(j), *table);
        }
    }
    series->wSubsetSize = savedSubsetSize;
    table->ifComplete = 1;
    freeChainsHeader(messages, chains);
    return SimulationStatus::Completed;
}
