/*
 * Turns the random stream of an event into concrete inputs: a save path, a set of simulation
 * values, a point and the rectangles a drag can start from. Most save paths lie in a scratch
 * directory that exists as long as its object does. Points are given in thousandths, so an event
 * can be drawn before the rectangle it lands on is known.
 */
#include "session_actions.h"

#include <unistd.h>

#include "session_invariants.h"
#include "state/params_header.h"

ScratchDirectory::ScratchDirectory() {
    static int made = 0;
    // The process id keeps parallel test processes apart, and the counter keeps the directories of
    // one process apart.
    path = std::filesystem::temp_directory_path() /
           ("brimolax-session-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(path / "folder.bmp");
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without a filesystem exception,
    // which would end the program if it left a destructor.
    std::filesystem::remove_all(path, ignored);
}

std::optional<std::string> randomSavePath(SessionRandom& random, const std::filesystem::path& dir) {
    switch (random.below(12)) {
        case 0:
            return (dir / "picture.bmp").string();
        case 1:
            return (dir / "picture.pcx").string();
        case 2:
            return (dir / "picture.png").string();
        case 3:
            return (dir / "Picture.BMP").string();
        case 4:
            return (dir / "missing" / "picture.bmp").string();
        case 5:
            return (dir / "folder.bmp").string();
        case 6:
            return (dir / "picture.txt").string();
        case 7:
            return (dir / "picture").string();
        case 8:
            return std::string();
        case 9:
            // A name of 304 characters, above the 255 that common file systems allow.
            return (dir / (std::string(300, 'x') + ".png")).string();
        case 10:
            return std::string("/proc/picture.pcx");
        default:
            return std::nullopt;
    }
}

SimulationDialogValues randomSimulationValues(SessionRandom& random) {
    SimulationDialogValues v;
    v.dwSeriesLengthInput =
        random.percent(85) ? random.pick(std::vector<int32_t>{200, 300, 600}) : random.between(-5, 40000);
    v.wTminInput = uint16_t(random.percent(85) ? random.between(20, 60) : random.between(0, 65535));
    v.wTmaxInput = uint16_t(random.percent(85) ? random.between(v.wTminInput, 200) : random.between(0, 65535));
    v.wSavedEnergyMakingInput = int16_t(random.percent(90) ? random.between(0, 100) : random.between(-200, 300));
    v.wSavedEnergyProcessingInput = int16_t(random.percent(90) ? random.between(0, 100) : random.between(-200, 300));
    // Drawn independently, so the minimum can exceed the maximum, as 5 and 2, and a step of 0
    // occurs.
    v.wMinPulsesInput = uint16_t(random.between(0, 6));
    v.wMaxPulsesInput = uint16_t(random.between(0, 8));
    v.wPulsesIncrement = uint16_t(random.between(0, 3));
    v.wNoiseInitialLevel = uint16_t(random.percent(90) ? random.between(0, 60) : random.between(0, 65535));
    v.wNoiseSteps = uint16_t(random.percent(90) ? random.between(0, 3) : random.between(0, 65535));
    v.wNoiseIncrement = uint16_t(random.between(0, 30));
    v.wRepeats = uint16_t(random.percent(90) ? random.between(0, 3) : random.between(0, 65535));
    return v;
}

Point pointIn(const InclusiveRect& r, int x, int y) {
    // 0 gives the left or top edge and 1000 the right or bottom one, which still belongs to the
    // rectangle: 10 to 20 at 999 gives 19.
    return {r.left + int(long(r.right - r.left) * x / 1000), r.top + int(long(r.bottom - r.top) * y / 1000)};
}

std::vector<InclusiveRect> dragTargets(const AppState& state) {
    std::vector<InclusiveRect> targets;
    if (const ParamsHeader* p = state.lpParamsHeader) {
        for (const ParamsLine& line : {p->tmaxLine, p->tminLine})
            targets.push_back({line.x1, line.y1, line.x2, line.y2});  // a point between the ends is on the line
        targets.push_back(p->aPlusHandle);
        targets.push_back(p->bMinusHandle);
    }
    const std::vector<InclusiveRect> rects = laidOutRectangles(state);
    targets.insert(targets.end(), rects.begin(), rects.end());
    return targets;
}
