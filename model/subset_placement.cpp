#include "model/subset_placement.h"

#include "model/random_state.h"
#include "model/signal_seeds.h"

namespace {
struct Placement {
    const SeriesHeader& header;
    int32_t quantity;
    uint16_t* sequence;
    int32_t pos;

    // Copies subset entries k0 .. size-1 from pos on, as far as the sequence goes.
    void copyFrom(int32_t k0) {
        for (int32_t k = k0; k < header.wSubsetSize && pos < quantity; ++k, ++pos)
            if (sequence) sequence[pos] = static_cast<uint16_t>(header.lpSubset[k]);
    }
};

int32_t drawBelow(RandomState& seed, int32_t bound) {
    return (getRandom15(seed) >> 1) % bound;
}
}  // namespace

void placeSubset(const SeriesHeader& header, uint16_t quantity, uint16_t* sequence, SignalSeeds& seeds) {
    const int32_t size = header.wSubsetSize;
    if (size == 0) return;
    // Positions count from 1; a position of 0 would write in front of the sequence, so it
    // is taken as the first pulse.
    const int32_t first = header.wSubsetPosition > 0 ? header.wSubsetPosition - 1 : 0;
    const int32_t room = quantity - first - size + 1;
    Placement placement{header, quantity, sequence, first};
    switch (header.wSubsetMode) {
        case 1:
            if (room > 0) placement.pos += drawBelow(seeds.wSubsetOffsetSeed, room);
            placement.copyFrom(0);
            break;
        case 2:
            placement.copyFrom(0);
            break;
        case 3:
            do {
                if (room > 0) placement.pos += drawBelow(seeds.wSubsetGapSeed, room);
                placement.copyFrom(0);
            } while (placement.pos < quantity);
            break;
        case 4:
            do placement.copyFrom(0);
            while (placement.pos < quantity);
            break;
        case 5:
            placement.copyFrom(drawBelow(seeds.wSubsetOffsetSeed, size));
            while (placement.pos < quantity) placement.copyFrom(0);
            break;
    }
}
