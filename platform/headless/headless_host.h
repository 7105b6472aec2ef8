#pragma once
// Headless backend of Host: records every message box instead of showing it.
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

struct RecordedMessage {
    std::optional<std::string> caption;  // none: the platform's default caption
    std::string text;
    MessageIcon icon = MessageIcon::None;
};

class HeadlessHost : public Host {
public:
    void messageBox(std::string_view text, const char* caption, MessageIcon icon) override;

    std::vector<RecordedMessage> messages;
};
