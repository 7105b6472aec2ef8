#pragma once
// What the shell and the layers below take from the window system, one host per main
// window. Backends: platform/qt (the real window) and platform/headless (CLI, tests).
#include <string_view>

enum class MessageIcon { None, Warning };

class Host {
public:
    virtual ~Host() = default;

    // A modal message box with an OK button; nobody reads its answer. A null caption
    // shows the platform's default caption.
    virtual void messageBox(std::string_view text, const char* caption, MessageIcon icon) = 0;
};
