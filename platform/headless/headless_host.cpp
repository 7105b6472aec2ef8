/*
 * Answers a window's calls without a window: requests are appended to public records, and dialogs
 * and save requests take the next scripted answer. Invalidations also gather in one pending
 * region, which repaintHeadless has the window procedure paint into the framebuffer. Background
 * work reports to a task object shared with the waiting thread, so its report list is guarded by a
 * mutex and its cancel flag is atomic.
 */
#include "platform/headless/headless_host.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/raster/frame_dump.h"
#include "platform/raster/region_painter.h"

namespace {

// Reports are kept in order; the cancel script raises the flag from the work's thread,
// as a Cancel click would arrive between two reports.
class ScriptedTask : public BackgroundTask {
public:
    explicit ScriptedTask(long cancelAfter) : cancelAfter_(cancelAfter) {
        // With 0 the flag must be up before the work starts; report() could raise it only after a
        // first report.
        if (cancelAfter_ == 0) cancel_ = true;
    }
    void report(long done, long total) override {
        std::lock_guard lock(mutex_);
        reports_.emplace_back(done, total);
        // With 3, the third report raises the flag; a negative count leaves cancelling to
        // cancel().
        if (cancelAfter_ >= 0 && long(reports_.size()) >= cancelAfter_) cancel_ = true;
    }
    const std::atomic<bool>& cancelFlag() const override { return cancel_; }
    void cancel() { cancel_ = true; }
    // 0 of 0 before the first report.
    std::pair<long, long> lastReport() {
        std::lock_guard lock(mutex_);
        return reports_.empty() ? std::pair<long, long>{0, 0} : reports_.back();
    }
    std::vector<std::pair<long, long>> takeReports() {
        std::lock_guard lock(mutex_);
        return std::move(reports_);
    }

private:
    long cancelAfter_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<std::pair<long, long>> reports_;
};

}  // namespace

void HeadlessHost::messageBox(std::string_view text, const char* caption, MessageIcon icon) {
    messages.push_back(recordedMessage(text, caption, icon));
}

void HeadlessHost::invalidate(const Rect& rect, bool erase) {
    invalidations.push_back({rect, erase});
    addToRepaintRegion(client, rect, erase, pending);
}

void HeadlessHost::invalidateAll(bool erase) {
    invalidations.push_back({std::nullopt, erase});
    addToRepaintRegion(client, client, erase, pending);
}

void HeadlessHost::dialogBox(const DialogTemplate& dialog, DialogProcedure& dialogProcedure) {
    if (!dialogAnswers.empty() && dialogAnswers.front().dialogId == dialog.dialogId) {
        // Taken off the queue before the dialog runs, so one opened from inside it finds the next
        // answer in front.
        const DialogAnswer answer = std::move(dialogAnswers.front());
        dialogAnswers.pop_front();
        dialogs.push_back(runScriptedDialog(dialog, dialogProcedure, &answer));
    } else {
        dialogs.push_back(runScriptedDialog(dialog, dialogProcedure, nullptr));
    }
}

std::optional<std::string> HeadlessHost::chooseSaveFile(const SaveFileRequest& request) {
    saveFileRequests.push_back(request);
    if (saveFileAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return answer;
}

void HeadlessHost::checkMenuItem(int commandId, bool checked) {
    menuChecks[commandId] = checked;
}

void HeadlessHost::closeWindow() {
    if (closed) return;
    // Set before destroy(), so that a closeWindow() called during the release returns at once.
    closed = true;
    if (procedure) procedure->destroy(*this);
}

bool HeadlessHost::runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) {
    backgroundCaptions.emplace_back(caption);
    ScriptedTask task(cancelAfterReports);
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false;
    std::thread worker([&] {
        work(task);
        std::lock_guard lock(mutex);
        over = true;
        ended.notify_one();
    });
    if (waiting) {
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(50), [&] { return over; })) {
            // The callback runs unlocked, so the worker can mark its end meanwhile; the predicate
            // then sees `over` without a new notification.
            lock.unlock();
            const auto [done, total] = task.lastReport();
            if (waiting(done, total)) task.cancel();
            lock.lock();
        }
    }
    // The worker uses this function's locals by reference, so it must end before they go; without
    // `waiting` this join is the whole wait.
    worker.join();
    if (waiting) {
        const auto [done, total] = task.lastReport();
        waiting(done, total);
    }
    progressReports = task.takeReports();
    // Tells whether the flag was raised, not whether the work stopped early: a third report under
    // a limit of 3 gives true even if it was the last.
    return task.cancelFlag().load();
}

void repaintHeadless(HeadlessHost& host) {
    if (!host.procedure) return;
    if (host.pending.empty()) return;
    paintRegion(host.frame, host.pending, [&host](Surface& surface) { host.procedure->paint(host, surface); });
    dumpFrameIfAsked(host.frame);
}
