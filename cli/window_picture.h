#pragma once
// The window as it would look now, painted on the headless backend at a chosen size and
// written as the run command writes its picture (cli/image_output.h).
#include <string>

struct AppState;

struct PictureSize {
    int width = 1280;
    int height = 1024;
};

// "WxH" with both sides within the range a window picture is made for; empty text when
// it fits, else the reason.
std::string parsePictureSize(const std::string& text, PictureSize& size);

// Empty text when written, else the reason.
std::string writeWindowPicture(AppState& state, const PictureSize& size, const std::string& path);
