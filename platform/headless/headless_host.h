#pragma once
// Headless backend of Host, for the CLI and the tests: records message boxes,
// invalidations and menu check marks instead of showing them, and keeps a client area
// of a chosen size with its framebuffer. Invalidations collect in `pending`; with a
// window procedure attached, repaintHeadless paints them through it, savePng (platform/raster/png_file.h) dumps the
// framebuffer, and closing the window runs the procedure's release once. Dialogs are answered from `dialogAnswers`, in
// order (platform/headless/headless_dialog.h).
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_dialog.h"
#include "platform/host.h"
#include "platform/message_recorder.h"
#include "platform/repaint_region.h"
#include "platform/window_procedure.h"

struct RecordedInvalidation {
    std::optional<Rect> rect;  // none: the whole client area
    bool erase = false;
};

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(Rect area = {0, 0, 1000, 700}) : client(area), frame(area.width(), area.height()) {}

    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override;
    void invalidate(const Rect& rect, bool erase) override;
    void invalidateAll(bool erase) override;
    Rect clientRect() const override { return client; }
    const PixelBuffer& framebuffer() const override { return frame; }
    void dialogBox(const DialogTemplate& dialog, DialogProcedure& dialogProcedure) override;
    int screenBitsPerPixel() const override { return screenBits; }
    std::optional<std::string> chooseSaveFile(const SaveFileRequest& request) override;
    void checkMenuItem(int commandId, bool checked) override;
    void setCapture() override { captured = true; }
    void releaseCapture() override { captured = false; }
    void setCursor(CursorShape shape) override { cursor = shape; }
    void createEditControl() override { editControlMade = true; }
    void moveEditControl(const Rect& rect) override { editRect = rect; }
    void setEditText(const std::string& text) override { edit = text; }
    std::string editText() const override { return edit; }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    void closeWindow() override;
    void setStatusText(const std::string& text) override { statusText = text; }
    // Runs the work on a thread of its own and waits; cancels it after cancelAfterReports
    // progress reports when that is 0 or more.
    bool runInBackground(std::string_view caption, const std::function<void(BackgroundTask&)>& work) override;

    Rect client;
    std::vector<RecordedMessage> messages;
    std::vector<RecordedInvalidation> invalidations;
    std::map<int, bool> menuChecks;
    // The answers still to give, first first; an answer meant for another dialog stays
    // waiting and the dialog opened now is cancelled.
    std::deque<DialogAnswer> dialogAnswers;
    std::vector<RecordedDialog> dialogs;
    int screenBits = 32;
    // The save dialog's script: each request takes the next answer (none: cancelled);
    // an empty script cancels.
    std::deque<std::optional<std::string>> saveFileAnswers;
    std::vector<SaveFileRequest> saveFileRequests;
    bool captured = false;
    CursorShape cursor = CursorShape::Arrow;
    bool editControlMade = false;
    Rect editRect;
    std::string edit;
    std::string clipboard;
    bool closed = false;
    // The last line the status bar was given (a headless window has no status bar: the
    // framebuffer is the whole client area).
    std::string statusText;
    // Background work: each run's caption, and every report of the last run, in order.
    std::vector<std::string> backgroundCaptions;
    std::vector<std::pair<long, long>> progressReports;
    long cancelAfterReports = -1;
    // While background work runs, the waiting thread calls this about every 50 ms with the
    // last report (0 of 0 before the first), and once more with it when the work is over;
    // true cancels the work, as Cancel would. A front end that must answer its user
    // meanwhile (Ctrl+C in Python) sets it; none: the thread just waits.
    std::function<bool(long done, long total)> waiting;

    PixelBuffer frame;
    RepaintRegion pending;
    WindowProcedure* procedure = nullptr;
};

// The headless window's repaint: what is waiting, painted into its framebuffer through
// its window procedure (nothing without one); the frame is then dumped when
// BRIMOLAX_FRAMES asks for it (platform/raster/frame_dump.h).
void repaintHeadless(HeadlessHost& host);
