/*
 * Answers an exact case by brute force or by a plain programme, so that the two searches can be
 * compared with each other and with another solver. The case is first turned into alternatives,
 * each a cycle of states with the etalons allowed in them. For each alternative the best piece is
 * tabulated for every state and start, and one of the searches then picks a chain from that table.
 * Model supplies the rules on starts, gaps and ends to both searches, and before supplies their
 * common order. The chosen chain is finally expanded back into etalons, piece bounds and costs.
 */
#include "tests/reference/reference_exact_chain.h"

#include <functional>

namespace {

// The etalon number is 1-based; begin and end are inclusive offsets within the etalon, not series
// positions.
struct Piece {
    int64_t cost;
    int32_t etalon, begin, end;
};

// Successive pulses step through the states cyclically, the first one taking the state numbered
// phase. A single state means every pulse chooses from the same etalons.
struct Alternative {
    std::vector<std::vector<int32_t>> states;  // etalon numbers of each state
    int64_t phase = 0;
    int32_t recognised = 1;
};

std::vector<Alternative> alternativesOf(const ExactCase& c) {
    std::vector<int32_t> candidates;
    if (c.candidates)
        candidates = *c.candidates;
    else
        for (int32_t e = 1; e <= static_cast<int32_t>(c.etalons.size()); ++e) candidates.push_back(e);
    std::vector<Alternative> alternatives;
    const auto tuple = [&](const std::vector<int32_t>& t, int32_t recognised) {
        // Unless subsetProceeding is 1, the chain may start anywhere in the tuple: {2, 5, 3} gives
        // three alternatives, with phases 0, 1 and 2.
        const std::size_t phases = c.subsetProceeding == 1 ? 1 : t.size();
        for (std::size_t h = 0; h < phases; ++h) {
            Alternative a;
            for (int32_t e : t) a.states.push_back({e});
            a.phase = static_cast<int64_t>(h);
            a.recognised = recognised;
            alternatives.push_back(a);
        }
    };
    if (c.task == 2) {
        // One alternative for each etalon, so a chain repeats a single etalon and recognised is
        // that etalon's own number.
        for (int32_t e : candidates) alternatives.push_back({{{e}}, 0, e});
    } else if (c.task == 48) {
        for (std::size_t i = 0; i < c.alphabets.size(); ++i)
            alternatives.push_back({{c.alphabets[i]}, 0, static_cast<int32_t>(i + 1)});
    } else if (c.task == 36) {
        tuple(c.subset, 1);
    } else if (c.task == 40) {
        for (std::size_t i = 0; i < c.subsets.size(); ++i) tuple(c.subsets[i], static_cast<int32_t>(i + 1));
    } else {
        // Any other task code is plain detection: one state holding all candidates, so each pulse
        // picks its etalon freely.
        alternatives.push_back({{candidates}, 0, 1});
    }
    return alternatives;
}

// Every candidate in list order, the whole etalon before its pieces, pieces by b then f;
// a later one wins only when strictly cheaper.
Piece bestPieceAt(const ExactCase& c, int64_t k, const std::vector<int32_t>& numbers) {
    const int32_t n = static_cast<int32_t>(c.etalons[0].size());
    const auto cost = [&](const std::vector<int16_t>& e, int32_t b, int32_t f) {
        int64_t sum = 0;
        // e * (e - 2y) is (y - e)^2 - y^2, the squared error less the sample's own energy. A
        // sample of 3 under an etalon value of 3 costs -9, a sample of 0 costs 9, and samples
        // outside the piece cost nothing.
        for (int32_t i = b; i <= f; ++i) sum += int64_t{e[i]} * (int64_t{e[i]} - 2 * int64_t{c.series[k + i]});
        return sum;
    };
    const auto energy = [](const std::vector<int16_t>& e, int32_t b, int32_t f) {
        int64_t sum = 0;
        for (int32_t i = b; i <= f; ++i) sum += int64_t{e[i]} * e[i];
        return sum;
    };
    Piece best{0, 0, 0, 0};
    bool any = false;
    for (int32_t number : numbers) {
        const std::vector<int16_t>& e = c.etalons[number - 1];
        // A piece must hold strictly more than this energy: a whole of 50 with lostData 20 asks
        // for more than 40. With lostData 0 no piece can pass, and only the whole etalon, which is
        // exempt, remains.
        const int64_t threshold = energy(e, 0, n - 1) * (100 - c.lostData) / 100;
        const int64_t whole = cost(e, 0, n - 1);
        // The first whole etalon is taken whatever its cost, since the initial cost of 0 would
        // otherwise beat any positive one.
        if (!any || whole < best.cost) best = {whole, number, 0, n - 1};
        any = true;
        for (int32_t b = 0; b < n; ++b)
            for (int32_t f = b; f < n; ++f)
                if (energy(e, b, f) > threshold && cost(e, b, f) < best.cost) best = {cost(e, b, f), number, b, f};
    }
    return best;
}

// Positions and states run in parallel, one entry a pulse, and distance is the sum of their piece
// costs.
struct Chain {
    int64_t distance = 0;
    std::vector<int64_t> positions;
    std::vector<int64_t> states;
};

// a before b: the smaller distance; of equal ones, the starts and states read from the
// last pulse back, a chain with no pulse left coming first.
bool before(const Chain& a, const Chain& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    for (std::size_t t = 0;; ++t) {
        // Reached when all shared pulses agree. Two identical chains give false, so neither comes
        // before the other and the one held first stays.
        if (t == a.positions.size() || t == b.positions.size()) return a.positions.size() < b.positions.size();
        // Counts from the end: with equal distances and states, starts {2, 9} come before {4, 9},
        // because the 9s tie and 2 is less than 4.
        const std::size_t i = a.positions.size() - 1 - t, j = b.positions.size() - 1 - t;
        if (a.positions[i] != b.positions[j]) return a.positions[i] < b.positions[j];
        if (a.states[i] != b.states[j]) return a.states[i] < b.states[j];
    }
}

// Keeps a reference to the case, which must outlive the model. If the series is shorter than an
// etalon, last is negative and the position loops do not run.
struct Model {
    const ExactCase& c;
    int64_t length, n, last;
    bool open;
    int64_t tmax;

    explicit Model(const ExactCase& given)
        : c(given),
          length(static_cast<int64_t>(given.series.size())),
          n(static_cast<int64_t>(given.etalons[0].size())),
          last(length - n),
          open(!given.tmax),
          tmax(given.tmax.value_or(0)) {}
    // The first pulse must end within tmax samples of the series' start: with n = 4 and tmax = 7
    // it may begin at 0..3.
    bool mayBegin(int64_t p) const { return open || p + n <= tmax; }
    // The last pulse must start within tmax of the series' end: with length 20 and tmax 7, at 13
    // or later.
    bool mayEnd(int64_t p) const { return open || p >= length - tmax; }
    bool mayFollow(int64_t m, int64_t p) const { return p - m >= c.tmin && (open || p - m <= tmax); }
    // For an unknown number the empty chain is admitted only with open gaps, as a largest gap
    // requires pulses to cover the series.
    bool countFits(std::size_t count) const {
        if (c.pulses) return static_cast<int64_t>(count) == *c.pulses;
        return count > 0 || open;
    }
};

std::optional<Chain> everyChain(const Model& model, const Alternative& a,
                                const std::vector<std::vector<Piece>>& pieces) {
    const int64_t states = static_cast<int64_t>(a.states.size());
    std::optional<Chain> best;
    const auto consider = [&](const Chain& chain) {
        if (!best || before(chain, *best)) best = chain;
    };
    // Offered separately, because extend starts from a chain that already has a pulse.
    if (model.countFits(0)) consider(Chain{});
    Chain chain;
    std::function<void()> extend = [&]() {
        const int64_t p = chain.positions.back();
        if (model.mayEnd(p) && model.countFits(chain.positions.size())) consider(chain);
        for (int64_t q = p + 1; q <= model.last; ++q) {
            if (!model.mayFollow(p, q)) continue;
            // The size before the push is the new pulse's index: phase 1 with three states gives
            // 1, 2, 0, 1.
            const int64_t u = (a.phase + static_cast<int64_t>(chain.positions.size())) % states;
            chain.positions.push_back(q);
            chain.states.push_back(u);
            chain.distance += pieces[u][q].cost;
            extend();
            // Undoes the step, so that the next q extends the same prefix.
            chain.distance -= pieces[u][q].cost;
            chain.positions.pop_back();
            chain.states.pop_back();
        }
    };
    for (int64_t p = 0; p <= model.last; ++p) {
        if (!model.mayBegin(p)) continue;
        chain = Chain{pieces[a.phase][p].cost, {p}, {a.phase}};
        extend();
    }
    return best;
}

// The best chain ending at each place (a position and a state, or a position and a pulse
// index for a known number), built from the best chains ending before it.
std::optional<Chain> chainPerPlace(const Model& model, const Alternative& a,
                                   const std::vector<std::vector<Piece>>& pieces) {
    const int64_t states = static_cast<int64_t>(a.states.size());
    // Layers: the pulse index for a known number, the state otherwise.
    const int64_t layers = model.c.pulses ? *model.c.pulses : states;
    const auto stateOf = [&](int64_t layer) { return model.c.pulses ? (a.phase + layer) % states : layer; };
    // For a known number the first layer has no predecessor and yields -1, which the loop below
    // checks. Otherwise the states form a ring, and a single state precedes itself.
    const auto layerBefore = [&](int64_t layer) -> int64_t {
        if (model.c.pulses) return layer - 1;
        return layer == 0 ? states - 1 : layer - 1;
    };
    std::vector<std::vector<std::optional<Chain>>> best(
        static_cast<std::size_t>(layers), std::vector<std::optional<Chain>>(static_cast<std::size_t>(model.last + 1)));
    // Positions form the outer loop because around the ring any layer may feed any other; all
    // layers at m < p are finished before p reads them.
    for (int64_t p = 0; p <= model.last; ++p) {
        for (int64_t layer = 0; layer < layers; ++layer) {
            // Every chain ending here ends with the same pulse: the best is the best of what
            // comes before it, no pulse at all where a chain may begin here.
            std::optional<Chain> prefix;
            const bool beginsHere = model.c.pulses ? layer == 0 : layer == a.phase;
            if (beginsHere && model.mayBegin(p)) prefix = Chain{};
            const int64_t from = layerBefore(layer);
            for (int64_t m = 0; from >= 0 && m < p; ++m)
                if (model.mayFollow(m, p) && best[from][m] && (!prefix || before(*best[from][m], *prefix)))
                    prefix = best[from][m];
            if (!prefix) continue;
            const int64_t u = stateOf(layer);
            prefix->distance += pieces[u][p].cost;
            prefix->positions.push_back(p);
            prefix->states.push_back(u);
            best[layer][p] = prefix;
        }
    }
    std::optional<Chain> answer;
    // Its distance is 0 and it wins ties as the shorter chain, so a chain with pulses must have a
    // negative distance to replace it.
    if (!model.c.pulses && model.open) answer = Chain{};
    for (int64_t p = 0; p <= model.last; ++p) {
        if (!model.mayEnd(p)) continue;
        // For a known number only the last layer holds chains with all their pulses; otherwise a
        // chain may end in any state.
        for (int64_t layer = model.c.pulses ? layers - 1 : 0; layer < layers; ++layer)
            if (best[layer][p] && (!answer || before(*best[layer][p], *answer))) answer = best[layer][p];
    }
    return answer;
}

}  // namespace

std::optional<ReferenceExactAnswer> referenceExactAnswer(const ExactCase& given, ReferenceSearch search) {
    const Model model(given);
    ReferenceExactAnswer answer;
    for (const Alternative& a : alternativesOf(given)) {
        std::vector<std::vector<Piece>> pieces(a.states.size());
        for (std::size_t u = 0; u < a.states.size(); ++u)
            for (int64_t p = 0; p <= model.last; ++p) pieces[u].push_back(bestPieceAt(given, p, a.states[u]));
        const std::optional<Chain> chain =
            search == ReferenceSearch::EveryChain ? everyChain(model, a, pieces) : chainPerPlace(model, a, pieces);
        // Starts, gaps and counts do not depend on the etalons, so if one alternative admits no
        // chain, none does.
        if (!chain) return std::nullopt;
        ReferenceExactChain found;
        found.recognised = a.recognised;
        found.tupleSize = static_cast<int64_t>(a.states.size());
        found.phase = a.phase;
        found.distance = chain->distance;
        found.positions = chain->positions;
        for (std::size_t i = 0; i < chain->positions.size(); ++i) {
            const Piece& piece = pieces[chain->states[i]][chain->positions[i]];
            found.etalons.push_back(piece.etalon);
            found.begins.push_back(piece.begin);
            found.ends.push_back(piece.end);
            found.costs.push_back(piece.cost);
        }
        // The size before the push is the index this chain is about to get; on equal distances the
        // earlier alternative stays best.
        if (answer.chains.empty() || found.distance < answer.chains[answer.best].distance)
            answer.best = answer.chains.size();
        answer.chains.push_back(found);
    }
    return answer;
}
