/*
 * Draws session events from a seed and an index and spells them out for a failure report. One roll
 * from 0 to 99 picks the kind by fixed shares, and the fields that kind needs are drawn next.
 * Positions and targets stay fractions and raw numbers, because the window state they will meet is
 * unknown at that point. The order of the draws fixes the meaning of a recorded seed, so changing
 * it changes what existing regression lines replay.
 */
#include "session_events.h"

#include "resources/menu_template.h"
#include "session_random.h"

namespace {

struct Size {
    int width, height;
};

// From nothing (a minimised window) to 4K; the large ones are rare because every repaint
// of them is costly under the sanitizers.
const std::vector<Size> kWindowSizes = {
    {0, 0},     {1, 1},     {2, 3},      {16, 12},    {50, 40},     {120, 90},   {320, 200},  {400, 1000},
    {640, 480}, {800, 600}, {1000, 700}, {1024, 768}, {1280, 1024}, {1366, 768}, {1600, 400}, {1920, 1080},
};
// The index is drawn with below(2), so a size added here also needs that number raised.
const Size kLargeSizes[] = {{2560, 1440}, {3840, 2160}};

}  // namespace

const std::vector<int>& menuCommands() {
    static const std::vector<int> commands = [] {
        std::vector<int> ids;
        for (std::size_t k = 0; k < kMainMenuTemplateSize; ++k)
            if (kMainMenuTemplate[k].kind == MenuEntryKind::Item) ids.push_back(kMainMenuTemplate[k].commandId);
        return ids;
    }();
    return commands;
}

SessionEvent makeSessionEvent(uint64_t seed, int index) {
    // Each index gets a generator of its own, so event 12 stays the same when events 0 to 11 are
    // dropped.
    SessionRandom random(mixSeed(seed, uint64_t(index)));
    SessionEvent event;
    // Seeds the stream for choices made while the event runs, such as dialog answers.
    event.detail = random.next();
    event.repaint = random.percent(92);
    const uint32_t roll = random.below(100);
    if (roll < 30) {
        event.kind = EventKind::Menu;
        event.command = random.pick(menuCommands());
    } else if (roll < 55) {
        event.kind = EventKind::ClickLaidOut;
        event.target = uint32_t(random.next());
        // Corners and edges as often as the inside.
        event.x = random.percent(30) ? random.pick(std::vector<int>{0, 1000}) : random.between(0, 1000);
        event.y = random.percent(30) ? random.pick(std::vector<int>{0, 1000}) : random.between(0, 1000);
    } else if (roll < 65) {
        event.kind = EventKind::Click;
        // Up to 999, since 1000 would land one past the client's last column; laid-out rectangles
        // have inclusive edges and take 1000.
        event.x = random.between(0, 999);
        event.y = random.between(0, 999);
    } else if (roll < 75) {
        event.kind = EventKind::Drag;
        event.target = uint32_t(random.next());
        event.x = random.between(0, 1000);
        event.y = random.between(0, 1000);
    } else if (roll < 80) {
        event.kind = EventKind::Hover;
        event.x = random.between(0, 999);
        event.y = random.between(0, 999);
    } else if (roll < 84) {
        event.kind = EventKind::Key;
        event.key = random.percent(60) ? random.pick(std::vector<int>{0, 1, '0', '1'}) : random.between(0, 300);
    } else if (roll < 90) {
        event.kind = EventKind::Resize;
        // About 3 % large sizes, 68 % from the list and 29 % arbitrary, since the second
        // percentage applies only to the 97 % left.
        const Size size = random.percent(3)    ? kLargeSizes[random.below(2)]
                          : random.percent(70) ? random.pick(kWindowSizes)
                                               : Size{random.between(1, 2000), random.between(1, 1400)};
        event.width = size.width;
        event.height = size.height;
    } else if (roll < 94) {
        event.kind = EventKind::Simulation;
    } else {
        event.kind = EventKind::SaveImage;
    }
    return event;
}

std::string describeSessionEvent(const SessionEvent& e) {
    const std::string at = " at " + std::to_string(e.x) + "," + std::to_string(e.y) + "/1000";
    const std::string detail = " (detail " + std::to_string(e.detail) + ")";
    const std::string paint = e.repaint ? "" : ", no repaint after";
    switch (e.kind) {
        case EventKind::Menu:
            return "menu command " + std::to_string(e.command) + detail + paint;
        case EventKind::Click:
            return "click" + at + " of the client" + paint;
        case EventKind::ClickLaidOut:
            return "click on laid-out rectangle " + std::to_string(e.target) + at + " of it" + paint;
        case EventKind::Drag:
            return "drag from target " + std::to_string(e.target) + at + detail + paint;
        case EventKind::Hover:
            return "mouse moves" + at + detail + paint;
        case EventKind::Key:
            return "key " + std::to_string(e.key) + paint;
        case EventKind::Resize:
            return "resize to " + std::to_string(e.width) + "x" + std::to_string(e.height) + paint;
        case EventKind::Simulation:
            return "statistical simulation" + detail + paint;
        case EventKind::SaveImage:
            return "save image" + detail + paint;
    }
    // Reached only by a value outside the listed kinds; with no default, compilers can warn when a
    // new kind lacks a text.
    return "?";
}
