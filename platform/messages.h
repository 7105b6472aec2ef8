#pragma once
// Message boxes: all that the engine (model, detect, stats, state) takes from the window.
// The window's host shows them; a MessageRecorder keeps them to show later.
#include <string_view>

enum class MessageIcon { None, Warning };

class Messages {
public:
    virtual ~Messages() = default;

    // A modal message box with an OK button; nobody reads its answer. A null caption
    // shows the platform's default caption.
    virtual void messageBox(std::string_view text, const char* caption, MessageIcon icon) = 0;
};
