#pragma once
// A host for work done away from the window (the simulation's processing threads): it
// keeps the message boxes, in order, to be shown later through the real host, and has
// no window otherwise: nothing is invalidated or drawn, the client area is empty, a
// dialog or the save dialog is cancelled at once and background work is not started.
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

struct RecordedMessage {
    std::optional<std::string> caption;  // none: the platform's default caption
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

// A message box as a host was asked to show it.
RecordedMessage recordedMessage(std::string_view text, const char* caption, MessageIcon icon);

class MessageRecorder : public Host {
public:
    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override;
    void invalidate(const Rect&, bool) override {}
    void invalidateAll(bool) override {}
    Rect clientRect() const override { return {}; }
    const PixelBuffer& framebuffer() const override { return frame_; }
    void dialogBox(const DialogTemplate&, DialogProcedure&) override {}
    int screenBitsPerPixel() const override { return 32; }
    std::optional<std::string> chooseSaveFile(const SaveFileRequest&) override { return std::nullopt; }
    void checkMenuItem(int, bool) override {}
    void setCapture() override {}
    void releaseCapture() override {}
    void setCursor(CursorShape) override {}
    void createEditControl() override {}
    void moveEditControl(const Rect&) override {}
    void setEditText(const std::string&) override {}
    std::string editText() const override { return {}; }
    void closeWindow() override {}
    bool runInBackground(std::string_view, const std::function<void(BackgroundTask&)>&) override { return true; }

    // Shows the recorded boxes on `host` in the order they came, and forgets them.
    void replayTo(Host& host);

    std::vector<RecordedMessage> messages;

private:
    PixelBuffer frame_;
};
