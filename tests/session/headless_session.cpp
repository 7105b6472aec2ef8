/*
 * Drives a main window through seeded random events on a headless host and returns the first
 * broken rule it finds. Each event is rebuilt from the seed and its index alone, then performed,
 * usually repainted, and checked for recorded faults, window, picture and application state.
 * Closing the window adds a check that the counted allocations were returned. Because the content
 * of an event does not depend on its neighbours, any subset of indices can be replayed, which is
 * what the shrinking and the printed regression line rest on.
 */
#include "headless_session.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "dialog_answers.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"
#include "platform/raster/region_painter.h"
#include "resources/command_ids.h"
#include "session_actions.h"
#include "session_events.h"
#include "session_invariants.h"
#include "shell/commands/simulation_command.h"
#include "shell/window/main_window.h"

namespace {

// Background work is cut short by a simulated Cancel after a few reports, or as soon as
// it turns out larger than a session can afford, so that no dialog value makes a session
// run for hours.
constexpr long kLargestBackgroundWork = 120;

// The count and the flag are atomic, so reports may come from several threads while others poll
// the flag. Once set, the flag is never cleared.
class CancellingTask : public BackgroundTask {
public:
    explicit CancellingTask(long cancelAfter) : cancelAfter_(cancelAfter) {
        // Work told to stop after 0 reports must find the flag set before it starts; report would
        // set it only at the first one.
        if (cancelAfter_ == 0) cancel_ = true;
    }
    void report(long, long total) override {
        const long reports = ++reports_;
        // A negative limit turns the count off, but not the size check: with -1 and a total of 121
        // the first report cancels, with 3 and a total of 50 the third does.
        if ((cancelAfter_ >= 0 && reports >= cancelAfter_) || total > kLargestBackgroundWork) cancel_ = true;
    }
    const std::atomic<bool>& cancelFlag() const override { return cancel_; }

private:
    long cancelAfter_;
    std::atomic<long> reports_{0};
    std::atomic<bool> cancel_{false};
};

// The headless host a user drives: every dialog answered at random from the event's
// stream, every message box checked for a text, a size that can change.
class SessionHost : public HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override {
        if (text.empty())
            faults.push_back(std::string("message box with an empty text, caption ") +
                             (caption ? caption : "(default)"));
        HeadlessHost::messageBox(text, caption, icon);
    }
    void dialogBox(const DialogTemplate& dialog, DialogProcedure& dialogProcedure) override {
        dialogAnswers.clear();
        // random points at the stream of the event being run, so a dialog may open only while run
        // is active.
        dialogAnswers.push_back(randomDialogAnswer(dialog, *random));
        HeadlessHost::dialogBox(dialog, dialogProcedure);
    }
    bool runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) override {
        backgroundCaptions.emplace_back(caption);
        CancellingTask task(cancelAfterReports);
        // The worker is joined at once, so the call is synchronous and task, a local, outlives the
        // thread that refers to it.
        std::thread worker([&] { work(task); });
        worker.join();
        return task.cancelFlag().load();
    }
    // As the window system does on a new size: a new framebuffer, all of it to repaint.
    void resize(int width, int height) {
        client = Rect{0, 0, width, height};
        frame = PixelBuffer(width, height);
        pending = RepaintRegion{};
        invalidateAll(true);
    }

    SessionRandom* random = nullptr;
    std::vector<std::string> faults;
};

bool erasesEverything(const RepaintRegion& region, const Rect& client) {
    // Only a single rectangle equal to the client counts. Smaller ones that cover it together give
    // false, which merely costs a comparison.
    return region.erase && std::find(region.rects.begin(), region.rects.end(), client) != region.rects.end();
}

class Session {
public:
    explicit Session(uint64_t seed) : seed_(seed) { open(Rect{0, 0, 1280, 1024}); }
    ~Session() {
        // A session that stopped at a fault never reached finish, so its window is still open
        // here.
        if (host_ && !host_->closed) host_->closeWindow();
    }

    std::optional<std::string> run(int index) {
        const SessionEvent event = makeSessionEvent(seed_, index);
        SessionRandom random(event.detail);
        host_->random = &random;
        perform(event, random);
        if (host_->closed) {
            // The leak check comes before open, which takes a new baseline and would hide the
            // loss.
            if (std::string f = leakFault(); !f.empty()) return f;
            open(host_->client);
            return std::nullopt;
        }
        // "Type more detales" draws the next result over the old picture on purpose: the one
        // picture not made from the state alone. It is taken as the full repaint shows it.
        const bool overlay = window_->state.dwTypeMoreDetails == 1;
        // A repaint of everything, erased, is the full repaint itself: comparing it with
        // another one would only cost time. What the next event leaves is compared again.
        const bool repaintsEverything = event.repaint && erasesEverything(host_->pending, host_->clientRect());
        if (event.repaint) repaintHeadless(*host_);
        if (!host_->faults.empty()) return host_->faults.front();
        if (std::string f = windowFault(*host_, host_->pending); !f.empty()) return f;
        // An event without a repaint may leave areas pending, and there the frame is rightly out
        // of date; the comparison waits until nothing is pending.
        if (host_->pending.empty() && !repaintsEverything) {
            const std::string stale = pictureFault(*host_, *window_, window_->state, fullRepaint_);
            // The overlay is forgiven only after a repaint, and the frame is replaced by the full
            // one so that the next event is compared from a picture the state explains.
            if (overlay && event.repaint)
                host_->frame = fullRepaint_;
            else if (!stale.empty())
                return stale;
            if (!host_->faults.empty()) return host_->faults.front();
        }
        if (std::string f = stateFault(window_->state); !f.empty()) return f;
        // What was recorded was checked; a long session keeps no history.
        host_->messages.clear();
        host_->invalidations.clear();
        host_->dialogs.clear();
        host_->saveFileRequests.clear();
        host_->backgroundCaptions.clear();
        return std::nullopt;
    }

    std::optional<std::string> finish() {
        host_->closeWindow();
        if (std::string f = leakFault(); !f.empty()) return f;
        return std::nullopt;
    }

private:
    void open(Rect client) {
        // Taken before the window exists, so that whatever its creation allocates must be given
        // back too. The repaint at the end lets the first event start from a drawn frame.
        baseline_ = liveAllocationCount();
        window_ = std::make_unique<MainWindow>();
        host_ = std::make_unique<SessionHost>(client);
        host_->procedure = window_.get();
        window_->create(*host_);
        host_->invalidateAll(true);
        repaintHeadless(*host_);
    }

    std::string leakFault() const {
        // Compared for equality, so a negative difference, more blocks freed than taken since
        // open, is a fault as well.
        const long left = liveAllocationCount() - baseline_;
        return left == 0 ? std::string() : "window closed with " + std::to_string(left) + " blocks still allocated";
    }

    // The window system delivers a click only inside the client area.
    void click(Point at) {
        if (!host_->clientRect().contains(at)) return;
        window_->buttonDown(*host_, at.x, at.y, kMouseLeftButton);
        if (!host_->closed) window_->buttonUp(*host_, at.x, at.y, 0);
    }

    void perform(const SessionEvent& e, SessionRandom& random) {
        MainWindow& w = *window_;
        SessionHost& h = *host_;
        const Rect client = h.clientRect();
        // Thousandths of the client, rounded down: x 999 in a width of 1280 gives 1278, while 1000
        // would give 1280, one past the last column.
        const auto clientPoint = [&](int x, int y) {
            return Point{int(long(client.width()) * x / 1000), int(long(client.height()) * y / 1000)};
        };
        switch (e.kind) {
            case EventKind::Menu:
                w.command(h, e.command);
                break;
            case EventKind::Click:
                click(clientPoint(e.x, e.y));
                break;
            case EventKind::ClickLaidOut: {
                const std::vector<InclusiveRect> rects = laidOutRectangles(w.state);
                // target is a raw 32-bit draw, reduced here because the number of rectangles
                // depends on the state: 7 with 3 rectangles picks index 1.
                if (!rects.empty()) click(pointIn(rects[e.target % rects.size()], e.x, e.y));
                break;
            }
            case EventKind::Drag: {
                const std::vector<InclusiveRect> targets = dragTargets(w.state);
                if (targets.empty()) break;
                Point at = pointIn(targets[e.target % targets.size()], e.x, e.y);
                if (!client.contains(at)) break;
                w.mouseMove(h, at.x, at.y, 0);  // the hover that arms a line
                w.buttonDown(h, at.x, at.y, kMouseLeftButton);
                for (int moves = random.between(1, 12); moves > 0 && !h.closed; --moves) {
                    // One move in ten may jump up to 3000 pixels, far outside the client; with the
                    // button held such moves are still delivered.
                    const int reach = random.percent(10) ? 3000 : 60;
                    // Braces fix the evaluation order, x before y; as plain function arguments the
                    // two draws could swap between compilers.
                    at = {at.x + random.between(-reach, reach), at.y + random.between(-reach, reach)};
                    w.mouseMove(h, at.x, at.y, kMouseLeftButton);
                }
                // One drag in ten ends without a release, so the next event meets a window that
                // was never told of one.
                if (!h.closed && random.percent(90)) w.buttonUp(h, at.x, at.y, 0);
                break;
            }
            case EventKind::Hover: {
                Point at = clientPoint(e.x, e.y);
                // Without the button held, moves reach the window only inside it.
                for (int moves = random.between(1, 6); moves > 0 && client.contains(at); --moves) {
                    w.mouseMove(h, at.x, at.y, 0);
                    at = {at.x + random.between(-40, 40), at.y + random.between(-40, 40)};
                }
                break;
            }
            case EventKind::Key:
                w.keyDown(h, e.key);
                break;
            case EventKind::Resize:
                h.resize(e.width, e.height);
                break;
            case EventKind::Simulation: {
                const SimulationDialogValues values = randomSimulationValues(random);
                h.cancelAfterReports = random.pick(std::vector<long>{-1, -1, 0, 1, 3, 10});
                const unsigned threads = unsigned(random.between(1, 3));
                runStatisticalSimulation(h, values, {threads, nullptr}, w.state);
                // Put back so that background work started by later events is not cut short by
                // this limit.
                h.cancelAfterReports = -1;
                h.invalidateAll(true);
                break;
            }
            case EventKind::SaveImage: {
                ScratchDirectory scratch;
                h.saveFileAnswers.clear();
                h.saveFileAnswers.push_back(randomSavePath(random, scratch.path));
                w.command(h, kMenuSaveImageAs);
                break;
            }
        }
    }

    uint64_t seed_;
    long baseline_ = 0;
    std::unique_ptr<MainWindow> window_;
    // Declared after window_ and so destroyed first, while the window its procedure points to
    // still exists.
    std::unique_ptr<SessionHost> host_;
    PixelBuffer fullRepaint_;
};

}  // namespace

std::optional<SessionFailure> runHeadlessSession(uint64_t seed, const std::vector<int>& events) {
    Session session(seed);
    for (int index : events)
        if (std::optional<std::string> fault = session.run(index)) return SessionFailure{index, *fault};
    if (std::optional<std::string> fault = session.finish()) return SessionFailure{-1, *fault};
    return std::nullopt;
}

std::vector<int> firstEvents(int count) {
    std::vector<int> events(count > 0 ? count : 0);
    for (int k = 0; k < count; ++k) events[k] = k;
    return events;
}

// Tries to cut one chunk at a time and keeps the shorter list whenever it still fails. With events
// 0 to 7 where only 5 matters, chunk 4 leaves 4 to 7, chunk 2 leaves 4 and 5, chunk 1 leaves 5.
// The input is taken to fail already; a list of one event is returned without a test, as its half
// is 0.
std::vector<int> shrinkEvents(std::vector<int> events, const std::function<bool(const std::vector<int>&)>& stillFails) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        bool dropped = true;
        while (dropped) {
            dropped = false;
            for (std::size_t start = 0; start < events.size(); start += chunk) {
                std::vector<int> rest(events.begin(), events.begin() + long(start));
                rest.insert(rest.end(), events.begin() + long(std::min(events.size(), start + chunk)), events.end());
                if (rest.size() < events.size() && stillFails(rest)) {
                    events = std::move(rest);
                    dropped = true;
                    // The list has changed under the loop, so the same chunk size starts over from
                    // the front.
                    break;
                }
            }
        }
    }
    return events;
}

// Seed 7 with events 3 and 12 gives EXPECT_EQ(replayHeadlessSession(7u, {3, 12}), "");
std::string regressionLine(uint64_t seed, const std::vector<int>& events) {
    std::string line = "EXPECT_EQ(replayHeadlessSession(" + std::to_string(seed) + "u, {";
    for (std::size_t k = 0; k < events.size(); ++k) line += (k ? ", " : "") + std::to_string(events[k]);
    return line + "}), \"\");";
}

std::string describeEvents(uint64_t seed, const std::vector<int>& events) {
    std::string text;
    for (int index : events)
        text += "  event " + std::to_string(index) + ": " + describeSessionEvent(makeSessionEvent(seed, index)) + "\n";
    return text;
}

std::string replayHeadlessSession(uint64_t seed, const std::vector<int>& events) {
    const std::optional<SessionFailure> failure = runHeadlessSession(seed, events);
    return failure ? "after event " + std::to_string(failure->event) + ": " + failure->what : std::string();
}
