#pragma once
// Message boxes kept for later, for work done away from the window (the simulation's
// processing threads): they are shown through the window's host once the work is over,
// in the order they came.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

struct RecordedMessage {
    std::optional<std::string> caption;  // none: the platform's default caption
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

// A message box as it was asked for.
RecordedMessage recordedMessage(std::string_view text, const char* caption, MessageIcon icon);

class MessageRecorder : public Messages {
public:
    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override;

    // Shows the recorded boxes on `target` in the order they came, and forgets them.
    void replayTo(Messages& target);

    std::vector<RecordedMessage> messages;
};
